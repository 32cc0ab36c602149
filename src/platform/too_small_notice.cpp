/*
 * Builds the two paragraphs and wraps them greedily into one list, so the row limit applies to
 * both together and the second gets only the rows the first leaves.
 */
#include "platform/too_small_notice.h"

#include <string_view>

#include "platform/terminal.h"

namespace dorano {

std::vector<std::wstring> TooSmallNoticeLines(int columns, int rows) {
  const std::wstring size = std::to_wstring(columns) + L" × " + std::to_wstring(rows);
  const std::wstring needed = std::to_wstring(CellGrid::kColumns) + L" × " + std::to_wstring(CellGrid::kRows);
  const std::wstring paragraphs[] = {
      L"Okno je příliš malé: " + size + L" znaků, Dorano potřebuje alespoň " + needed + L".",
      L"Zvětšete okno, nebo program ukončete: Ctrl+C nebo dvakrát Esc.",
  };
  std::vector<std::wstring> lines;
  if (columns <= 0) return lines;
  const auto width = static_cast<std::size_t>(columns);
  for (const std::wstring& paragraph : paragraphs) {
    std::wstring_view rest = paragraph;
    while (!rest.empty() && lines.size() < static_cast<std::size_t>(rows)) {
      std::size_t length = rest.size();
      if (length > width) {
        // The search includes the character just past the width, so a word that fits exactly stays
        // whole: "Okno je" at width 4 gives "Okno" and "je". A word longer than the width is cut
        // at the width.
        const std::size_t space = rest.rfind(L' ', width);
        length = space == std::wstring_view::npos || space == 0 ? width : space;
      }
      lines.emplace_back(rest.substr(0, length));
      rest.remove_prefix(length);
      while (!rest.empty() && rest.front() == L' ') rest.remove_prefix(1);
    }
  }
  return lines;
}

}  // namespace dorano
