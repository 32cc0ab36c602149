// Whether a telephone number is a mobile's, as the numbering plans of the
// Czech and Slovak republics tell: a Czech number (+420, 00420 or nine bare
// digits) whose subscriber part starts with 6 or 7, a Slovak one (+421 or
// 00421) whose part starts with 9. Spaces, dots, hyphens, slashes and
// brackets between the digits do not count.
#pragma once

#include <string_view>

namespace dorano {

bool IsMobileNumber(std::string_view number);

}  // namespace dorano
