// The version the banner, the INFO box and the status panel's title show.
#pragma once

#include <string_view>

namespace dorano {

inline constexpr std::string_view kProgramVersion = "01.041";

}  // namespace dorano
