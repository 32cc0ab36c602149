/*
 * Converts CP852 field text to UTF-8, each byte from tab to carriage return becoming a space.
 */
#include "cli/field_text.h"

#include "platform/cp852.h"

namespace dorano {

std::string FieldUtf8(std::string_view cp852) {
  std::string utf8;
  AppendFieldUtf8(utf8, cp852);
  return utf8;
}

void AppendFieldUtf8(std::string& out, std::string_view cp852) {
  std::size_t start = 0;
  // The pass at size() converts the last stretch; CR LF gives two spaces.
  for (std::size_t i = 0; i <= cp852.size(); ++i) {
    if (i < cp852.size() && (cp852[i] < '\t' || cp852[i] > '\r')) continue;
    AppendUtf8FromCp852(out, cp852.substr(start, i - start));
    if (i < cp852.size()) out.push_back(' ');
    start = i + 1;
  }
}

}  // namespace dorano
