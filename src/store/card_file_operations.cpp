#include "store/card_file_operations.h"

#include <string>

#include "store/czech_compare.h"

namespace dorano {
namespace {

// CzechCompare(key of the stored card, new key): the stored card may stay
// before the new one.
bool StaysBefore(CardFile& file, int32_t index, const std::string& newKey) {
  Card stored;
  file.Read(index, stored);
  return CzechCompare(CardKey(stored), newKey);
}

// Stages card at its sorted place; its 1-based number.
int32_t StageSorted(CardFile& file, const Card& card) {
  const std::string newKey = CardKey(card);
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

}  // namespace

bool CardFileFull(CardFile& file) { return file.Count() >= kMaxCards; }

Insertion InsertCardSorted(CardFile& file, const Card& card) {
  if (CardFileFull(file)) return {.refused = true};
  return {.place = StageSorted(file, card)};
}

int32_t ReplaceCardSorted(CardFile& file, int32_t index, const Card& card) {
  DeleteCardAt(file, index);
  return StageSorted(file, card);
}

void DeleteCardAt(CardFile& file, int32_t index) {
  if (file.Count() < 2) {
    file.StageEmpty();
    return;
  }
  file.StageRemove(index);
}

void EmptyCardFile(CardFile& file) { file.StageEmpty(); }

}  // namespace dorano
