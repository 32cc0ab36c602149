#include "browser/list_rows.h"

#include <gtest/gtest.h>

#include "browser/browser_fixture.h"
#include "platform/cp852.h"

namespace dorano {
namespace {

using test::NamedCard;

TEST(ListRowTextTest, PadsToFortyOneOrCutsToThirtyEightAndThreePoints) {
  struct Case {
    const char* surname;
    const char* firstName;
    std::string text;  // UTF-8, without the padding spaces
  } cases[] = {
      {"Novák", "Jan", "Novák Jan"},
      // Without a first name only spaces follow the surname.
      {"Dvořáková", "", "Dvořáková"},
      // 41 characters exactly are shown whole.
      {"Lobkowicz-Šternberková", "Marie Anna Terezie", "Lobkowicz-Šternberková Marie Anna Terezie"},
      // 42 characters: the first 38 and "...".
      {"Schwarzenbergová-Kolowratová", "Anna Kateřina", "Schwarzenbergová-Kolowratová Anna Kate..."},
      {"Abcdefghijklmnopqrstuvwxyzáčďé", "Ěíňóřšťúůýžabcdefghijklmnopqrs", "Abcdefghijklmnopqrstuvwxyzáčďé Ěíňóřšť..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string row = ListRowText(NamedCard(c.surname, c.firstName));
    EXPECT_EQ(row.size(), 41u);
    const std::string expected = Cp852FromUtf8(c.text);
    EXPECT_EQ(row, expected + std::string(41 - expected.size(), ' '));
  }
}

}  // namespace
}  // namespace dorano
