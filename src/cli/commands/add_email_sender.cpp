#include "cli/commands/add_email_sender.h"

#include <string>
#include <string_view>
#include <utility>

#include "exchange/contact/full_name.h"
#include "exchange/mail/mail_header.h"
#include "text/ascii_case.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

// Control characters (C0, DEL, and C1 as UTF-8) become spaces, so that an
// encoded word cannot carry a line break or a terminal escape into a card.
std::string WithoutControls(std::string_view text) {
  std::string spaced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) {
      spaced.push_back(' ');
      if (c1) ++i;
    } else {
      spaced.push_back(text[i]);
    }
  }
  return spaced;
}

}  // namespace

Contact ContactFromMailbox(const Mailbox& mailbox) {
  Contact contact;
  contact.emails.push_back(mailbox.address);
  const std::string spaced = WithoutControls(mailbox.displayName);
  std::string_view name = Trimmed(spaced);
  // Some mail programs wrap the name in apostrophes of its own.
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
  if (EqualsIgnoringCase(Trimmed(name), mailbox.address)) name = {};
  PartedName parted = SplitFullName(name);
  contact.titles = TitlesText(parted);
  if (parted.surname.empty()) {
    contact.surname = mailbox.address.substr(0, mailbox.address.rfind('@'));
    return contact;
  }
  contact.surname = std::move(parted.surname);
  contact.firstName = std::move(parted.firstName);
  return contact;
}

std::variant<Contact, MailError> ReadSenderContact(std::istream& in) {
  auto field = ReadHeaderField(in, "From");
  if (auto* error = std::get_if<MailError>(&field)) return *error;
  const HeaderField& from = std::get<HeaderField>(field);
  auto mailbox = ParseFirstMailbox(from.value);
  if (auto* error = std::get_if<MailError>(&mailbox)) return *error;
  Contact contact = ContactFromMailbox(std::get<Mailbox>(mailbox));
  contact.line = from.line;
  return contact;
}

}  // namespace dorano
