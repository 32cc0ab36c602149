// The value of a hexadecimal digit, as the quoted-printable texts of vCards and
// the Q-encoded words of mail headers write their bytes (=C5=98), in either
// letter case.
#pragma once

namespace dorano {

// 0-15, or -1 when c is no hexadecimal digit.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace dorano
