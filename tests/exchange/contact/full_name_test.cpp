#include "exchange/contact/full_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorano {
namespace {

using Titles = std::vector<std::string>;

TEST(FullNameTest, PartsNamesAndTakesTheirTitlesOff) {
  const struct {
    std::string fullName;
    std::string surname, firstName;
    Titles before, after;
  } cases[] = {
      {"Jan Novák", "Novák", "Jan", {}, {}},
      {"Karel Havlíček Borovský", "Borovský", "Karel Havlíček", {}, {}},
      {"Jan P. Novák", "Novák", "Jan P.", {}, {}},
      {"Cher", "Cher", "", {}, {}},
      // A comma: the words before it are the surname.
      {"Novák, Jan", "Novák", "Jan", {}, {}},
      {"Novák,Jan", "Novák", "Jan", {}, {}},
      {"Havlíček Borovský, Karel", "Havlíček Borovský", "Karel", {}, {}},
      {"Novák, Jan, ml.", "Novák", "Jan, ml.", {}, {}},
      {"Novák,", "Novák", "", {}, {}},
      {", Jan", "Jan", "", {}, {}},
      // Titles before and after the name, of one word or several.
      {"Ing. Jan Novák", "Novák", "Jan", {"Ing."}, {}},
      {"Jan Novák Ph.D.", "Novák", "Jan", {}, {"Ph.D."}},
      {"Mgr. Jana Nováková, Ph.D.", "Nováková", "Jana", {"Mgr."}, {"Ph.D."}},
      {"doc. Ing. Petr Černý, CSc.", "Černý", "Petr", {"doc.", "Ing."}, {"CSc."}},
      {"prof. MUDr. Eva Malá, DrSc., MBA", "Malá", "Eva", {"prof.", "MUDr."}, {"DrSc.", "MBA"}},
      {"Ing. arch. Jan Novák", "Novák", "Jan", {"Ing. arch."}, {}},
      {"prof.  Ing.   arch. Jan Novák, dr.  h. c.", "Novák", "Jan", {"prof.", "Ing. arch."}, {"dr. h. c."}},
      // A comma before titles only does not turn the name round.
      {"Jana Nováková, Ph.D.", "Nováková", "Jana", {}, {"Ph.D."}},
      {"Nováková, Ph.D.", "Nováková", "", {}, {"Ph.D."}},
      {"Novák, Ing.", "Novák", "", {"Ing."}, {}},
      // ... and titles may lead the first name written after the surname.
      {"Novák, Ing. Jan", "Novák", "Jan", {"Ing."}, {}},
      {"Nováková, Mgr. Jana, Ph.D.", "Nováková", "Jana", {"Mgr."}, {"Ph.D."}},
      // Titles are whole words in the letter case Czech writes them, and
      // only in their places before and after the name.
      {"Ingrid Nováková", "Nováková", "Ingrid", {}, {}},
      {"ing. Jan Novák", "Novák", "ing. Jan", {}, {}},
      {"Jan Ph.D. Novák", "Novák", "Jan Ph.D.", {}, {}},
      {"Novák Jan Ing.", "Ing.", "Novák Jan", {}, {}},
      // Blanks.
      {"  Jan \t  Novák\t", "Novák", "Jan", {}, {}},
      {"Jan    Pavel  Novák", "Novák", "Jan Pavel", {}, {}},
      {" Novák ,  Jan  Pavel ", "Novák", "Jan Pavel", {}, {}},
      // No name.
      {"", "", "", {}, {}},
      {" \t ", "", "", {}, {}},
      {",", "", "", {}, {}},
      {"Ing.", "", "", {"Ing."}, {}},
      {"Ph.D.", "", "", {}, {"Ph.D."}},
      {"Ing., Ph.D.", "", "", {"Ing."}, {"Ph.D."}},
  };
  for (const auto& c : cases) {
    const PartedName parted = SplitFullName(c.fullName);
    EXPECT_EQ(parted.surname, c.surname) << c.fullName;
    EXPECT_EQ(parted.firstName, c.firstName) << c.fullName;
    EXPECT_EQ(parted.titlesBefore, c.before) << c.fullName;
    EXPECT_EQ(parted.titlesAfter, c.after) << c.fullName;
  }
}

}  // namespace
}  // namespace dorano
