// What an import keeps of the contacts it reads: the cards to insert, each
// checked against the card file's cards and the ones taken before it, the
// notices written out as they come, and the tally of the summary. Contacts
// come one by one (Take), or as runs of cards made elsewhere (Replay), in the
// source's order either way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/import_reporter.h"
#include "cli/commands/import_summary.h"
#include "exchange/contact/contact.h"
#include "exchange/contact/duplicate_cards.h"
#include "exchange/contact/made_cards.h"
#include "exchange/contact/new_file_captions.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

class Collector {
 public:
  // captions: those of the existing card file; none for a new file, which
  // takes its captions from the source.
  Collector(Reporter& report, CardFile& file, std::optional<CustomLabels> captions, bool keepDuplicates);

  // Settles a new file's captions as the source's contacts name them (the
  // notices about them come right before the first contact's own). Where
  // they are not settled before the first contact comes, it settles them
  // alone, as it does for a CSV file, whose header names them for all.
  void SettleCaptions(const NewFileCaptions& captions);
  // A contact read.
  void Take(const Contact& contact);
  // A notice, of the card named card (its "Surname First") or of none;
  // lineBase is added to its line number (that of a source read from a later
  // line on). A disagreement of captions is told only the first time.
  void Notice(const ContactNotice& notice, long lineBase = 0, const std::string& card = {});
  // The cards and notices made of a run of contacts, lineBase as above.
  void Replay(const MadeCards& made, long lineBase);
  // The maker of the file's cards, once the captions are settled.
  const CardMaker& maker() const;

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
  bool disagreementTold_ = false;
  ImportTally tally_;
};

}  // namespace dorano
