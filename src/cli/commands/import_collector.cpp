#include "cli/commands/import_collector.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "exchange/reminders/day_words.h"

namespace dorano {

Collector::Collector(Reporter& report, CardFile& file, std::optional<CustomLabels> captions, bool keepDuplicates)
    : report_(report), stored_(file.Count()), duplicates_(file), captions_(captions), keepDuplicates_(keepDuplicates) {
  if (captions_) maker_.emplace(*captions_);
  // Room for as many cards as the file can take, so that the cards are not
  // copied as the vector grows; what is never written to costs no memory. A
  // file already past the limit takes none.
  cards_.reserve(static_cast<std::size_t>(std::max<long>(0, kMaxCards - stored_)));
}

void Collector::SettleCaptions(const NewFileCaptions& captions) {
  maker_.emplace(captions_.emplace(captions.Captions(captionNotices_)), true);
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
  if (!keepDuplicates_ && duplicates_.Seen(made.card, made.hash, cards_)) {
    Notice({made.line + lineBase, "karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)"}, 0,
           CardNameText(made.card));
    ++tally_.duplicates;
    return;
  }
  // Past the limit only a hash of each card is kept, so that memory stays
  // small and a card that comes again is counted once.
  if (stored_ + static_cast<long>(cards_.size()) >= kMaxCards) {
    beyondLimit_.push_back(made.hash);
    return;
  }
  cards_.push_back(made.card);
  duplicates_.RememberLast(made.hash, cards_);
}

long Collector::total() {
  std::ranges::sort(beyondLimit_);
  beyondLimit_.erase(std::unique(beyondLimit_.begin(), beyondLimit_.end()), beyondLimit_.end());
  return stored_ + static_cast<long>(cards_.size() + beyondLimit_.size());
}

ImportTally Collector::tally() const {
  ImportTally tally = tally_;
  tally.taken = static_cast<long>(cards_.size());
  return tally;
}

}  // namespace dorano
