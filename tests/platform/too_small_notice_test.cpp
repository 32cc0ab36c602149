/*
 * Compares the rows TooSmallNoticeLines returns for a window size with the expected text: each of
 * the two sentences starts a row, words wrap at the width, and surplus rows are left out.
 */
#include "platform/too_small_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorano {
namespace {

struct Case {
  int columns;
  int rows;
  std::vector<std::wstring> lines;
};

TEST(TooSmallNotice, NamesBothSizesAndWrapsToTheWindow) {
  // At 40 columns the first row ends after 35 characters, since a space and Dorano would make 42.
  const Case cases[] = {
      {80,
       24,
       {L"Okno je příliš malé: 80 × 24 znaků, Dorano potřebuje alespoň 80 × 25.",
        L"Zvětšete okno, nebo program ukončete: Ctrl+C nebo dvakrát Esc."}},
      {40,
       10,
       {L"Okno je příliš malé: 40 × 10 znaků,", L"Dorano potřebuje alespoň 80 × 25.",
        L"Zvětšete okno, nebo program ukončete:", L"Ctrl+C nebo dvakrát Esc."}},
      // a word longer than the width is cut; the rows end the notice
      {5, 3, {L"Okno", L"je", L"příli"}},
      {120, 1, {L"Okno je příliš malé: 120 × 1 znaků, Dorano potřebuje alespoň 80 × 25."}},
      {0, 5, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TooSmallNoticeLines(c.columns, c.rows), c.lines) << c.columns << " x " << c.rows;
  }
}

}  // namespace
}  // namespace dorano
