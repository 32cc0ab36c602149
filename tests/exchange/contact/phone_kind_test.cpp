/*
 * Runs IsMobileNumber over a table of written phone numbers, with and without a country prefix,
 * and compares each answer with the expected one.
 */
#include "exchange/contact/phone_kind.h"

#include <gtest/gtest.h>

namespace dorano {
namespace {

TEST(PhoneKind, TellsMobilesByTheCzechAndSlovakNumberingPlans) {
  // Blanks, dashes, dots and brackets between digits do not matter, but the count of digits does:
  // "+420 601 111 22" leaves eight after the prefix and "6011112223" has ten, so neither is a
  // mobile. The prefix needs its "+" or "00", which is why "420601111222" fails.
  const struct {
    const char* number;
    bool mobile;
  } cases[] = {
      {"+420 601 111 222", true},
      {"+420601111222", true},
      {"00420 777 000 111", true},
      {"601 111 222", true},
      {"731-222-333", true},
      {"(+420) 602.111.222", true},
      {"+420 222 333 444", false},
      {"00420 543 210 987", false},
      {"543 210 987", false},
      {"+421 905 123 456", true},
      {"00421905123456", true},
      {"+421 2 1234 5678", false},
      {"+421 33 123 4567", false},
      // Not nine subscriber digits, another country, or not a number at all.
      {"+420 601 111 22", false},
      {"+420 601 111 2222", false},
      {"6011112223", false},
      {"+49 601 111 222", false},
      {"+1 601 111 2222", false},
      {"601 111 222 kl. 5", false},
      {"", false},
      {"+", false},
      {"420601111222", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsMobileNumber(c.number), c.mobile) << c.number;
}

}  // namespace
}  // namespace dorano
