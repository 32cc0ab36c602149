// Readable pictures of a screen for assertions and failure messages: text rows
// prefixed with their row number, and colour maps with one character per cell.
#pragma once

#include <string>

#include "platform/terminal.h"

namespace dorano::test {

// Row `row` (1-based) as UTF-8 text, columns from..to inclusive.
std::string RowText(const CellGrid& grid, int row, int from = 1, int to = CellGrid::kColumns);
// Foreground colours of a row as hex digits, one per cell.
std::string RowForegrounds(const CellGrid& grid, int row, int from = 1, int to = CellGrid::kColumns);
// Background colours of a row as digits 0-7, one per cell.
std::string RowBackgrounds(const CellGrid& grid, int row, int from = 1, int to = CellGrid::kColumns);
// All 25 rows as "NN|text|", optionally each followed by its colour maps.
std::string DumpScreen(const CellGrid& grid, bool withColours = false);

}  // namespace dorano::test
