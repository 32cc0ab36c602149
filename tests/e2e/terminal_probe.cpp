// A small program for the terminal's end-to-end test: a framed box in white on
// blue above a hint bar, showing the code of every key read, until "q".
#include <clocale>
#include <cstdio>

#include "platform/curses_terminal.h"
#include "text/cp852.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

using namespace dorano;
using namespace dorano::literals;

namespace {

void ShowKeys(Console& console) {
  ShowHintBar(console, " q¤ konec"_cp);
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Blue);
  DrawFrame(console, 10, 5, 70, 15, "Zkouška kláves"_cp);
  int count = 0;
  KeyCode code = 0;
  while (true) {
    console.MoveCursor(2, 2);
    console.PutText("kláves: "_cp);
    console.PutNumber(count);
    console.PutText("  kód: "_cp);
    console.PutNumber(code);
    console.PutText("     ");
    code = ReadKey(console);
    if (code == 'q') return;
    ++count;
  }
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  try {
    CursesTerminal terminal;
    Console console(terminal);
    ShowKeys(console);
  } catch (const SignalTermination& ended) {
    return ended.exitCode();
  } catch (const TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "%s\n", unavailable.what());
    return 1;
  }
  return 0;
}
