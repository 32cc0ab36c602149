// The guard against spreadsheet formulas in exported cells: a spreadsheet runs
// a cell that begins with = + - or @, so such a cell is written after an
// apostrophe, which a spreadsheet shows as text. The program's own reader
// takes the apostrophe off again, so its export comes back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// text as it is safe to give a spreadsheet. A phone number or a date such as
// "+420 601 123 456" or "-5" (digits, spaces and + - ( ) / . only) cannot call
// anything and is left alone. Apostrophes already in front of a formula
// character get one more, so that GuardedText is undone exactly.
std::string GuardedText(std::string_view text);

// Whether GuardedText puts an apostrophe in front of text.
bool NeedsFormulaGuard(std::string_view text);

// The text GuardedText was given.
std::string UnguardedText(std::string_view cell);

}  // namespace dorano
