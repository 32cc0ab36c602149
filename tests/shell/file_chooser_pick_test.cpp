// The chooser's highlight: before anything is typed, Up and Down move it over
// the listed names and Enter opens the highlighted file; the first typed
// character takes it away and the name is typed as without it.
#include <gtest/gtest.h>

#include "shell/dialog_fixture.h"
#include "shell/file_chooser.h"

namespace dorano {
namespace {

using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

using FileChooserPickTest = test::DialogFixture;

// The slot of the n-th listed name (0-based) on the screen: row and first
// column, inside the frame that starts at column 2, row 2.
struct Slot {
  int row, column;
};
Slot SlotOf(int n) {
  constexpr int kColumns[] = {1, 20, 40, 60};
  return {2 + n / 4, 1 + kColumns[n % 4]};
}
std::string SlotColours(const CellGrid& grid, int n) {
  const Slot slot = SlotOf(n);
  return RowForegrounds(grid, slot.row, slot.column, slot.column + 11) + "/" +
         RowBackgrounds(grid, slot.row, slot.column, slot.column + 11);
}
const std::string kPlain = std::string(12, 'E') + "/" + std::string(12, '1');
const std::string kHighlighted = std::string(12, 'F') + "/" + std::string(12, '6');

TEST_F(FileChooserPickTest, ArrowsMoveOverTheNamesAndEnterOpensOne) {
  // Listed in byte order: .skrytý.krt B.KRT adresy.krt dlouhé_jméno_souboru.krt
  // složka.krt; the long name cannot be a card file's name and is passed over.
  for (const char* name : {"B.KRT", "adresy.krt", "dlouhé_jméno_souboru.krt", ".skrytý.krt", "složka.krt"})
    dir.Write(name, "");
  const KeyCode up = key::kUp, down = key::kDown;
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    const char* opened;
  } cases[] = {
      {"Down highlights the first name", {down}, ".skrytý.krt"},
      {"Up does too", {up}, ".skrytý.krt"},
      {"Down twice", {down, down}, "B.KRT"},
      {"Up on the first stays", {down, up, up}, ".skrytý.krt"},
      {"past the long name", {down, down, down, down}, "složka.krt"},
      {"Down on the last stays", {down, down, down, down, down, down}, "složka.krt"},
      {"and back", {down, down, down, down, up}, "adresy.krt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    terminal.atKeys.clear();
    for (const KeyCode k : c.keys) terminal.Press(k);
    terminal.Press(key::kEnter);
    ASSERT_TRUE(AskCardFileName(app));
    ASSERT_TRUE(terminal.scriptDone());
    EXPECT_EQ(Utf8FromCp852(app.file.name.view()), c.opened);
    EXPECT_EQ(console.currentAttr, console.savedAttr);
  }
  // The last case's screens: nothing highlighted at first, then one name at a
  // time, the field left as it was.
  const std::vector<CellGrid>& at = terminal.atKeys;
  for (int n = 0; n < 5; ++n) EXPECT_EQ(SlotColours(at[0], n), kPlain) << n;
  EXPECT_EQ(SlotColours(at[1], 0), kHighlighted);
  EXPECT_EQ(SlotColours(at[2], 0), kPlain);
  EXPECT_EQ(SlotColours(at[2], 1), kHighlighted);
  EXPECT_EQ(SlotColours(at[4], 3), kPlain);  // the long name
  EXPECT_EQ(SlotColours(at[4], 4), kHighlighted);
  EXPECT_EQ(SlotColours(at[5], 2), kHighlighted);
  EXPECT_EQ(SlotColours(at[5], 4), kPlain);
  EXPECT_EQ(RowText(at[5], 2, 41, 52), "  adresy.krt");
  EXPECT_EQ(RowText(at[5], 23, 36, 49), "         .krt ");
  EXPECT_EQ(at[5].cursorColumn, 37);
  EXPECT_EQ(at[5].cursorRow, 23);
}

TEST_F(FileChooserPickTest, OneFile) {
  dir.Write("adresy.krt", "");
  terminal.Press(key::kUp).Press(key::kDown).Press(key::kEnter);
  ASSERT_TRUE(AskCardFileName(app));
  EXPECT_EQ(app.file.name.view(), "adresy.krt");
  EXPECT_EQ(SlotColours(terminal.atKeys[2], 0), kHighlighted);
}

TEST_F(FileChooserPickTest, NoFilesLeaveTheArrowsWithoutEffect) {
  terminal.Press(key::kDown).Press(key::kUp).Type("ab").Press(key::kEnter);
  ASSERT_TRUE(AskCardFileName(app));
  EXPECT_EQ(terminal.atKeys[2].cells, terminal.atKeys[0].cells);
  EXPECT_EQ(app.file.name.view(), "ab.krt");
}

TEST_F(FileChooserPickTest, TheFirstTypedCharacterEndsTheHighlight) {
  for (const char* name : {"adresy.krt", "firma.krt"}) dir.Write(name, "");
  struct Case {
    const char* what;
    std::function<void(test::ScriptedTerminal&)> keys;
    bool chosen;
    const char* opened;
  } cases[] = {
      {"a letter is typed into the field", [](auto& t) { t.Press(key::kDown).Type("xy").Press(key::kEnter); }, true,
       "xy.krt"},
      {"arrows after it do nothing",
       [](auto& t) { t.Press(key::kDown).Type("x").Press(key::kDown).Press(key::kEnter); }, true, "x.krt"},
      {"Backspace ends it, and Enter on the empty field asks again",
       [](auto& t) {
         t.Press(key::kDown).Press(key::kBackspace).Press(key::kEnter).Press(key::kDown).Press(key::kEnter);
       },
       true, "adresy.krt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    terminal.atKeys.clear();
    c.keys(terminal);
    EXPECT_EQ(AskCardFileName(app), c.chosen);
    ASSERT_TRUE(terminal.scriptDone());
    EXPECT_EQ(app.file.name.view(), c.opened);
    // After the first typed key no name is highlighted.
    EXPECT_EQ(SlotColours(terminal.atKeys.at(2), 0), kPlain);
    EXPECT_EQ(SlotColours(terminal.atKeys.at(2), 1), kPlain);
  }
  // Esc leaves as before, the highlight taken away.
  test::ResetState(app);
  terminal.Press(key::kDown).Press(key::kDown).Press(key::kEsc);
  EXPECT_FALSE(AskCardFileName(app));
  EXPECT_TRUE(app.file.name.empty());
  EXPECT_EQ(SlotColours(console.grid(), 1), kPlain);
}

}  // namespace
}  // namespace dorano
