// When two cards of one card file are the same person, and the card that one
// makes of both: they share an e-mail address (letter case aside) or a mobile
// number (its digits, a leading +420 or 00420 aside; phone_kind.h), or they have the same
// surname and first name and no field whose values differ. The merge keeps
// every value of the card merged into and fills its empty fields from the
// other; a second e-mail and a third phone go where a free field's caption
// claims them. A value that finds no place is a conflict, kept for a report.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

// The texts an e-mail address and a phone number are matched by; empty for
// a text that gives none.
std::string EmailKey(std::string_view cp852);
std::string PhoneKey(std::string_view cp852);

// What a card is matched by: its e-mail addresses' and phone numbers' keys,
// and its surname and first name (empty without a surname).
struct MatchKeys {
  std::vector<std::string> emails;
  std::vector<std::string> phones;
  std::string name;
};

// A value of the other card that the merged card does not take (UTF-8): the
// field's name, the card's value that stays (empty where the value found no
// free field) and the other's.
struct MergeConflict {
  std::string field;
  std::string kept;
  std::string dropped;
};

struct MergedCard {
  Card card;
  std::vector<MergeConflict> conflicts;
};

// The rule for the cards of one card file, whose captions tell which free
// fields hold a second e-mail and a third phone.
class CardMerger {
 public:
  explicit CardMerger(const CustomLabels& captions);

  MatchKeys KeysOf(const Card& card) const;
  // Whether the two have the same names and no field whose values differ
  // (e-mails and phones compared by their keys).
  bool SameByName(const Card& a, const Card& b) const;
  // card filled from other.
  MergedCard Merge(const Card& card, const Card& other) const;

 private:
  // Record-order indices of the fields of one kind: e-mails or phones.
  using FieldSet = std::vector<std::size_t>;
  bool InSet(std::size_t field) const;
  std::string KeyOf(std::size_t field, const Card& card) const;
  void MergeSet(const FieldSet& set, const Card& other, MergedCard& merged) const;

  std::array<std::string, 12> fieldNames_;
  FieldSet emailFields_;
  FieldSet phoneFields_;
};

}  // namespace dorano
