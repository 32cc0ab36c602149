/*
 * Keeps three hash maps from match keys to card numbers: one number for each e-mail and phone, a
 * list for each name. Entries are added and never removed, so a name's list may hold cards since
 * renamed, and Find checks those against the current card.
 */
#include "exchange/contact/same_person_index.h"

#include <utility>

namespace dorano {

void SamePersonIndex::Add(const Card& card, int32_t number) {
  const MatchKeys keys = merger_.KeysOf(card);
  AddContacts(keys, number);
  if (!keys.name.empty()) byName_[keys.name].push_back(number);
}

void SamePersonIndex::Update(const Card& before, const Card& after, int32_t number) {
  const MatchKeys keys = merger_.KeysOf(after);
  AddContacts(keys, number);
  // With the name unchanged the number is already in its list, and adding it again would make Find
  // compare the same card twice.
  if (!keys.name.empty() && keys.name != merger_.KeysOf(before).name) byName_[keys.name].push_back(number);
}

void SamePersonIndex::AddContacts(const MatchKeys& keys, int32_t number) {
  for (const std::string& email : keys.emails) byEmail_.try_emplace(email, number);
  for (const std::string& phone : keys.phones) byPhone_.try_emplace(phone, number);
}

std::optional<int32_t> SamePersonIndex::Find(const Card& card, const std::function<Card(int32_t)>& cardOf) const {
  const MatchKeys keys = merger_.KeysOf(card);
  // All the e-mails are looked up before the first phone, so a shared e-mail wins even when a
  // phone points to another card.
  for (const auto& [index, wanted] : {std::pair{&byEmail_, &keys.emails}, std::pair{&byPhone_, &keys.phones}})
    for (const std::string& key : *wanted)
      if (const auto it = index->find(key); it != index->end()) return it->second;
  if (keys.name.empty()) return std::nullopt;
  const auto named = byName_.find(keys.name);
  if (named == byName_.end()) return std::nullopt;
  for (const int32_t number : named->second)
    if (merger_.SameByName(cardOf(number), card)) return number;
  return std::nullopt;
}

}  // namespace dorano
