// The first mailbox of an address header's value (From:, unfolded): a display
// name with its address, a bare address, an address with its name in a
// comment, or the first member of a group. Encoded words in the name and in
// comments are decoded; the address is taken as written.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "exchange/mail/mail_error.h"

namespace dorano {

struct Mailbox {
  // UTF-8; empty when the sender gave no name. For an address without a
  // display name, the first comment beside it.
  std::string displayName;
  std::string address;  // local-part@domain
};

std::variant<Mailbox, MailError> ParseFirstMailbox(std::string_view value);

}  // namespace dorano
