// Which cards the card list shows and which one is selected: the fitting of
// the selection and the shown range to the file, and the four movement keys.
// Both work on currentRecord, topRecord and bottomRecord of the AppState,
// which the search result list shares.
#pragma once

#include <cstdint>

#include "store/app.h"
#include "toolkit/console.h"

namespace dorano {

inline constexpr int32_t kListRows = 21;
inline constexpr int32_t kListPageStep = 20;

// Keeps the selection within the file (0 only for an empty file) and the
// shown range at most 21 cards long; a selection below the last shown row
// becomes the last row, one above the first shown row the first row.
void FitListWindow(AppState& state, int32_t count);

// Up, Down, PgUp and PgDn; false (and nothing changes) for any other key.
bool MoveListSelection(AppState& state, KeyCode key, int32_t count);

}  // namespace dorano
