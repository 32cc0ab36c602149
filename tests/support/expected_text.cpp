/*
 * Repeats and pads UTF-8 text, taking widths from its CP852 form.
 */
#include "support/expected_text.h"

#include "text/cp852.h"

namespace dorano::test {

std::string Repeat(std::string_view utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

std::string Padded(const std::string& utf8, int width) {
  // CP852 has one byte per character: "Žák" is 5 bytes in UTF-8 but 3 here, so width 5 adds two
  // blanks.
  const int length = static_cast<int>(Cp852FromUtf8(utf8).size());
  return utf8 + std::string(static_cast<std::size_t>(width > length ? width - length : 0), ' ');
}

}  // namespace dorano::test
