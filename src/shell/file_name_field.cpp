#include "shell/file_name_field.h"

namespace dorano {

void DrawFileNameField(Console& console) {
  console.SetTextColour(14);
  console.SetBackColour(2);
  console.PutText("         .krt ");
  console.MoveCursor(console.CursorX() - 13, console.CursorY());
}

}  // namespace dorano
