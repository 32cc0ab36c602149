// The program's version (CP852, like every text the program holds), below every
// layer that shows it: the banner, the INFO box, the status panel's title and
// the command line's --version.
#pragma once

#include <string_view>

namespace dorano {

inline constexpr std::string_view kProgramVersion = "01.041";

}  // namespace dorano
