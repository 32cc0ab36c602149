#include "exchange/mail/mail_header.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace dorano {
namespace {

std::variant<HeaderField, MailError> Read(const std::string& header, std::string_view name) {
  std::istringstream in(header);
  return ReadHeaderField(in, name);
}

// Letter case is all a field's name may differ in: signs whose codes differ
// from the sought ones by the case bit of ASCII letters (0x20: "[" and "{", "@"
// and "`") name another field, which the lookup goes past.
TEST(MailHeaderTest, FieldNameMatchesIgnoringLetterCaseOnly) {
  const struct {
    std::string sought;
    std::string other;  // a field before the sought one, which must be skipped
    std::string written;
  } cases[] = {
      {"From", "X-From", "FROM"},
      {"from", "Fro", "From"},
      {"X-Tag[1]", "X-Tag{1}", "x-tag[1]"},
      {"X@Mailer", "X`Mailer", "X@MAILER"},
      {"X^Y", "X~Y", "x^y"},
      {"X\\Y", "X|Y", "X\\y"},
      {"X]Y", "X}Y", "X]Y"},
  };
  for (const auto& c : cases) {
    const auto result = Read(c.other + ": wrong\r\nTo: eva@example.cz\r\n" + c.written + " : right\r\n\r\n", c.sought);
    ASSERT_TRUE(std::holds_alternative<HeaderField>(result)) << c.sought << " / " << c.written;
    EXPECT_EQ(std::get<HeaderField>(result).value, " right") << c.sought << " / " << c.other;
    EXPECT_EQ(std::get<HeaderField>(result).line, 3) << c.sought << " / " << c.other;
  }
}

// A folded line of another field names no field, whatever it holds.
TEST(MailHeaderTest, ContinuationLineIsNoField) {
  const auto result = Read("Subject: hi\r\n From: evil@example.cz\r\n\tFrom: evil@example.cz\r\n\r\n", "From");
  ASSERT_TRUE(std::holds_alternative<MailError>(result));
  EXPECT_EQ(std::get<MailError>(result).message, "zpráva nemá v hlavičce pole From:");
}

}  // namespace
}  // namespace dorano
