// What an import keeps of the contacts it reads: the cards to insert, each
// checked against the card file's cards and the ones taken before it, and
// merged into the one that is the same person (card_merge.h); the changed
// cards of the file; the notices written out as they come, and the tally of
// the summary. Contacts
// come one by one (Take), or as runs of cards made elsewhere (Replay), in the
// source's order either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/commands/import_reporter.h"
#include "cli/commands/import_summary.h"
#include "exchange/contact/card_merge.h"
#include "exchange/contact/contact.h"
#include "exchange/contact/duplicate_cards.h"
#include "exchange/contact/made_cards.h"
#include "exchange/contact/new_file_captions.h"
#include "exchange/contact/same_person_index.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

// What an import does with a card that another one already gives.
enum class ImportMatching {
  kMerge,           // an equal card is left out, the same person's merged
  kSkipDuplicates,  // an equal card is left out
  kKeepDuplicates,  // every card is taken
};

class Collector {
 public:
  // captions: those of the existing card file; none for a new file, which
  // takes its captions from the source.
  Collector(Reporter& report, CardFile& file, std::optional<CustomLabels> captions, ImportMatching matching);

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

  // The cards to insert: the new ones, and those of the file that a merge
  // gave another name (removed from their places, removedRecords).
  const std::vector<Card>& cards() const { return cards_; }
  // The cards of the file that merges changed, by record, their names kept.
  const std::unordered_map<int32_t, Card>& replacedRecords() const { return replaced_; }
  const std::vector<int32_t>& removedRecords() const { return removed_; }
  bool changesFile() const { return !cards_.empty() || !replaced_.empty(); }
  // Reports each new card, by its place in the source and its name.
  void ListNewCards();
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
  // The number the merge index knows a card by: an index into cards_, or for
  // a card of the file -1 - its record. A card of the file that moved is
  // known by its place in cards_.
  int32_t Current(int32_t number) const;
  Card CardOf(int32_t number);
  void MergeInto(const CardMerger& merger, SamePersonIndex& samePerson, int32_t number, const MadeCard& made,
                 long lineBase);
  // cards_.back() came from the source being read.
  void TakeOrigin(long line);
  long CardsAfterImport() const;

  // Where a card of cards_ came from: the source among sourceNames_ and its
  // line, or -1 for a card of the file.
  struct Origin {
    int32_t source = -1;
    long line = 0;
  };

  Reporter& report_;
  CardFile& file_;
  long stored_;
  DuplicateCards duplicates_;
  std::optional<CustomLabels> captions_;
  // The notices about a new file's captions, until the first contact.
  std::vector<ContactNotice> captionNotices_;
  std::optional<CardMaker> maker_;  // once the captions are known
  ImportMatching matching_;
  std::optional<CardMerger> merger_;           // when merging, once the captions are known
  std::optional<SamePersonIndex> samePerson_;  // of merger_
  // What Take makes of one contact, kept for its buffers.
  MadeCards made_;
  std::vector<Card> cards_;
  // Per card of cards_: whether it came from the program's own export.
  std::vector<bool> fromOwnExport_;
  std::vector<Origin> origins_;  // of cards_
  std::vector<std::string> sourceNames_;
  std::unordered_map<int32_t, Card> replaced_;
  std::vector<int32_t> removed_;
  std::unordered_map<int32_t, int32_t> movedTo_;  // a removed record's card in cards_
  // The hashes of the cards past the limit that are no duplicates of a card
  // stored or taken.
  std::vector<std::size_t> beyondLimit_;
  bool reported_ = false;
  bool disagreementTold_ = false;
  ImportTally tally_;
};

}  // namespace dorano
