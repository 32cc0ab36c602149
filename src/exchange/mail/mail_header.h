// One field of a mail message's header, read from a byte stream: the header
// ends at the first empty line, and nothing past the field is read, so a
// large body never reaches memory. The header and its lines are bounded, and a
// stream that does not start like a message is refused.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <variant>

#include "exchange/mail/mail_error.h"

namespace dorano {

inline constexpr std::size_t kMaxMailHeaderBytes = std::size_t{1024} * 1024;
// Eight times the line length the message format allows, for senders that
// break the rule; a text with longer lines is not a mail header.
inline constexpr std::size_t kMaxMailHeaderLineBytes = std::size_t{8} * 1000;

struct HeaderField {
  std::string value;  // unfolded: the line breaks taken out, the folding white space kept
  long line = 0;      // where the field starts, 1-based
};

// The first field called name (letter case ignored). A first line in the
// mailbox form "From sender date" is skipped.
std::variant<HeaderField, MailError> ReadHeaderField(std::istream& in, std::string_view name);

}  // namespace dorano
