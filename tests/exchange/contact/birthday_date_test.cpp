/*
 * Runs tables of date texts through two birthday readers and the two writers.
 * ParseExchangedBirthday answers with a date or nothing, while ParseBirthday answers with a date
 * or the Czech reason for refusing. The writers turn the exchange reader's dates into Czech and
 * ISO text, and the last test holds both readers to the same result for the forms used on cards.
 */
#include "exchange/contact/birthday_date.h"

#include <gtest/gtest.h>

namespace dorano {
namespace {

TEST(BirthdayDateTest, ExchangeFormsAreReadAndWrittenBothWays) {
  // A time after the date is dropped, and leading dashes stand for a missing year, so "--0305"
  // becomes "5. 3.". Other trailing text, a two-digit year, the year 0000 and days the calendar
  // lacks are refused.
  const struct {
    std::string_view in;
    std::string_view czech;  // empty: unreadable
    std::string_view iso;
  } cases[] = {
      {"19850305", "5. 3. 1985", "1985-03-05"},
      {"19850305T120000Z", "5. 3. 1985", "1985-03-05"},
      {"1985-03-05", "5. 3. 1985", "1985-03-05"},
      {"1985-03-05T00:00:00Z", "5. 3. 1985", "1985-03-05"},
      {"--0305", "5. 3.", "--03-05"},
      {"--03-05", "5. 3.", "--03-05"},
      {"5. 3. 1985", "5. 3. 1985", "1985-03-05"},
      {"05.03.1985", "5. 3. 1985", "1985-03-05"},
      {" 5.3. ", "5. 3.", "--03-05"},
      {"29. 2.", "29. 2.", "--02-29"},
      {"2000-02-29", "29. 2. 2000", "2000-02-29"},
      {"1900-02-29", "", ""},
      {"1985-13-01", "", ""},
      {"31. 4. 1985", "", ""},
      {"1985", "", ""},
      {"1985-03", "", ""},
      {"circa 1800", "", ""},
      {"5. 3. 85", "", ""},
      {"", "", ""},
      {"00000305", "", ""},
      {"5. 3. 1985 Tomáš", "", ""},
      {"--13-01", "", ""},
  };
  for (const auto& c : cases) {
    const auto birthday = ParseExchangedBirthday(c.in);
    // Leaving the row here keeps the dereferences below away from an empty result.
    if (c.czech.empty()) {
      EXPECT_EQ(birthday.has_value(), false) << c.in;
      continue;
    }
    ASSERT_TRUE(birthday.has_value()) << c.in;
    EXPECT_EQ(CzechBirthdayText(*birthday), c.czech) << c.in;
    EXPECT_EQ(IsoBirthdayText(*birthday), c.iso) << c.in;
  }
}

TEST(BirthdayDateTest, ShapesPeopleWrite) {
  // Empty braces in the third place mean no year. Without one, 29. 2. is accepted, as no year
  // speaks against it.
  const struct {
    const char* text;
    BirthdayDate date;
  } cases[] = {
      {"12. 4. 1985", {12, 4, 1985}}, {"12.4.1985", {12, 4, 1985}},  {"1. 1. 2000", {1, 1, 2000}},
      {"05.09.1970", {5, 9, 1970}},   {"12. 4.", {12, 4, {}}},       {"12.4.", {12, 4, {}}},
      {" 3. 12. ", {3, 12, {}}},      {"1985-04-12", {12, 4, 1985}}, {"29. 2.", {29, 2, {}}},
      {"29. 2. 2000", {29, 2, 2000}}, {"2004-02-29", {29, 2, 2004}}, {"31. 12. 1999", {31, 12, 1999}},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseBirthday(c.text);
    // The message is evaluated only when the assertion fails, so std::get finds the string
    // alternative there.
    ASSERT_TRUE(std::holds_alternative<BirthdayDate>(parsed)) << c.text << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<BirthdayDate>(parsed), c.date) << c.text;
  }
}

TEST(BirthdayDateTest, RefusedWithTheReason) {
  // Begins with the closing quotation mark, so each row adds the opening words and the refused
  // text in front of it.
  const std::string shape = "“ nemá tvar D. M. RRRR, D. M. ani RRRR-MM-DD";
  // A text of the right shape is refused for its month, its day or its year: 1900 divides by 100
  // but not by 400, so it has no 29. 2., while 30. 2. fails without any year.
  const struct {
    const char* text;
    std::string reason;
  } cases[] = {
      {"", "datum „" + shape},
      {"12. 4", "datum „12. 4" + shape},
      {"12. 4. 85", "datum „12. 4. 85" + shape},
      {"12/4/1985", "datum „12/4/1985" + shape},
      {"1985-4-12", "datum „1985-4-12" + shape},
      {"85-04-12", "datum „85-04-12" + shape},
      {"12. 4. 1985 ráno", "datum „12. 4. 1985 ráno" + shape},
      {"narozeniny", "datum „narozeniny" + shape},
      {"12. 13. 1985", "měsíc 13 neexistuje"},
      {"1985-00-12", "měsíc 0 neexistuje"},
      {"31. 4.", "den 31. 4. neexistuje"},
      {"0. 4. 1985", "den 0. 4. neexistuje"},
      {"30. 2.", "den 30. 2. neexistuje"},
      {"29. 2. 1900", "rok 1900 není přestupný, 29. 2. v něm není"},
      {"2003-02-29", "rok 2003 není přestupný, 29. 2. v něm není"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseBirthday(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.reason) << c.text;
  }
}

// Whatever the card's reader takes, the exchange reader takes the same way,
// so a field the import wrote reads back as the same day.
TEST(BirthdayDateTest, CardFormsReadAlikeByBothReaders) {
  for (const char* text : {"12. 4. 1985", "12.4.1985", "12. 4.", " 3. 12. ", "1985-04-12", "29. 2.", "31. 4.",
                           "29. 2. 1900", "12. 4", "12/4/1985"}) {
    const auto card = ParseBirthday(text);
    const auto exchanged = ParseExchangedBirthday(text);
    // A null pointer here means that the card's reader gave a reason instead of a date, and the
    // exchange reader must then refuse too.
    if (const auto* date = std::get_if<BirthdayDate>(&card)) {
      ASSERT_TRUE(exchanged.has_value()) << text;
      EXPECT_EQ(*exchanged, *date) << text;
    } else {
      EXPECT_FALSE(exchanged.has_value()) << text;
    }
  }
}

}  // namespace
}  // namespace dorano
