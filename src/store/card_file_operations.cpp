#include "store/card_file_operations.h"

#include <string>

#include "platform/fatal_error.h"
#include "store/czech_compare.h"

namespace dorano {
namespace {

// A scan or a move that reads record after record up to the end of the file
// meets the part that ends it short of a whole record, and that read fails.
void FailAtPartialTail(CardFile& file) {
  if (file.HasPartialTail()) ThrowFatal(kShortReadError, "čtení", file.name());
}

// CzechCompare(key of the stored card, new key): the stored card may stay
// before the new one.
bool StaysBefore(CardFile& file, int32_t index, const std::string& newKey) {
  Card stored;
  file.Read(index, stored);
  return CzechCompare(CardKey(stored), newKey);
}

}  // namespace

void InsertCardSorted(App& app) {
  AppState& state = app.state;
  CardFile& file = state.cardFile;
  const std::string newKey = CardKey(state.currentCard);
  const int32_t count = file.Count();
  if (count == 0) {
    file.StageEmpty();
    file.StageInsert(0, state.currentCard);
    state.currentRecord = 1;
    return;
  }
  if (count == 1) {
    const int32_t place = StaysBefore(file, 0, newKey) ? 1 : 0;
    file.StageInsert(place, state.currentCard);
    state.currentRecord = place + 1;
    return;
  }
  int32_t place = 0;
  while (place < count && StaysBefore(file, place, newKey)) ++place;
  if (place == count) FailAtPartialTail(file);
  file.StageInsert(place, state.currentCard);
  state.currentRecord = place + 1;
}

void DeleteCardAt(App& app, int32_t index) {
  CardFile& file = app.state.cardFile;
  if (file.Count() < 2) {
    file.StageEmpty();
    return;
  }
  FailAtPartialTail(file);
  file.StageRemove(index);
}

void EmptyCardFile(App& app) { app.state.cardFile.StageEmpty(); }

}  // namespace dorano
