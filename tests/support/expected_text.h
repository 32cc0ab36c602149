// Builders of the texts a screen test expects, in UTF-8: a text repeated and
// a text padded with blanks, counted in characters as the screen shows them.
#pragma once

#include <string>
#include <string_view>

namespace dorano::test {

std::string Repeat(std::string_view utf8, int times);

// The text padded with blanks to width characters; a longer one stays whole.
std::string Padded(const std::string& utf8, int width);

}  // namespace dorano::test
