#include "store/card_file_operations.h"

#include <algorithm>
#include <vector>

namespace dorano {
namespace {

// The stored card at index may stay before a new card with key newKey: its
// key sorts before or equal to the new one.
bool StaysBefore(CardFile& file, int32_t index, const CardSortKey& newKey) {
  CardBytes stored;
  file.ReadRaw(index, stored);
  return SortKeyOf(stored) <= newKey;
}

// Stages card at its sorted place; its 1-based number.
int32_t StageSorted(CardFile& file, const Card& card) {
  const CardSortKey newKey = SortKeyOf(card);
  const int32_t count = file.Count();
  if (count == 0) {
    file.StageEmpty();
    file.StageInsert(0, card);
    return 1;
  }
  if (count == 1) {
    const int32_t place = StaysBefore(file, 0, newKey) ? 1 : 0;
    file.StageInsert(place, card);
    return place + 1;
  }
  int32_t place = 0;
  while (place < count && StaysBefore(file, place, newKey)) ++place;
  file.StageInsert(place, card);
  return place + 1;
}

// Where cards go among the count stored cards of file, in the order
// StagedRecords::InsertAll takes them.
std::vector<StagedRecords::Placement> PlacementsOf(CardFile& file, int32_t count, const std::vector<Card>& cards) {
  // A single insertion stops at the first stored card that sorts after the
  // new one. That card is always one that sorts after every card before it,
  // so only those cards are kept, and in a file out of order too, the place
  // is found among them by bisection.
  std::vector<CardSortKey> risingKeys;
  std::vector<int32_t> risingIndices;
  CardBytes stored;
  for (int32_t index = 0; index < count; ++index) {
    file.ReadRaw(index, stored);
    const CardSortKey key = SortKeyOf(stored);
    if (risingKeys.empty() || key > risingKeys.back()) {
      risingKeys.push_back(key);
      risingIndices.push_back(index);
    }
  }
  const auto placeOf = [&](const CardSortKey& key) {
    const auto after =
        std::ranges::partition_point(risingKeys, [&](const CardSortKey& rising) { return rising <= key; });
    return after == risingKeys.end() ? count : risingIndices[static_cast<std::size_t>(after - risingKeys.begin())];
  };

  const SortedCards sorted = SortCards(cards);
  std::vector<StagedRecords::Placement> placements;
  placements.reserve(cards.size());
  for (const std::size_t i : sorted.order) placements.push_back({.index = placeOf(sorted.keys[i]), .card = &cards[i]});
  return placements;
}

}  // namespace

bool CardFileFull(CardFile& file) { return file.Count() >= kMaxCards; }

Insertion InsertCardSorted(CardFile& file, const Card& card) {
  if (CardFileFull(file)) return {.refused = true};
  return {.place = StageSorted(file, card)};
}

bool InsertCardsSorted(CardFile& file, const std::vector<Card>& cards) {
  const int32_t count = file.Count();
  if (cards.size() > static_cast<std::size_t>(kMaxCards - std::min(count, kMaxCards))) return false;
  if (cards.empty()) return true;
  const std::vector<StagedRecords::Placement> placements = PlacementsOf(file, count, cards);
  if (count == 0) file.StageEmpty();
  file.StageInsertAll(placements);
  return true;
}

int32_t ReplaceCardSorted(CardFile& file, int32_t index, const Card& card) {
  DeleteCardAt(file, index);
  return StageSorted(file, card);
}

void ReplaceCardAt(CardFile& file, int32_t index, const Card& card) {
  file.StageRemove(index);
  file.StageInsert(index, card);
}

void DeleteCardAt(CardFile& file, int32_t index) {
  if (index == 0 && file.Count() == 1) {
    file.StageEmpty();
    return;
  }
  file.StageRemove(index);
}

void EmptyCardFile(CardFile& file) { file.StageEmpty(); }

}  // namespace dorano
