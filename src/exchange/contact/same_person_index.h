// Finds the card that a card is the same person as (card_merge.h) among many,
// by indexes of their e-mail addresses, phone numbers and names, so that an
// import of thousands of cards into a file of thousands looks each up at
// once rather than going through all of them. The cards are known by a
// number of the caller's (a stored card's or an imported one's).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/contact/card_merge.h"
#include "store/card.h"

namespace dorano {

class SamePersonIndex {
 public:
  explicit SamePersonIndex(const CardMerger& merger) : merger_(merger) {}

  // Indexes card as number; an e-mail or a phone already indexed keeps the
  // card it had.
  void Add(const Card& card, int32_t number);
  // Indexes what a merge gave the card of number, which was before.
  void Update(const Card& before, const Card& after, int32_t number);
  // The number of the card that card is the same person as: one sharing an
  // e-mail, else one sharing a phone, else the first of the same names with
  // no differing field. cardOf gives the current card of a number.
  std::optional<int32_t> Find(const Card& card, const std::function<Card(int32_t)>& cardOf) const;

 private:
  void AddContacts(const MatchKeys& keys, int32_t number);

  const CardMerger& merger_;
  std::unordered_map<std::string, int32_t> byEmail_;
  std::unordered_map<std::string, int32_t> byPhone_;
  std::unordered_map<std::string, std::vector<int32_t>> byName_;
};

}  // namespace dorano
