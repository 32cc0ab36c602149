/*
 * Scrolls and draws a list whose shown range follows its selection. A key handler changes current
 * alone, KeepSelectionInView then fits top and bottom around it, and DrawListWindow paints that
 * range. Drawn before the fit, the rows might not include the selection.
 */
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

// The order of the clamps brings an empty list to 0: current goes to 1, then to 0, and as it now
// lies above top, top and bottom follow it to 0.
void KeepSelectionInView(ListWindow& window, int32_t count) {
  int32_t& current = window.current;
  int32_t& top = window.top;
  int32_t& bottom = window.bottom;
  if (current < 1) current = 1;
  if (current > count) current = count;
  if (top < 1) top = 1;
  bottom = std::min(top + kListWindowPageStep, count);
  if (current < top) {
    top = current;
    bottom = std::min(current + kListWindowPageStep, count);
  }
  // With 30 cards, top 1 and current 25, bottom was 21; it becomes 25 and top 5.
  if (current > bottom) {
    bottom = current;
    top = current - kListWindowPageStep;
  }
}

bool MoveSelection(ListWindow& window, KeyCode pressed, int32_t count) {
  int32_t& current = window.current;
  switch (pressed) {
    case key::kUp: current = std::max(current - 1, 1); return true;
    case key::kDown: current = std::min(current + 1, count); return true;
    case key::kPgUp:
      current = current != window.top ? window.top : std::max(current - kListWindowPageStep, 1);
      return true;
    // With 50 cards and rows 1 to 21 shown, PgDn from 5 goes to 21 and the next one to 41; the fit
    // then shows 21 to 41, so one row stays in sight.
    case key::kPgDn:
      current = current != window.bottom ? window.bottom : std::min(current + kListWindowPageStep, count);
      return true;
    default: return false;
  }
}

bool MoveToListEnd(ListWindow& window, KeyCode pressed, int32_t count) {
  switch (pressed) {
    case key::kHome:
    case key::kCtrlHome: window.current = std::min(1, count); return true;
    case key::kEnd:
    case key::kCtrlEnd: window.current = count; return true;
    default: return false;
  }
}

std::string ListEntryText(const Card& card) {
  std::string text = card.surname.str() + " " + card.firstName.str();
  // A 45-character text is cut to 38 and gets three dots, 41 in all, so the padding below leaves
  // it alone.
  if (text.size() > kListEntryLength) {
    text.resize(kListEntryLength - 3);
    text += "...";
  }
  text.resize(kListEntryLength, ' ');
  return text;
}

void DrawListWindow(Console& console, OpenCardFile& file, int32_t count,
                    const std::function<int32_t(int32_t line)>& recordOfLine) {
  const ListWindow& window = file.window;
  console.SetTextColour(kMarkerColour);
  PutMarker(console, 1, window.top > 1, kMarkerUp);
  PutMarker(console, kListWindowRows, count > window.bottom, kMarkerDown);
  // The markers are already drawn as blanks here, so none stays from a longer list.
  if (count == 0) return;
  Card card;
  for (int32_t line = window.top; line <= window.bottom; ++line) {
    file.cards.Read(recordOfLine(line), card);
    console.MoveCursor(kEntryColumn, line - window.top + 1);
    PutListEntry(console, card, line == window.current);
  }
  RestoreColour(console);
}

}  // namespace dorano
