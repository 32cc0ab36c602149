/*
 * Checks how the header row of a CSV file is turned into a ColumnMap. Single header cells go
 * through FoldHeaderName and RecogniseColumns, and the slot and group found for each are compared
 * with tables. The last test passes a whole header instead, because the program's own export is
 * told by its leading captions together, and that changes what the columns after them mean.
 */
#include "exchange/csv/csv_columns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dorano {
namespace {

using enum ColumnSlot;

TEST(CsvColumnsTest, MatchesHeaderNamesIgnoringCaseAccentsAndPunctuation) {
  // Punctuation vanishes without leaving a blank, while an underscore becomes one: "č.p." folds to
  // "cp" but "č. p." to "c p", and "Home_ZipCode" to "home zipcode". Both spellings of the street
  // must therefore be known. The group is the number in the name, as 12 in "TELEFON 12", or 0
  // without one; "Telefon 123456" folds normally, yet gets no role.
  const struct {
    std::string_view cell;
    std::string_view folded;
    std::optional<ColumnSlot> slot;
    int group;
  } cases[] = {
      {"  E-Mail  ", "email", Email, 0},
      {"e-mail 3 - value", "email 3 value", Email, 3},
      {"E-mail 2 Address", "email 2 address", Email, 2},
      {"Telefon2", "telefon2", Phone, 2},
      {"TELEFON 12", "telefon 12", Phone, 12},
      {"Příjmení", "prijmeni", Surname, 0},
      {"PŘÍJMENÍ", "prijmeni", Surname, 0},
      {"Ulice a č. p.", "ulice a c p", Street, 0},
      {"Ulice a č.p.", "ulice a cp", Street, 0},
      {"psč", "psc", PostCode, 0},
      {"Poznámky", "poznamky", Note, 0},
      {"Birthday", "birthday", Birthday, 0},
      {"Birth Day", "birth day", BirthDay, 0},
      {"Home_ZipCode", "home zipcode", PostCode, 100},
      {"Phone 1 - Type", "phone 1 type", PhoneType, 1},
      {"Telefon 123456", "telefon 123456", std::nullopt, 0},
      {"Fax", "fax", std::nullopt, 0},
      {"", "", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldHeaderName(c.cell), c.folded) << c.cell;
    const ColumnMap map = RecogniseColumns({std::string(c.cell)});
    ASSERT_EQ(map.columns.size(), 1u);
    EXPECT_EQ(map.columns[0].has_value(), c.slot.has_value()) << c.cell;
    // A wrong has_value is reported above without ending the test, so both optionals are checked
    // before they are read.
    if (c.slot && map.columns[0]) {
      EXPECT_EQ(map.columns[0]->slot, *c.slot) << c.cell;
      EXPECT_EQ(map.columns[0]->group, c.group) << c.cell;
    }
  }
}

// The header names of Outlook, Google (both forms), Thunderbird, abook and
// Czech spreadsheets for what a card keeps only in a captioned free field,
// and the columns that only describe others. Custom 1-4, a department or a
// fax take no field: their values are reported under the header.
TEST(CsvColumnsTest, KnowsTheColumnsOfValuesForFreeFields) {
  // Groups for home and work columns, well above the small numbers that headers carry: "Address 2
  // - Country" is group 2, "Home Country" group 100. The table of the test before expects the same
  // 100 for "Home_ZipCode".
  constexpr int kHome = 100;
  constexpr int kWork = 101;
  const struct {
    std::string_view cell;
    std::optional<ColumnSlot> slot;
    // A number in the name does not always make a group: "Organization 1 - Title" and "ADDRESS2"
    // are expected in group 0, unlike "Event 2 - Value".
    int group;
  } cases[] = {
      {"Title", TitlesBefore, 0},
      {"Name Prefix", TitlesBefore, 0},
      {"Titul", TitlesBefore, 0},
      {"Titul před jménem", TitlesBefore, 0},
      {"Suffix", TitlesAfter, 0},
      {"Name Suffix", TitlesAfter, 0},
      {"Titul za", TitlesAfter, 0},
      {"Nickname", Nickname, 0},
      {"NICK", Nickname, 0},
      {"Přezdívka", Nickname, 0},
      {"Job Title", JobTitle, 0},
      {"Organization Title", JobTitle, 0},
      {"Organization 1 - Title", JobTitle, 0},
      {"Funkce", JobTitle, 0},
      {"Pozice", JobTitle, 0},
      {"Anniversary", Anniversary, 0},
      {"Výročí", Anniversary, 0},
      {"Event 2 - Value", Event, 2},
      {"Event 2 - Label", EventType, 2},
      {"Event 1 - Type", EventType, 1},
      {"Categories", Categories, 0},
      {"Group Membership", Categories, 0},
      {"Labels", Categories, 0},
      {"Skupina", Categories, 0},
      {"GROUPS", Categories, 0},
      {"Country", Country, 0},
      {"Země", Country, 0},
      {"Home Country", Country, kHome},
      {"Business Country/Region", Country, kWork},
      {"Address 2 - Country", Country, 2},
      {"Home State", Region, kHome},
      {"Address 1 - Region", Region, 1},
      {"Kraj", Region, 0},
      {"#NAME", FullName, 0},
      {"PHONE", Phone, 0},
      {"MOBILE", Phone, 0},
      {"ADDRESS2", StreetExtra, 0},
      {"ZIP", PostCode, 0},
      {"E-mail Type", Described, 0},
      {"E-mail 2 Display Name", Described, 0},
      {"Custom Field 1 - Label", Described, 0},
      {"Website 1 - Type", Described, 0},
      {"Address 1 - Formatted", Described, 0},
      {"Photo", Described, 0},
      {"Sensitivity", Described, 0},
      {"Custom 1", std::nullopt, 0},
      {"Custom Field 1 - Value", std::nullopt, 0},
      {"Department", std::nullopt, 0},
      {"Middle Name", std::nullopt, 0},
      {"Business Fax", std::nullopt, 0},
      {"Gender", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    // The cell under test stands second, after a known column, so its results are at index 1.
    const ColumnMap map = RecogniseColumns({"Jméno", std::string(c.cell)});
    ASSERT_EQ(map.columns.size(), 2u);
    // The name is kept as the source wrote it, not folded, also for a column without a role.
    EXPECT_EQ(map.names[1], c.cell);
    const std::optional<ColumnRole>& role = map.columns[1];
    EXPECT_EQ(role.has_value(), c.slot.has_value()) << c.cell;
    // When both are empty there is nothing more to compare; when just one is, the line above has
    // already reported it.
    if (!role || !c.slot) continue;
    EXPECT_EQ(role->slot, *c.slot) << c.cell;
    EXPECT_EQ(role->group, c.group) << c.cell;
  }
}

TEST(CsvColumnsTest, KnowsItsOwnHeaderOnlyByTheNineCaptionsInOrder) {
  std::vector<std::string> own = OwnFixedCaptions();
  ASSERT_EQ(own, (std::vector<std::string>{"Příjmení", "Jméno", "Ulice a č.p.", "Město", "PSČ", "Telefon 1",
                                           "Telefon 2", "E-mail", "WWW"}));
  // Three captions of free fields follow the nine fixed ones, at indexes 9 to 11, and "navíc" is
  // one cell too many. The apostrophe keeps a spreadsheet from reading "=Cena" as a formula; the
  // caption must come back without it.
  own.insert(own.end(), {"Firma", "'=Cena", "Narozeniny", "navíc"});
  const ColumnMap map = RecogniseColumns(own);
  EXPECT_TRUE(map.ownExport);
  EXPECT_EQ(map.freeFieldCaptions[0], "Firma");
  EXPECT_EQ(map.freeFieldCaptions[1], "=Cena");
  EXPECT_EQ(map.freeFieldCaptions[2], "Narozeniny");
  // Nine fixed, three free and the extra one. The indexes used below, up to 12, rely on this
  // count.
  ASSERT_EQ(map.columns.size(), 13u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(map.columns[i]) << own[i];
  // Firma and Narozeniny are free fields here, not an organisation and a birthday.
  const std::optional<ColumnRole>& firma = map.columns[9];
  const std::optional<ColumnRole>& birthday = map.columns[11];
  // FAIL leaves the test at once, so the optionals are not read when empty.
  if (!firma || !birthday) FAIL() << "a free field's column is left unused";
  EXPECT_EQ(firma->slot, FreeField);
  // The group of a free field is its place counted from zero: column 11 less the nine fixed ones
  // is 2.
  EXPECT_EQ(birthday->group, 2);
  // Past the three free fields a column of the own export gets no role.
  EXPECT_FALSE(map.columns[12]);

  // All nine captions are still there and just the first two change places, so the order alone
  // decides the result.
  std::vector<std::string> swapped = own;
  std::swap(swapped[0], swapped[1]);
  const ColumnMap other = RecogniseColumns(swapped);
  EXPECT_FALSE(other.ownExport);
  // The same cell "Firma" that was a free field above is now read by its name.
  const std::optional<ColumnRole>& organisation = other.columns[9];
  if (!organisation) FAIL() << "the organisation's column is left unused";
  EXPECT_EQ(organisation->slot, Organisation);
  // A header that is not the own export hands over no captions, although the same cells still
  // stand at its end.
  EXPECT_FALSE(other.freeFieldCaptions[0]);
}

}  // namespace
}  // namespace dorano
