/*
 * Keeps the selected card and the shown range in step. A movement key changes currentRecord alone;
 * FitListWindow must then run before drawing to make the range follow, and PgUp and PgDn rely on
 * the range it left.
 */
#include "browser/list_window.h"

#include <algorithm>

#include "toolkit/keys.h"

namespace dorano {

void FitListWindow(AppState& state, int32_t count) {
  int32_t& current = state.currentRecord;
  int32_t& top = state.topRecord;
  int32_t& bottom = state.bottomRecord;
  if (current < 1) current = 1;
  if (current > count) current = count;
  if (top < 1) top = 1;
  bottom = std::min(top + kListRows - 1, count);
  if (current < top) {
    top = current;
    bottom = std::min(current + kListRows - 1, count);
  }
  if (current > bottom) {
    bottom = current;
    // Selecting card 30 while 1..21 is shown gives 10..30.
    top = current - (kListRows - 1);
  }
}

bool MoveListSelection(AppState& state, KeyCode key, int32_t count) {
  int32_t& current = state.currentRecord;
  switch (key) {
    case key::kUp: current = std::max(current - 1, 1); return true;
    case key::kDown: current = std::min(current + 1, count); return true;
    case key::kPgUp:
      // The first press goes to the first shown row, the next one a page up.
      current = current != state.topRecord ? state.topRecord : std::max(current - kListPageStep, 1);
      return true;
    case key::kPgDn:
      // In a file of 50 with 1..21 shown, PgDn goes to 21, then to 41; the fit then shows 21..41,
      // so one card stays in view.
      current = current != state.bottomRecord ? state.bottomRecord : std::min(current + kListPageStep, count);
      return true;
    default: return false;
  }
}

}  // namespace dorano
