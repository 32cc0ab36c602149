/*
 * Paints 14 cells and steps back 13, leaving eight blanks before ".krt" for typing.
 */
#include "shell/file_name_field.h"

namespace dorano {

void DrawFileNameField(Console& console) {
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Green);
  console.PutText("         .krt ");
  console.MoveCursor(console.CursorX() - 13, console.CursorY());
}

}  // namespace dorano
