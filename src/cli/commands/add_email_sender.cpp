#include "cli/commands/add_email_sender.h"

#include <string_view>

#include "exchange/mail/mail_header.h"

namespace dorano {
namespace {

// Control characters (C0, DEL, and C1 as UTF-8) become spaces, so that an
// encoded word cannot carry a line break or a terminal escape into a card;
// runs of spaces become one and the ends are trimmed.
std::string CleanName(std::string_view text) {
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
  std::string clean;
  for (const char c : spaced) {
    if (c == ' ' && (clean.empty() || clean.back() == ' ')) continue;
    clean.push_back(c);
  }
  if (!clean.empty() && clean.back() == ' ') clean.pop_back();
  return clean;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
    const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

Contact ContactFromMailbox(const Mailbox& mailbox) {
  Contact contact;
  contact.emails.push_back(mailbox.address);
  std::string name = CleanName(mailbox.displayName);
  // Some mail programs wrap the name in apostrophes of its own.
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
    name = std::string(Trim(std::string_view(name).substr(1, name.size() - 2)));
  if (SameIgnoringAsciiCase(name, mailbox.address)) name.clear();
  if (const auto comma = name.find(','); comma != std::string::npos) {
    const std::string_view surname = Trim(std::string_view(name).substr(0, comma));
    const std::string_view firstName = Trim(std::string_view(name).substr(comma + 1));
    if (!surname.empty()) {
      contact.surname = surname;
      contact.firstName = firstName;
      return contact;
    }
    name = std::string(firstName);
  }
  if (name.empty()) {
    contact.surname = mailbox.address.substr(0, mailbox.address.rfind('@'));
    return contact;
  }
  const auto lastSpace = name.rfind(' ');
  if (lastSpace == std::string::npos) {
    contact.surname = name;
  } else {
    contact.surname = name.substr(lastSpace + 1);
    contact.firstName = name.substr(0, lastSpace);
  }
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
