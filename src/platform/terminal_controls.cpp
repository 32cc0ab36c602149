/*
 * Copies the capabilities of the current terminfo entry into plain strings and flags, so that
 * later use needs no further look-ups by name. Padding is removed at two moments: from plain
 * strings as they are read, and from parameterised ones only after FillIn has put the numbers in.
 */
#include "platform/terminal_controls.h"

#include <curses.h>
#include <term.h>

#include <string_view>

namespace dorano {
namespace {

// Drops each "$<...>" and keeps the rest: "ab$<5>c" becomes "abc". A "$<" that is never closed is
// kept as ordinary text.
std::string WithoutPadding(std::string_view text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.substr(at, 2) == "$<" ? text.find('>', at) : std::string_view::npos;
    if (end != std::string_view::npos) {
      at = end + 1;
    } else {
      kept += text[at++];
    }
  }
  return kept;
}

std::string StringOf(const char* name) {
  const char* value = tigetstr(name);
  // Not a string capability, or absent.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// tigetflag gives -1 for a name that is not a flag and 0 for an absent one, so only a positive
// result counts.
bool FlagOf(const char* name) { return tigetflag(name) > 0; }

}  // namespace

TerminalControls ReadTerminalControls() {
  TerminalControls c;
  c.cursorAddress = StringOf("cup");
  c.columnAddress = StringOf("hpa");
  c.rowAddress = StringOf("vpa");
  c.cursorRightBy = StringOf("cuf");
  c.cursorLeftBy = StringOf("cub");
  c.cursorDownBy = StringOf("cud");
  c.cursorUpBy = StringOf("cuu");
  c.eraseCharacters = StringOf("ech");
  c.foreground = StringOf("setaf");
  c.background = StringOf("setab");
  c.cursorHome = WithoutPadding(StringOf("home"));
  c.carriageReturn = WithoutPadding(StringOf("cr"));
  c.cursorDown = WithoutPadding(StringOf("cud1"));
  c.cursorRight = WithoutPadding(StringOf("cuf1"));
  c.cursorLeft = WithoutPadding(StringOf("cub1"));
  c.cursorUp = WithoutPadding(StringOf("cuu1"));
  c.eraseToLineEnd = WithoutPadding(StringOf("el"));
  c.attributesOff = WithoutPadding(StringOf("sgr0"));
  c.defaultColours = WithoutPadding(StringOf("op"));
  c.bold = WithoutPadding(StringOf("bold"));
  c.hideCursor = WithoutPadding(StringOf("civis"));
  c.showCursor = WithoutPadding(StringOf("cnorm"));
  c.autoMargins = FlagOf("am");
  c.lateWrap = FlagOf("xenl");
  c.erasesInColour = FlagOf("bce");
  return c;
}

std::string FillIn(const std::string& format, int first, int second) {
  if (format.empty()) return {};
  // The result lies in a buffer that curses reuses, so it is copied out at once; a failed
  // expansion gives an empty string, like an absent capability.
  const char* filled = tiparm(format.c_str(), first, second);
  return filled != nullptr ? WithoutPadding(filled) : std::string();
}

}  // namespace dorano
