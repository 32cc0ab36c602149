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
    std::snprintf(number, sizeof number, "%04d", i);
    cards.push_back(NamedCard("Karta", number));
  }
  return cards;
}

std::string CardFileBytes(const std::vector<Card>& cards) {
  std::string bytes;
  for (const Card& card : cards) {
    const CardBytes record = EncodeCard(card);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

std::string KeyText(const Card& card) { return Utf8FromCp852(CardKey(card)); }

void ExpectListGolden(const CellGrid& grid, const std::string& name) {
  ExpectGoldenScreen(grid, "browser/golden", name);
}

BrowserTest::BrowserTest() { SetBaseColours(); }

void BrowserTest::Browse(const std::string& name) {
  DrawStatusPanel(app);
  app.state.cardFileName.Assign(Cp852FromUtf8(name));
  BrowseCards(app);
}

void BrowserTest::WriteCards(const std::string& name, const std::vector<Card>& cards) const {
  dir.Write(name, CardFileBytes(cards));
}

std::vector<Card> BrowserTest::ReadCards(const std::string& name) const {
  const std::string bytes = dir.Read(name);
  std::vector<Card> cards;
  for (std::size_t at = 0; at + kCardSize <= bytes.size(); at += kCardSize) {
    CardBytes record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kCardSize, record.begin());
    cards.push_back(DecodeCard(record));
  }
  return cards;
}

std::vector<int> BrowserTest::HighlightedListRows(const CellGrid& grid) const {
  std::vector<int> rows;
  for (int row = 1; row <= 21; ++row)
    if ((grid.at(4, row + 1).attr >> 4 & 0x07) == 6) rows.push_back(row);
  return rows;
}

}  // namespace dorano::test
