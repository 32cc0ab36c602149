/*
 * Makes cards from UTF-8 text, stored as CP852. Test files go through the temporary directory as
 * raw card bytes. Browse comes back once the list has closed, so keys are queued before it and the
 * recorded screens read after it.
 */
#include "browser/browser_fixture.h"

#include <cstdio>

#include "backdrop/status_panel.h"
#include "browser/browse_cards.h"
#include "support/golden_screen.h"

namespace dorano::test {

Card NamedCard(std::string_view surname, std::string_view firstName) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  return card;
}

std::vector<Card> NumberedCards(int count) {
  std::vector<Card> cards;
  for (int i = 1; i <= count; ++i) {
    char number[16];
    // Zero padding makes text order agree with number order: 0002 sorts before 0010.
    std::snprintf(number, sizeof number, "%04d", i);
    cards.push_back(NamedCard("Karta", number));
  }
  return cards;
}

std::string KeyText(const Card& card) { return Utf8FromCp852(CardKey(card)); }

void ExpectListGolden(const CellGrid& grid, const std::string& name) {
  ExpectGoldenScreen(grid, "browser/golden", name);
}

BrowserTest::BrowserTest() { SetBaseColours(); }

void BrowserTest::Browse(const std::string& name) {
  DrawStatusPanel(console, calendar, app.file);
  app.file.name.Assign(Cp852FromUtf8(name));
  BrowseCards(app);
}

void BrowserTest::WriteCards(const std::string& name, const std::vector<Card>& cards) const {
  dir.Write(name, FileBytes(cards));
}

std::vector<Card> BrowserTest::ReadCards(const std::string& name) const { return CardsOfFileBytes(dir.Read(name)); }

std::vector<int> BrowserTest::HighlightedListRows(const CellGrid& grid) const {
  std::vector<int> rows;
  // List row 1 is screen row 2. Bits 4 to 6 of the attribute are the background, so 0x6F gives 6.
  for (int row = 1; row <= 21; ++row)
    if ((grid.at(4, row + 1).attr >> 4 & 0x07) == 6) rows.push_back(row);
  return rows;
}

}  // namespace dorano::test
