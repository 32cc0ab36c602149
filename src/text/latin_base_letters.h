// The base letters of the accented Latin letters U+00C0-U+017F (č gives c,
// æ gives ae), for texts that must go where the letter itself cannot: a code
// page that lacks it, or a comparison that ignores accents.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// The letter's base letters, or empty when it has none (×, þ) or lies outside
// the table.
std::string_view BaseLetters(char32_t letter);

// UTF-8 text upper-cased (ASCII) with every accented letter of the table
// replaced by its base letters and the spaces around it trimmed, so that
// "Poznámka" and " POZNAMKA" compare equal.
std::string FoldForComparison(std::string_view utf8);

}  // namespace dorano
