// The control strings of the terminal the program runs on, read once from its
// terminfo entry: how it moves the cursor, sets colours and erases, and how it
// behaves at its right margin. The screen painter builds every byte it sends
// from these, so it works on any terminal that ncurses knows.
#pragma once

#include <string>

namespace dorano {

struct TerminalControls {
  // Strings that take parameters, in terminfo's notation (see FillIn); empty
  // where the terminal has none.
  std::string cursorAddress;    // cup: row, column
  std::string columnAddress;    // hpa
  std::string rowAddress;       // vpa
  std::string cursorRightBy;    // cuf
  std::string cursorLeftBy;     // cub
  std::string cursorDownBy;     // cud
  std::string cursorUpBy;       // cuu
  std::string eraseCharacters;  // ech
  std::string foreground;       // setaf, ANSI colour numbers
  std::string background;       // setab
  // Plain strings; empty where the terminal has none.
  std::string cursorHome;       // home
  std::string carriageReturn;   // cr
  std::string cursorDown;       // cud1
  std::string cursorRight;      // cuf1
  std::string cursorLeft;       // cub1
  std::string cursorUp;         // cuu1
  std::string eraseToLineEnd;   // el
  std::string attributesOff;    // sgr0
  std::string defaultColours;   // op
  std::string bold;             // bold
  std::string hideCursor;       // civis
  std::string showCursor;       // cnorm
  bool autoMargins = false;     // am: a glyph in the last column moves the cursor on to the next row
  bool lateWrap = false;        // xenl: ... only when the next glyph comes
  bool erasesInColour = false;  // bce: erased cells take the current background
};

// The controls of the terminal that newterm or setupterm set up last.
TerminalControls ReadTerminalControls();

// A string that takes parameters with them filled in; empty when the string
// is. Padding ($<...>) is dropped: it was for terminals on slow serial lines.
std::string FillIn(const std::string& format, int first, int second = 0);

}  // namespace dorano
