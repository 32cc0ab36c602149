/*
 * Draws a one-row message box, setting its colours before the frame and restoring the base colours
 * for whatever is drawn next.
 */
#include "backdrop/working_box.h"

#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace dorano::literals;

void ShowWorking(Console& console) {
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Magenta);
  DrawFrame(console, 29, 7, 52, 9, "");
  console.MoveCursor(3, 1);
  console.PutText("Pracuji..."_cp);
  RestoreColour(console);
}

}  // namespace dorano
