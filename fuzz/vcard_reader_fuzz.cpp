// Fuzzes the vCard reader and the converter behind it: every contact the input
// gives is made a card for the captions a new file would get, the cards are
// written out as vCards, and reading those back must give the same cards.
// Read in stretches on two threads, the input must give what one pass gives.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/contact/contact_to_card.h"
#include "exchange/contact/new_file_captions.h"
#include "exchange/io/byte_source.h"
#include "exchange/vcard/vcard_captions.h"
#include "exchange/vcard/vcard_reader.h"
#include "exchange/vcard/vcard_writer.h"
#include "fuzz_app.h"
#include "support/vcard_stretch_readings.h"

namespace dorano::fuzz {
namespace {

struct Imported {
  VcardReadResult result;
  std::vector<Card> cards;
  CustomLabels captions;
};

// Reads text as an import into a new file does: its captions first, then
// its cards for them.
Imported Import(const std::string& text) {
  Imported imported;
  StringByteSource source(text);
  NewFileCaptions captions;
  Require(ReadVcardCaptions(source, captions) == 0, "a string is read");
  std::vector<ContactNotice> captionNotices;
  imported.captions = captions.Captions(captionNotices);
  std::istringstream in(text);
  imported.result = ReadVcards(
      in, {},
      [&](const Contact& contact) {
        for (const auto& notice : contact.notices) Require(notice.line >= contact.line, "a notice follows its card");
        const ConvertedContact converted = ContactToCard(contact, imported.captions);
        if (converted.card) imported.cards.push_back(*converted.card);
      },
      [](ContactNotice&& notice) { Require(notice.line >= 1, "a notice names a line"); });
  Require(imported.result.contacts >= static_cast<long>(imported.cards.size()), "no card without a contact");
  return imported;
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  const std::string text = InputBytes(data, size);
  const Imported first = Import(text);
  Require((first.result.status == VcardReadStatus::kOk) == (first.result.contacts > 0),
          "a source is refused exactly when it gives no contact");
  const test::Reading whole = test::InOnePass(text);
  const test::Reading parts = test::InStretches(text, 1 + size % 97, 2);
  Require(parts.events == whole.events && parts.result.status == whole.result.status &&
              parts.result.contacts == whole.result.contacts && parts.result.lines == whole.result.lines,
          "stretches read as one pass");
  if (first.cards.empty()) return 0;
  std::ostringstream out;
  VcardWriter writer(out, first.captions);
  for (const Card& card : first.cards) writer.Write(card);
  const Imported again = Import(out.str());
  Require(again.result.status == VcardReadStatus::kOk, "the written cards are read back");
  Require(again.cards.size() == first.cards.size(), "every written card comes back");
  Require(again.captions == first.captions, "the captions come back");
  for (std::size_t i = 0; i < again.cards.size(); ++i)
    Require(again.cards[i] == first.cards[i], "a written card reads back the same");
  return 0;
}
