// The program's one ordering rule: Czech collation of CP852 texts, each
// accented letter just after its base letter, upper and lower case alike.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dorano {

// True when a sorts before b or equal to it. Letters are upper-cased and
// weighed one by one (CH is C then H); the texts count as followed by spaces,
// so a text that ends where the other goes on sorts by the space's weight.
bool CzechCompare(std::string_view a, std::string_view b);

// The weight CzechCompare gives a byte: texts sort by their bytes' weights
// position by position, with a space's weight past their ends.
int16_t CzechCollationWeight(uint8_t ch);

// Every byte's weight as its place among the distinct weights: one byte per
// byte of text, in the weights' order, equal where the weights are equal.
const std::array<uint8_t, 256>& CzechCollationRanks();

}  // namespace dorano
