// The words of a header text turned into UTF-8: encoded words (=?charset?B?..?=
// and =?charset?Q?..?=) decoded through iconv, the white space between two
// encoded words dropped, any other white space kept as one space. The address
// parser decides which words form a name; this file only decodes them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exchange/mail/mail_error.h"

namespace dorano {

struct HeaderWord {
  std::string text;
  // White space (or a comment) stood between this word and the one before.
  bool spaceBefore = false;
};

// The white space between the words of a header: blanks, and the line breaks
// an unfolded value may still hold. The address parser parts its tokens at the
// same white space.
constexpr bool IsHeaderWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// text parted at runs of white space; the first word has spaceBefore when text
// starts with white space.
std::vector<HeaderWord> SplitHeaderWords(std::string_view text);

// The words as one UTF-8 text. A word that is not an encoded word must be
// UTF-8 itself. Fails on an encoded word in a character set iconv does not
// know, on one whose bytes are broken, and on 8-bit bytes that are not UTF-8.
std::variant<std::string, MailError> DecodeHeaderWords(std::span<const HeaderWord> words);

}  // namespace dorano
