/*
 * Renders grid cells as text and colour digits for tests, the whole-screen dump being put together
 * from the three row functions over their default columns.
 */
#include "support/screen_dump.h"

#include <cstdio>

#include "text/cp852.h"

namespace dorano::test {

std::string RowText(const CellGrid& grid, int row, int from, int to) {
  std::string bytes;
  for (int column = from; column <= to; ++column) bytes.push_back(static_cast<char>(grid.at(column, row).ch));
  return Utf8FromCp852(bytes);
}

std::string RowForegrounds(const CellGrid& grid, int row, int from, int to) {
  std::string out;
  // The low four bits of the attribute pick the hex digit: 0x1F gives F here and 1 in the
  // background map.
  for (int column = from; column <= to; ++column) out.push_back("0123456789ABCDEF"[grid.at(column, row).attr & 0x0F]);
  return out;
}

std::string RowBackgrounds(const CellGrid& grid, int row, int from, int to) {
  std::string out;
  // Masking with 7 after the shift drops bit 7, so 0x9F gives 1 just as 0x1F does.
  for (int column = from; column <= to; ++column)
    out.push_back(static_cast<char>('0' + ((grid.at(column, row).attr >> 4) & 0x07)));
  return out;
}

std::string DumpScreen(const CellGrid& grid, bool withColours) {
  std::string out;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", row);
    out += std::string(number) + "|" + RowText(grid, row) + "|\n";
    if (withColours) {
      out += "fg|" + RowForegrounds(grid, row) + "|\n";
      out += "bg|" + RowBackgrounds(grid, row) + "|\n";
    }
  }
  return out;
}

}  // namespace dorano::test
