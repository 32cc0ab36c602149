// --add-email: the sender of the message on standard input becomes a card,
// inserted in its sorted place under the card file's lock and committed
// atomically, unless a card of the file already has the address. The message
// is read to its end however it turns out, so that the mail client piping it
// never meets a closed pipe; past the header only a buffer's worth of it is
// held at a time.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/card_file_findings.h"
#include "cli/commands/add_email_sender.h"
#include "cli/error_text.h"
#include "cli/modes.h"
#include "cli/named_card_file.h"
#include "exchange/contact/contact_to_card.h"
#include "exchange/reminders/day_words.h"
#include "store/card_file_operations.h"
#include "text/cp852.h"
#include "text/czech_plural.h"
#include "text/field_text.h"
#include "text/visible_text.h"

namespace dorano {
namespace {

// A message longer than this is no mail a client pipes; the rest of such a
// stream is left unread rather than waited for.
constexpr std::uint64_t kMaxDrainedBytes = std::uint64_t{1} << 30;

void ReadToEnd(std::istream& in) {
  char buffer[64 * 1024];
  std::uint64_t total = 0;
  while (total < kMaxDrainedBytes && in.read(buffer, sizeof buffer)) total += sizeof buffer;
}

// An address compared as mail systems do in practice: letter case aside.
std::string FoldedAddress(std::string_view cp852) {
  std::string folded(cp852);
  folded.erase(folded.find_last_not_of(' ') + 1);
  folded.erase(0, folded.find_first_not_of(' '));
  std::ranges::transform(folded, folded.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
  return folded;
}

// The card of file that already holds address, if any.
std::optional<Card> CardWithAddress(CardFile& file, std::string_view cp852Address) {
  const std::string wanted = FoldedAddress(cp852Address);
  const int32_t count = file.Count();
  Card card;
  for (int32_t index = 0; index < count; ++index) {
    file.Read(index, card);
    if (FoldedAddress(card.email) == wanted) return card;
  }
  return std::nullopt;
}

}  // namespace

int RunAddEmail(const ParsedArgs& args, CliEnv& env) {
  const std::string& name = args.operands.front();
  const bool quiet = args.Has("--quiet");
  auto sender = ReadSenderContact(env.in);
  ReadToEnd(env.in);
  if (const auto* error = std::get_if<MailError>(&sender)) {
    env.err << "dorano: " << VisibleText(error->message) << "\n";
    return kInputExitCode;
  }
  const Contact& contact = std::get<Contact>(sender);
  const std::string& address = contact.emails.front();
  // The address as a message shows it.
  const std::string shownAddress = VisibleText(address);

  CardFile file;
  if (const int code = OpenNamedCardFile(env, name, OpenMode::ReadWrite, file)) return code;
  if (const std::string why = WhyNoCardFileToAddTo(env.fs, file); !why.empty()) {
    env.err << "dorano: " << QuotedName(name) << ": " << why << "; nic se nezměnilo\n";
    return kCardFileExitCode;
  }
  const ConvertedContact converted = ContactToCard(contact, LoadCaptions(env.fs, file.name()));
  // A cut or changed address would be another person's, or nobody's.
  if (!converted.card || Utf8FromCp852(converted.card->email) != address) {
    env.err << "dorano: adresu " << shownAddress << " nejde uložit do karty (nejvýše 40 znaků kódové stránky 852)\n";
    return kInputExitCode;
  }
  const Card& card = *converted.card;
  if (const auto holder = CardWithAddress(file, card.email)) {
    if (!quiet)
      env.err << "dorano: adresa " << shownAddress << " už je na kartě " << QuotedName(CardNameText(*holder)) << " v "
              << QuotedName(name) << "; nic se nepřidalo\n";
    return 0;
  }
  const Insertion insertion = InsertCardSorted(file, card);
  if (insertion.refused) {
    env.err << "dorano: kartotéka " << QuotedName(name) << " je plná ("
            << CzechCount(file.Count(), "karta", "karty", "karet") << "); nic se nezměnilo\n";
    return kTooManyCardsExitCode;
  }
  if (const int error = file.Commit()) {
    env.err << "dorano: kartotéku " << QuotedName(name) << " nejde zapsat: " << ErrorText(error) << "\n";
    return kCardFileExitCode;
  }
  if (!quiet) {
    for (const ContactNotice& notice : converted.notices) env.err << "dorano: " << VisibleText(notice.text) << "\n";
    env.err << "dorano: karta " << QuotedName(CardNameText(card)) << " <" << shownAddress << "> přidána do "
            << QuotedName(name) << " jako " << insertion.place << ". karta\n";
  }
  return 0;
}

}  // namespace dorano
