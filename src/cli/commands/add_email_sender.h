// The sender of a mail message as a contact: the From: field's first mailbox,
// its display name parted into surname and first name, its address as the
// e-mail. What the contact becomes as a card is the converter's business.
#pragma once

#include <istream>
#include <variant>

#include "exchange/contact/contact.h"
#include "exchange/mail/mail_address.h"
#include "exchange/mail/mail_error.h"

namespace dorano {

// Reads only the message's header from in.
std::variant<Contact, MailError> ReadSenderContact(std::istream& in);

// The display name parted as SplitFullName parts every whole name ("Jan
// Novák", "Novák, Jan", titles left out); without a name (or with the address
// as its name, or nothing but titles) the surname is the address's local part.
Contact ContactFromMailbox(const Mailbox& mailbox);

}  // namespace dorano
