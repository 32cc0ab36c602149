// What an import keeps of the contacts it reads: the cards to insert, each
// checked against the card file's cards and the ones taken before it, the
// notices written out as they come, and the tally of the summary. Contacts
// come one by one (Take), or as runs of cards made elsewhere (Replay), in the
// source's order either way.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "cli/commands/import_reporter.h"
#include "cli/commands/import_summary.h"
#include "exchange/contact/contact.h"
#include "exchange/contact/duplicate_cards.h"
#include "exchange/contact/made_cards.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

class Collector {
 public:
  // captions: those of the existing card file; none for a new file, which
  // takes its captions from the first contact.
  Collector(Reporter& report, CardFile& file, std::optional<CustomLabels> captions, bool keepDuplicates);

  // Settles a new file's captions by its first contact (whose notices about
  // them come right before the contact's own).
  void DecideCaptions(const Contact& first);
  // A contact read.
  void Take(const Contact& contact);
  // A notice that concerns no contact; lineBase is added to its line number
  // (that of a source read from a later line on).
  void Notice(const ContactNotice& notice, long lineBase = 0);
  // The cards and notices made of a run of contacts, lineBase as above.
  void Replay(const MadeCards& made, long lineBase);

  const std::vector<Card>& cards() const { return cards_; }
  const std::optional<CustomLabels>& captions() const { return captions_; }
  // The cards the file would hold: those stored, those taken, and the
  // different ones past the limit (told apart by their hashes, whose
  // collisions are far too rare to matter to a count). Sorts the hashes.
  long total();
  bool overLimit() const { return !beyondLimit_.empty(); }
  // Whether anything was cut, replaced or left out.
  bool reported() const { return reported_; }
  ImportTally tally() const;

 private:
  void Admit(const MadeCard& made, long lineBase);
  // The maker of the file's cards; a new file's captions settled by the
  // first contact, if they are not yet.
  const CardMaker& MakerFor(const Contact& first);

  Reporter& report_;
  long stored_;
  DuplicateCards duplicates_;
  std::optional<CustomLabels> captions_;
  // The notices about a new file's captions, until the first contact.
  std::vector<ContactNotice> captionNotices_;
  std::optional<CardMaker> maker_;  // once the captions are known
  bool keepDuplicates_;
  // What Take makes of one contact, kept for its buffers.
  MadeCards made_;
  std::vector<Card> cards_;
  // The hashes of the cards past the limit that are no duplicates of a card
  // stored or taken.
  std::vector<std::size_t> beyondLimit_;
  bool reported_ = false;
  ImportTally tally_;
};

}  // namespace dorano
