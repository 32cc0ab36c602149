#include "toolkit/line_input.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::RowText;

class LineInputTest : public testing::Test {
 protected:
  LineInputTest() { console.SetWindow(10, 5, 60, 10); }
  test::ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(LineInputTest, InputLineKeepsAtMostTheLimit) {
  terminal.Type("abcdefghi").Press(key::kEnter);
  EXPECT_EQ(InputLine(console, 8), "abcdefgh");
  EXPECT_EQ(RowText(console.grid(), 5, 10, 19), "abcdefgh  ");
}

// The first backspace meets an empty line and must change nothing. After abc and another backspace
// the third cell is blank again and the cursor stands in window column 3.
TEST_F(LineInputTest, BackspaceBlanksTheLastCharacter) {
  terminal.Press(key::kBackspace).Type("abc").Press(key::kBackspace).Press(key::kEnter);
  EXPECT_EQ(InputLine(console, 8), "ab");
  EXPECT_EQ(RowText(console.grid(), 5, 10, 13), "ab  ");
  EXPECT_EQ(console.CursorX(), 3);
}

// The five leading keys may neither end the input nor leave a mark. Byte 255 does count as a
// character: it comes back as a blank between a and b.
TEST_F(LineInputTest, IgnoredKeysAndByte255) {
  for (KeyCode k : {key::kF1, key::kUp, KeyCode{9}, KeyCode{1}, key::kPgDn}) terminal.Press(k);
  terminal.Type("a").Press(255).Type("b").Press(key::kEnter);
  EXPECT_EQ(InputLine(console, 8), "a b");
  EXPECT_EQ(RowText(console.grid(), 5, 10, 13), "a b ");
}

// Esc drops the typed text from the result but does not wipe it from the screen.
TEST_F(LineInputTest, EscGivesNoText) {
  terminal.Type("abc").Press(key::kEsc);
  EXPECT_EQ(InputLine(console, 8), std::nullopt);
  EXPECT_EQ(RowText(console.grid(), 5, 10, 13), "abc ");
}

// The 20 letters are cut to 14, ending in n. Backspace removes that n, X takes its place, and Y
// finds the line full and is dropped.
TEST_F(LineInputTest, EditLineCutsShowsAndEndsWithTheTextOrNothing) {
  terminal.Press(key::kBackspace).Type("XY").Press(key::kEnter);
  EXPECT_EQ(EditLine(console, "abcdefghijklmnopqrst", 14), "abcdefghijklmX");
  EXPECT_EQ(RowText(console.grid(), 5, 10, 25), "abcdefghijklmX  ");

  terminal.Press(key::kBackspace).Press(key::kEsc);
  EXPECT_EQ(EditLine(console, "abcdefghijklmX", 14), std::nullopt);
}

TEST_F(LineInputTest, AskYesNoAnswers) {
  struct Case {
    KeyCode answer;
    bool yes;
  } cases[] = {{'a', true}, {'A', true}, {'n', false}, {'N', false}, {key::kEsc, false}};
  for (const Case& c : cases) {
    // y, Enter and F1 are no answers and must be skipped; an empty script afterwards shows that
    // nothing stays queued for the next case.
    terminal.Type("y").Press(key::kEnter).Press(key::kF1).Press(c.answer);
    EXPECT_EQ(AskYesNo(console), c.yes) << c.answer;
    EXPECT_TRUE(terminal.scriptDone());
  }
}

TEST_F(LineInputTest, PauseOrKey) {
  PauseOrKey(console, 0);
  PauseOrKey(console, -5);
  EXPECT_EQ(terminal.now(), 0u);

  PauseOrKey(console, 2000);
  EXPECT_EQ(terminal.now(), 2000u);

  // The clock stands at 2000, so this pause could last until 4000; the key at 2300 ends it early.
  terminal.PressAt(2300, key::kF1).PressAt(2300, 'x');
  PauseOrKey(console, 2000);
  EXPECT_EQ(terminal.now(), 2300u);
  EXPECT_EQ(ReadKey(console), 'x');  // the F1 was consumed whole
}

TEST_F(LineInputTest, WaitAnyKeyPromptAndDots) {
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Red);
  const uint8_t before = console.currentAttr;
  terminal.PressAt(1200, 'k');
  WaitAnyKey(console);
  // Noticed at once, in the half second that ends with the third dot: the dot
  // is written then and there.
  EXPECT_EQ(terminal.now(), 1200u);
  EXPECT_EQ(RowText(console.grid(), 6, 10, 47), "   Pokračujte libovolnou klávesou ... ");
  EXPECT_EQ(test::RowForegrounds(console.grid(), 6, 10, 13), "EEFF");
  EXPECT_EQ(console.currentAttr, before);
  EXPECT_TRUE(console.cursorVisible());
}

TEST_F(LineInputTest, WaitAnyKeyConsumption) {
  struct Case {
    const char* what;
    uint64_t pressedAt;
    uint64_t endsAt;
    std::size_t keysLeft;  // of the two keys pressed together
  } cases[] = {
      // In the half second that ends with the erase: that one key only.
      {"after the erase", 1700, 1700, 1},
      // In one that ends with a dot: that key and the one already waiting.
      {"after a dot", 300, 300, 0},
  };
  for (const Case& c : cases) {
    test::ScriptedTerminal t;
    Console con{t};
    t.PressAt(c.pressedAt, 'a').PressAt(c.pressedAt, 'b');
    WaitAnyKey(con);
    EXPECT_EQ(t.now(), c.endsAt) << c.what;
    EXPECT_EQ(t.keysLeft(), c.keysLeft) << c.what;
  }
  // A function key is one key, also when noticed after a dot.
  test::ScriptedTerminal t;
  Console con{t};
  t.PressAt(100, key::kF1).PressAt(100, 'z');
  WaitAnyKey(con);
  EXPECT_EQ(t.keysLeft(), 0u);
  // The dots vanish at 2 s and come back.
  test::ScriptedTerminal late;
  Console lateConsole{late};
  lateConsole.SetWindow(1, 1, 80, 24);
  late.PressAt(2400, 'q');
  WaitAnyKey(lateConsole);
  EXPECT_EQ(late.now(), 2400u);
  EXPECT_EQ(RowText(lateConsole.grid(), 2, 35, 37), ".  ");
}

}  // namespace
}  // namespace dorano
