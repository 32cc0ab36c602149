#include "exchange/mail/encoded_words.h"

#include <gtest/gtest.h>

#include <string>

namespace dorano {
namespace {

std::variant<std::string, MailError> Decode(std::string_view text) {
  const std::vector<HeaderWord> words = SplitHeaderWords(text);
  return DecodeHeaderWords(words);
}

// "Ř" is C5 98 in UTF-8: split between two adjacent words, it decodes only
// when the two are converted together, which they are when their character
// sets are the same one, letter case aside.
TEST(EncodedWordsTest, SplitCharacterJoinsAcrossWordsOfOneCharset) {
  for (const char* text : {"=?UTF-8?Q?=C5?= =?utf-8?q?=98?=", "=?utf-8?B?xQ==?= =?Utf-8?b?mA==?="}) {
    const auto result = Decode(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << text << ": " << std::get<MailError>(result).message;
    EXPECT_EQ(std::get<std::string>(result), "Ř") << text;
  }
}

// Names that differ in a sign, even in one whose code differs from the
// other's only by the case bit of ASCII letters (0x20: "^" and "~"), are two
// character sets, and a character split between them is broken. iconv reads
// both names as UTF-8, so only the comparison tells them apart.
TEST(EncodedWordsTest, CharsetsDifferingInASignAreNotJoined) {
  for (const char* text : {"=?UTF^8?Q?=C5?= =?UTF~8?Q?=98?=", "=?UTF\\8?Q?=C5?= =?UTF|8?Q?=98?="}) {
    const auto result = Decode(text);
    ASSERT_TRUE(std::holds_alternative<MailError>(result)) << text << " gave " << std::get<std::string>(result);
    EXPECT_EQ(std::get<MailError>(result).message.find("kódované slovo hlavičky neplatí ve znakové sadě"), 0u)
        << std::get<MailError>(result).message;
  }
}

}  // namespace
}  // namespace dorano
