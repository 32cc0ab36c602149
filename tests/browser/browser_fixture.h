// What the card list tests share: an App on a scripted terminal that keeps the
// screen at every key read, a fault-injecting file system over a fresh
// temporary directory, the fixed date of the golden screens, and helpers that
// write and read card files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "backdrop/app.h"
#include "store/card.h"
#include "store/store_rig.h"
#include "support/app_fixture.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano::test {

// A card with the given surname and first name (UTF-8).
Card NamedCard(std::string_view surname, std::string_view firstName = "");
// Cards "Karta 0001" ... in collation order.
std::vector<Card> NumberedCards(int count);
// The row of a card in the list: surname, space, first name, as UTF-8.
std::string KeyText(const Card& card);

// Compares grid with tests/browser/golden/name (see golden_screen.h).
void ExpectListGolden(const CellGrid& grid, const std::string& name);

class BrowserTest : public AppFixture {
 protected:
  BrowserTest();

  // Opens the card file (UTF-8 name) in the card list, as the main program
  // does for a name on the command line.
  void Browse(const std::string& name);
  void WriteCards(const std::string& name, const std::vector<Card>& cards) const;
  std::vector<Card> ReadCards(const std::string& name) const;
  // The list rows (1 to 21) on brown, the highlight's colour.
  std::vector<int> HighlightedListRows(const CellGrid& grid) const;
  // The screen at the n-th key read (1-based; a key without a character
  // counts twice).
  const CellGrid& ScreenAtRead(std::size_t n) const { return terminal.screensAtKeys.at(n - 1); }
};

}  // namespace dorano::test
