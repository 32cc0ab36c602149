/*
 * Reads birthdays in compact, ISO and Czech forms and writes each readable one back in both Czech
 * and ISO form. ParseBirthday returns an optional here, so a refusal carries no reason. One table
 * drives the whole check.
 */
#include "cli/birthday_text.h"

#include <gtest/gtest.h>

namespace dorano {
namespace {

TEST(BirthdayTextTest, ReadsTheFormsOfTheFormatsAndWritesBoth) {
  const struct {
    std::string_view in;
    std::string_view czech;  // empty: unreadable
    std::string_view iso;
  } cases[] = {
      {"19850305", "5. 3. 1985", "1985-03-05"},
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
  };
  for (const auto& c : cases) {
    const auto birthday = ParseBirthday(c.in);
    // An empty Czech text marks input that must be refused, such as 1900-02-29 in a common year or
    // 1985 without a day; the ISO column is not looked at then.
    if (c.czech.empty()) {
      EXPECT_EQ(birthday.has_value(), false) << c.in;
      continue;
    }
    ASSERT_TRUE(birthday.has_value()) << c.in;
    EXPECT_EQ(CzechBirthdayText(*birthday), c.czech) << c.in;
    EXPECT_EQ(IsoBirthdayText(*birthday), c.iso) << c.in;
  }
}

}  // namespace
}  // namespace dorano
