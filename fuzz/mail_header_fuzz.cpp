// Fuzzes the reader of a mail message's sender: the input is the message on
// standard input, and the same bytes once more as the From: field's value.
// Whatever comes in, the reader gives either one Czech message or a contact
// with one address and clean UTF-8 names.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/commands/add_email_sender.h"
#include "exchange/mail/mail_address.h"
#include "fuzz_app.h"
#include "text/charset.h"

namespace dorano::fuzz {
namespace {

void CheckName(const std::string& name) {
  Require(IsValidUtf8(name), "a name is UTF-8");
  for (const char c : name) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a name holds no control byte");
  Require(name.empty() || (name.front() != ' ' && name.back() != ' '), "a name is trimmed");
}

void CheckResult(const std::variant<Contact, MailError>& result) {
  if (const auto* error = std::get_if<MailError>(&result)) {
    Require(!error->message.empty() && IsValidUtf8(error->message), "an error has a message");
    Require(error->message.find('\n') == std::string::npos, "an error message is one line");
    return;
  }
  const Contact& contact = std::get<Contact>(result);
  Require(contact.emails.size() == 1, "a sender has one address");
  const std::string& address = contact.emails.front();
  const auto at = address.rfind('@');
  Require(at != std::string::npos && at > 0 && at + 1 < address.size(), "an address has a local part and a domain");
  Require(address.find('\n') == std::string::npos && address.find('\r') == std::string::npos, "an address is one line");
  Require(!contact.surname.empty(), "a sender has a surname");
  CheckName(contact.surname);
  CheckName(contact.firstName);
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  const std::string input = InputBytes(data, size);
  std::istringstream message(input);
  CheckResult(ReadSenderContact(message));

  auto mailbox = ParseFirstMailbox(input);
  if (const auto* found = std::get_if<Mailbox>(&mailbox)) {
    Require(IsValidUtf8(found->displayName), "a display name is UTF-8");
    CheckResult(ContactFromMailbox(*found));
  }
  return 0;
}
