// A card's text as a line-based output writes it: UTF-8 through the glyph
// table, with the tab and line-break bytes (9 to 13) as spaces, so that a
// text can never split a row or a column of the modes' output.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

std::string FieldUtf8(std::string_view cp852);
void AppendFieldUtf8(std::string& out, std::string_view cp852);

}  // namespace dorano
