// Czech upper-casing of CP852 text and the rule by which typed text finds
// stored text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dorano {

uint8_t CzechUpCase(uint8_t ch);
// The same length, every byte through CzechUpCase.
std::string CzechUpperString(std::string_view text);

// The capital plain letter under a letter: 'A' for a, á, Á, ä, ą ...; 'R' for
// r, ř, Ř, ŕ. Every other byte (ß, digits, signs) stays as it is.
uint8_t CzechBaseLetter(uint8_t ch);

// Whether a typed CP852 byte finds a stored one: case never matters; a plain
// letter finds its accented forms too ("cerny" finds "Černý"), an accented one
// only itself ("ř" finds ř and Ř, not r).
bool CzechTypedMatches(uint8_t typed, uint8_t stored);

}  // namespace dorano
