/*
 * Checks that a count picks the right one of three word forms, with and without the number in
 * front.
 */
#include "text/czech_plural.h"

#include <gtest/gtest.h>

namespace dorano {
namespace {

TEST(CzechPluralTest, EachCountTakesItsForm) {
  // The whole number decides, not its last digit: 2 gives karty, but 22 and 102 give karet like 5.
  const struct {
    int64_t count;
    std::string_view field;
    std::string_view cards;
  } cases[] = {
      {0, "0 polí", "0 karet"},
      {1, "1 pole", "1 karta"},
      {2, "2 pole", "2 karty"},
      {4, "4 pole", "4 karty"},
      {5, "5 polí", "5 karet"},
      {11, "11 polí", "11 karet"},
      {12, "12 polí", "12 karet"},
      {21, "21 polí", "21 karet"},
      {22, "22 polí", "22 karet"},
      {25, "25 polí", "25 karet"},
      {101, "101 polí", "101 karet"},
      {102, "102 polí", "102 karet"},
      {10001, "10001 polí", "10001 karet"},
  };
  for (const auto& c : cases) {
    // The first two forms are the same word here, so only the cards tell 1 from 2.
    EXPECT_EQ(CzechCount(c.count, "pole", "pole", "polí"), c.field) << c.count;
    EXPECT_EQ(CzechCount(c.count, "karta", "karty", "karet"), c.cards) << c.count;
  }
  EXPECT_EQ(CzechPlural(3, "načtena", "načteny", "načteno"), "načteny");
}

}  // namespace
}  // namespace dorano
