#include "backdrop/list_window.h"

#include <algorithm>

#include "toolkit/keys.h"

namespace dorano {
namespace {

constexpr uint8_t kMarkerUp = 30;    // ▲
constexpr uint8_t kMarkerDown = 31;  // ▼
constexpr Colour kMarkerColour = Colour::LightGreen;
constexpr int kEntryColumn = 3;

void PutMarker(Console& console, int row, bool shown, uint8_t marker) {
  console.MoveCursor(1, row);
  console.PutChar(shown ? marker : ' ');
}

// A blank, the card's entry text and a blank at the cursor: white on brown
// when selected, in the base colours otherwise.
void PutListEntry(Console& console, const Card& card, bool selected) {
  if (selected) {
    console.SetTextColour(Colour::White);
    console.SetBackColour(Colour::Brown);
  } else {
    RestoreColour(console);
  }
  console.PutChar(' ');
  console.PutText(ListEntryText(card));
  console.PutChar(' ');
}

}  // namespace

void KeepSelectionInView(AppState& state, int32_t count) {
  int32_t& current = state.currentRecord;
  int32_t& top = state.topRecord;
  int32_t& bottom = state.bottomRecord;
  if (current < 1) current = 1;
  if (current > count) current = count;
  if (top < 1) top = 1;
  bottom = std::min(top + kListWindowPageStep, count);
  if (current < top) {
    top = current;
    bottom = std::min(current + kListWindowPageStep, count);
  }
  if (current > bottom) {
    bottom = current;
    top = current - kListWindowPageStep;
  }
}

bool MoveSelection(AppState& state, KeyCode pressed, int32_t count) {
  int32_t& current = state.currentRecord;
  switch (pressed) {
    case key::kUp: current = std::max(current - 1, 1); return true;
    case key::kDown: current = std::min(current + 1, count); return true;
    case key::kPgUp:
      current = current != state.topRecord ? state.topRecord : std::max(current - kListWindowPageStep, 1);
      return true;
    case key::kPgDn:
      current = current != state.bottomRecord ? state.bottomRecord : std::min(current + kListWindowPageStep, count);
      return true;
    default: return false;
  }
}

std::string ListEntryText(const Card& card) {
  std::string text = card.surname.str() + " " + card.firstName.str();
  if (text.size() > kListEntryLength) {
    text.resize(kListEntryLength - 3);
    text += "...";
  }
  text.resize(kListEntryLength, ' ');
  return text;
}

void DrawListWindow(App& app, int32_t count, const std::function<int32_t(int32_t line)>& recordOfLine) {
  Console& console = app.console;
  AppState& state = app.state;
  console.SetTextColour(kMarkerColour);
  PutMarker(console, 1, state.topRecord > 1, kMarkerUp);
  PutMarker(console, kListWindowRows, count > state.bottomRecord, kMarkerDown);
  if (count == 0) return;
  Card card;
  for (int32_t line = state.topRecord; line <= state.bottomRecord; ++line) {
    state.cardFile.Read(recordOfLine(line), card);
    console.MoveCursor(kEntryColumn, line - state.topRecord + 1);
    PutListEntry(console, card, line == state.currentRecord);
  }
  RestoreColour(console);
}

}  // namespace dorano
