// The guard against spreadsheet formulas in exported cells: LibreOffice Calc
// evaluates a cell that begins with =, Excel one that begins with + - or @ too,
// and some readers first strip a leading tab or carriage return, so such a
// cell is written after an apostrophe, which makes it text there. Phone
// numbers are guarded too: unguarded, "+420 601 123 456" is a formula to Excel
// whose space is an operator, and "+420601123456" a number without its plus to
// both, so the apostrophe is what keeps them as they were. The program's own
// reader takes the apostrophe off again, so its export comes back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// text as it is safe to give a spreadsheet. Apostrophes already in front of a
// formula character get one more, so that GuardedText is undone exactly.
std::string GuardedText(std::string_view text);

// Whether GuardedText puts an apostrophe in front of text.
bool NeedsFormulaGuard(std::string_view text);

// The text GuardedText was given.
std::string UnguardedText(std::string_view cell);

}  // namespace dorano
