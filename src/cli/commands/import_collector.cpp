/*
 * Gathers what an import would do to a card file and leaves the file unchanged: cards to add,
 * records to replace and records to take out, for the caller to apply. Contacts come through Take,
 * or already made through Replay, which reports notices in order and hands each card to Admit.
 * That skips a duplicate, merges a card into the same person's, sets it aside past the limit or
 * adds it. A card's number is its place in cards_ from 0 up, and below 0 it means the file's
 * record -1 - number.
 */
#include "cli/commands/import_collector.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "exchange/reminders/day_words.h"

namespace dorano {

Collector::Collector(Reporter& report, CardFile& file, std::optional<CustomLabels> captions, ImportMatching matching)
    : report_(report), file_(file), stored_(file.Count()), duplicates_(file), captions_(captions), matching_(matching) {
  if (captions_) {
    maker_.emplace(*captions_);
    if (matching_ == ImportMatching::kMerge) {
      merger_.emplace(*captions_);
      samePerson_.emplace(*merger_);
      Card stored;
      for (int32_t record = 0; record < stored_; ++record) {
        file.Read(record, stored);
        // Record 0 goes in as -1 and record 4 as -5, so that 0 and up stay free for the places in
        // cards_.
        samePerson_->Add(stored, -1 - record);
      }
    }
  }
  // Room for as many cards as the file can take, so that the cards are not
  // copied as the vector grows; what is never written to costs no memory. A
  // file already past the limit takes none.
  cards_.reserve(static_cast<std::size_t>(std::max<long>(0, kMaxCards - stored_)));
}

// Used where the file has no captions yet. The index of people starts empty here, so a call after
// cards were admitted would lose their entries. The notices wait in captionNotices_ until Replay
// reaches the first contact.
void Collector::SettleCaptions(const NewFileCaptions& captions) {
  maker_.emplace(captions_.emplace(captions.Captions(captionNotices_)), true);
  if (matching_ == ImportMatching::kMerge) {
    merger_.emplace(*captions_);
    samePerson_.emplace(*merger_);
  }
}

const CardMaker& Collector::maker() const {
  if (!maker_) throw std::logic_error("import: cards made before the captions are settled");
  return *maker_;
}

void Collector::Take(const Contact& contact) {
  if (!maker_) {
    NewFileCaptions captions;
    captions.Take(contact);
    SettleCaptions(captions);
  }
  maker().Make(contact, made_);
  Replay(made_, 0);
  made_.Clear();
}

void Collector::Notice(const ContactNotice& notice, long lineBase, const std::string& card) {
  if (notice.kind == NoticeKind::kCaptionsDisagree) {
    if (disagreementTold_) return;
    disagreementTold_ = true;
  }
  report_.Line(notice.line > 0 ? notice.line + lineBase : notice.line, notice.text, card);
  reported_ = true;
  if (notice.kind == NoticeKind::kFieldCut) ++tally_.cutFields;
  if (notice.kind == NoticeKind::kCardDropped) ++tally_.empty;
}

void Collector::Replay(const MadeCards& made, long lineBase) {
  std::size_t next = 0;
  // The notices up to end, with the captions' ones where the first contact
  // begins; those from cardFrom on are of the card named card.
  const auto noticesUpTo = [&](std::size_t end, std::size_t cardFrom, const std::string& card) {
    // The first contact is checked before end, so the waiting notices come out even when
    // firstContact equals end. With next 1, cardFrom 3 and end 5, notices 1 and 2 go without a
    // name, 3 and 4 with it.
    for (;; ++next) {
      if (next == made.firstContact && !captionNotices_.empty()) {
        for (const ContactNotice& notice : captionNotices_) Notice(notice);
        captionNotices_.clear();
      }
      if (next >= end) break;
      Notice(made.notices[next], lineBase, next >= cardFrom ? card : std::string());
    }
  };
  for (const MadeCard& card : made.cards) {
    const bool noticed = card.noticesFrom < card.noticesBefore;
    noticesUpTo(card.noticesBefore, card.noticesFrom, noticed ? CardNameText(card.card) : std::string());
    Admit(card, lineBase);
  }
  noticesUpTo(made.notices.size(), made.notices.size(), {});
}

void Collector::Admit(const MadeCard& made, long lineBase) {
  if (matching_ != ImportMatching::kKeepDuplicates && duplicates_.Seen(made.card, made.hash, cards_)) {
    Notice({made.line + lineBase, "karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)"}, 0,
           CardNameText(made.card));
    ++tally_.duplicates;
    return;
  }
  // Merging is tried before the limit is checked: a merged card takes no additional place, so it
  // gets into a full file too.
  if (merger_ && samePerson_) {
    const auto same = samePerson_->Find(made.card, [&](int32_t number) { return CardOf(number); });
    // Two cards of the program's own export are two cards, as the user keeps
    // them, whatever they share.
    const bool bothOwn = same && *same >= 0 && made.fromOwnExport && fromOwnExport_[static_cast<std::size_t>(*same)];
    if (same && !bothOwn) {
      MergeInto(*merger_, *samePerson_, Current(*same), made, lineBase);
      return;
    }
  }
  // Past the limit only a hash of each card is kept, so that memory stays
  // small and a card that comes again is counted once.
  if (CardsAfterImport() >= kMaxCards) {
    beyondLimit_.push_back(made.hash);
    return;
  }
  cards_.push_back(made.card);
  TakeOrigin(made.line + lineBase);
  duplicates_.RememberLast(made.hash, cards_);
  fromOwnExport_.push_back(made.fromOwnExport);
  if (samePerson_) samePerson_->Add(made.card, static_cast<int32_t>(cards_.size() - 1));
}

// A record that moved into cards_ may still be found under its old negative number; this gives its
// new place. Other numbers come back as they are.
int32_t Collector::Current(int32_t number) const {
  if (number >= 0) return number;
  const auto moved = movedTo_.find(-1 - number);
  return moved == movedTo_.end() ? number : moved->second;
}

Card Collector::CardOf(int32_t number) {
  number = Current(number);
  if (number >= 0) return cards_[static_cast<std::size_t>(number)];
  if (const auto replaced = replaced_.find(-1 - number); replaced != replaced_.end()) return replaced->second;
  Card stored;
  file_.Read(-1 - number, stored);
  return stored;
}

void Collector::MergeInto(const CardMerger& merger, SamePersonIndex& samePerson, int32_t number, const MadeCard& made,
                          long lineBase) {
  const Card card = CardOf(number);
  const std::string name = CardNameText(made.card);
  const long line = made.line + lineBase;
  // Points into origins_, so it has to be used up before the push_back below, which may move the
  // vector's contents.
  const Origin* origin = number >= 0 ? &origins_[static_cast<std::size_t>(number)] : nullptr;
  report_.Line(line,
               origin && origin->source >= 0
                   ? "sloučeno s kartou z " + sourceNames_[static_cast<std::size_t>(origin->source)] + ":" +
                         std::to_string(origin->line)
                   : "sloučeno s kartou " + CardNameText(card),
               name);
  ++tally_.merged;
  const MergedCard merged = merger.Merge(card, made.card);
  for (const MergeConflict& conflict : merged.conflicts) {
    Notice({line, conflict.kept.empty()
                      ? conflict.field + ": „" + conflict.dropped + "“ nepřevzato, na kartě pro ně není volné pole"
                      : conflict.field + ": ponecháno „" + conflict.kept + "“, nepřevzato „" + conflict.dropped + "“"},
           0, name);
  }
  if (number >= 0) {
    cards_[static_cast<std::size_t>(number)] = merged.card;
    samePerson.Update(card, merged.card, number);
    return;
  }
  // A card of the file keeps its place while its names do; with a name
  // filled in it moves to that name's place, as an inserted card.
  const int32_t record = -1 - number;
  Card stored;
  file_.Read(record, stored);
  // A record „Novák“ without a first name that gains „Jan“ fails this test and moves; a merge that
  // leaves both names alone passes.
  if (merged.card.surname == stored.surname && merged.card.firstName == stored.firstName) {
    replaced_.insert_or_assign(record, merged.card);
    samePerson.Update(card, merged.card, number);
    return;
  }
  replaced_.erase(record);
  removed_.push_back(record);
  cards_.push_back(merged.card);
  fromOwnExport_.push_back(false);
  origins_.push_back({});
  const auto moved = static_cast<int32_t>(cards_.size() - 1);
  movedTo_[record] = moved;
  samePerson.Add(merged.card, moved);
}

// Cards of one source share its name: three from a.vcf and then one from b.vcf give two names and
// the sources 0, 0, 0, 1.
void Collector::TakeOrigin(long line) {
  if (sourceNames_.empty() || sourceNames_.back() != report_.sourceName()) sourceNames_.push_back(report_.sourceName());
  origins_.push_back({static_cast<int32_t>(sourceNames_.size() - 1), line});
}

long Collector::CardsAfterImport() const {
  // A moved record counts in both removed_ and cards_: 100 stored, 2 moved and 5 new give 100 - 2
  // + 7 = 105.
  return stored_ - static_cast<long>(removed_.size()) + static_cast<long>(cards_.size());
}

void Collector::ListNewCards() {
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const Origin& origin = origins_[i];
    // TakeOrigin gives 0 or more, so a negative source belongs to a card moved from the file,
    // which is not new.
    if (origin.source < 0) continue;
    report_.LineOf(sourceNames_[static_cast<std::size_t>(origin.source)], origin.line, "karta by byla přidána",
                   CardNameText(cards_[i]));
  }
}

long Collector::total() {
  // std::unique drops only neighbours, hence the sort: hashes 5, 9, 5 add two cards to the total.
  std::ranges::sort(beyondLimit_);
  beyondLimit_.erase(std::unique(beyondLimit_.begin(), beyondLimit_.end()), beyondLimit_.end());
  return CardsAfterImport() + static_cast<long>(beyondLimit_.size());
}

ImportTally Collector::tally() const {
  ImportTally tally = tally_;
  // Each removed record has put one card into cards_, so the difference cannot wrap and leaves the
  // new cards: 7 - 2 = 5.
  tally.taken = static_cast<long>(cards_.size() - removed_.size());
  return tally;
}

}  // namespace dorano
