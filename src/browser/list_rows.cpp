/*
 * Paints the visible slice of the card list into the current window: the scroll markers in column
 * 1, then one row per card from topRecord to bottomRecord. That range must already fit count, as
 * FitListWindow leaves it, because each record in it is read from the card file.
 */
#include "browser/list_rows.h"

#include "browser/list_window.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

constexpr uint8_t kUpMarker = 30;    // ▲
constexpr uint8_t kDownMarker = 31;  // ▼
constexpr int kMarkerColour = 10;
constexpr int kRowColumn = 3;

void PutMarker(Console& console, int row, bool shown, uint8_t marker) {
  console.MoveCursor(1, row);
  console.PutChar(shown ? marker : ' ');
}

}  // namespace

std::string ListRowText(const Card& card) {
  std::string text = CardKey(card);
  if (text.size() > kListTextWidth) {
    text.resize(kListTextWidth);
    text.replace(kListTextWidth - 3, 3, "...");
  }
  text.resize(kListTextWidth, ' ');
  return text;
}

void DrawListRows(App& app, int32_t count) {
  Console& console = app.console;
  AppState& state = app.state;
  console.SetTextColour(kMarkerColour);
  PutMarker(console, 1, state.topRecord > 1, kUpMarker);
  PutMarker(console, kListRows, count > state.bottomRecord, kDownMarker);
  // The markers come before this return, so an emptied list still has them rewritten.
  if (count == 0) return;
  Card card;
  for (int32_t i = state.topRecord; i <= state.bottomRecord; ++i) {
    state.cardFile.Read(i - 1, card);
    RestoreColour(console);
    if (i == state.currentRecord) {
      console.SetTextColour(15);
      console.SetBackColour(14);
    }
    // Window rows count from 1: with topRecord 5, card 7 goes to row 3.
    console.MoveCursor(kRowColumn, i - state.topRecord + 1);
    console.PutChar(' ');
    console.PutText(ListRowText(card));
    console.PutChar(' ');
  }
  RestoreColour(console);
}

}  // namespace dorano
