// A card file that another program shrinks while the card list shows it: the
// read past its new end reloads the list, which goes on with the cards the
// file still holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "browser/browse_cards.h"
#include "browser/browser_fixture.h"
#include "store/card_file_operations.h"

namespace dorano {
namespace {

using test::KeyText;
using test::NumberedCards;
using test::RowText;

// A recording terminal that lets the test act from outside just before the
// program reads a chosen key byte (1-based).
class OutsideTerminal : public test::RecordingTerminal {
 public:
  uint8_t ReadRawKey() override {
    if (screensAtKeys.size() + 1 == atRead && outside) outside();
    return RecordingTerminal::ReadRawKey();
  }
  std::size_t atRead = 0;
  std::function<void()> outside;
};

class ChangedFileTest : public test::BrowserTest {
 protected:
  ChangedFileTest() {
    shell.SetTextColour(Colour::White);
    shell.SetBackColour(Colour::Blue);
    SaveColour(shell);
  }
  void BrowseOutside(const std::string& name) {
    own.file.name.Assign(Cp852FromUtf8(name));
    BrowseCards(own);
  }
  OutsideTerminal outsideTerminal;
  Console shell{outsideTerminal};
  App own{shell, fs, calendar, ""};
};

TEST_F(ChangedFileTest, AFileShrunkUnderTheListIsReloaded) {
  struct Case {
    const char* what;
    KeyCode command;  // the key that meets the shorter file
    int keptCards;
    std::string tail;  // what is left of a cut record
  } cases[] = {
      {"the card view", key::kEnter, 2, ""},
      {"the card view, the file cut inside a record", key::kEnter, 2, std::string(100, 'x')},
      {"the form of an edit", key::kF3, 3, ""},
      {"the copy to the clipboard", key::kCtrlC, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards("adresy.krt", NumberedCards(5));
    const std::string kept = dir.Read("adresy.krt").substr(0, static_cast<std::size_t>(c.keptCards) * kCardSize);
    outsideTerminal.screensAtKeys.clear();
    outsideTerminal.atKeys.clear();
    // Down to the fifth card; before the command's key is read, another
    // program cuts the file.
    for (int down = 0; down < 4; ++down) outsideTerminal.Press(key::kDown);
    outsideTerminal.atRead = 9;
    outsideTerminal.outside = [&] {
      ASSERT_EQ(::truncate("adresy.krt", static_cast<off_t>(kept.size() + c.tail.size())), 0);
      if (!c.tail.empty()) dir.Write("adresy.krt", kept + c.tail);
    };
    outsideTerminal.Press(c.command).Press(key::kEsc);
    BrowseOutside("adresy.krt");
    ASSERT_TRUE(outsideTerminal.scriptDone());

    // The Esc was read by the list, reloaded with the cards left and the
    // selection on the last of them.
    const CellGrid& reloaded = outsideTerminal.atKeys.back();
    EXPECT_EQ(own.file.window.current, c.keptCards);
    for (int row = 1; row <= 5; ++row) {
      const std::string shown = RowText(reloaded, row + 1, 5, 46);
      const std::string expected =
          row <= c.keptCards ? KeyText(NumberedCards(5)[static_cast<std::size_t>(row - 1)]) : std::string();
      EXPECT_EQ(shown.substr(0, expected.size()), expected) << "row " << row;
      if (expected.empty()) {
        EXPECT_EQ(shown, std::string(42, ' ')) << "row " << row;
      }
    }
    EXPECT_NE(RowText(reloaded, 1, 1, 48).find(" Seznam položek: adresy.krt "), std::string::npos);
    EXPECT_EQ(dir.Read("adresy.krt"), kept + c.tail);
    EXPECT_FALSE(own.clipboard.has_value());
  }
}

TEST_F(ChangedFileTest, ACardCutOffWhileItsFormOrQuestionIsOpenIsLeftAlone) {
  struct Case {
    const char* what;
    KeyCode command;
    KeyCode confirmation;  // the key read after another program cut the file
  } cases[] = {
      {"the edit form saved", key::kF3, key::kF2},
      {"the deletion confirmed", key::kF4, 'a'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards("adresy.krt", NumberedCards(5));
    const std::string kept = dir.Read("adresy.krt").substr(0, 2 * kCardSize);
    outsideTerminal.screensAtKeys.clear();
    outsideTerminal.atKeys.clear();
    // The fifth card's form or question opens; before it is confirmed, the
    // file is cut to two cards.
    for (int down = 0; down < 4; ++down) outsideTerminal.Press(key::kDown);
    outsideTerminal.atRead = 11;
    outsideTerminal.outside = [&] { ASSERT_EQ(::truncate("adresy.krt", static_cast<off_t>(kept.size())), 0); };
    outsideTerminal.Press(c.command).Press(c.confirmation).Press(key::kEsc);
    BrowseOutside("adresy.krt");
    ASSERT_TRUE(outsideTerminal.scriptDone());

    // Nothing took the vanished card's place, and the list came back with
    // what the file holds.
    EXPECT_EQ(dir.Read("adresy.krt"), kept);
    EXPECT_EQ(own.file.window.current, 2);
    const CellGrid& reloaded = outsideTerminal.atKeys.back();
    EXPECT_EQ(RowText(reloaded, 3, 5, 46).substr(0, KeyText(NumberedCards(5)[1]).size()), KeyText(NumberedCards(5)[1]));
    EXPECT_EQ(RowText(reloaded, 4, 5, 46), std::string(42, ' '));
  }
}

// Another program (a sync tool, a copy from a second machine) writes other
// cards of the same size into the file in place while the list shows it: a
// deletion or an edit confirmed afterwards would hit a card the user never
// saw. It changes nothing; a box says why, and the list shows the file anew.
TEST_F(ChangedFileTest, ACardRewrittenInPlaceUnderTheListIsNeitherDeletedNorReplaced) {
  std::vector<Card> ours, theirs;
  for (const char* first : {"0", "1", "2", "3", "4"}) {
    ours.push_back(test::NamedCard("Novák", first));
    theirs.push_back(test::NamedCard("Svoboda", first));
  }
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after the first card is selected
    std::size_t atRead;         // the key byte read just after the rewrite
    bool keepTimes;             // the rewrite keeps size and modification time (cp -p)
  } cases[] = {
      {"F4 pressed after the rewrite", {key::kF4, 'a'}, 1, false},
      {"the deletion confirmed after the rewrite", {key::kF4, 'a'}, 3, false},
      {"the rewrite keeps the modification time", {key::kF4, 'a'}, 1, true},
      {"the edit form saved after the rewrite", {key::kF3, key::kF2}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards("adresy.krt", ours);
    WriteCards("jine.krt", theirs);
    const std::string theirBytes = dir.Read("jine.krt");
    outsideTerminal.screensAtKeys.clear();
    outsideTerminal.atKeys.clear();
    outsideTerminal.atRead = c.atRead;
    outsideTerminal.outside = [&] {
      struct stat before {};
      ASSERT_EQ(::stat("adresy.krt", &before), 0);
      dir.Write("adresy.krt", theirBytes);
      if (c.keepTimes) {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, "adresy.krt", times, 0), 0);
      }
    };
    for (const KeyCode pressed : c.keys) outsideTerminal.Press(pressed);
    // A key for the box, then Esc for the list.
    outsideTerminal.Press('x').Press(key::kEsc);
    BrowseOutside("adresy.krt");
    ASSERT_TRUE(outsideTerminal.scriptDone());

    EXPECT_TRUE(dir.Read("adresy.krt") == theirBytes) << "a card of the rewritten file was deleted or replaced";
    const CellGrid& box = outsideTerminal.atKeys.at(outsideTerminal.atKeys.size() - 2);
    EXPECT_NE(test::DumpScreen(box).find("Soubor mezitím změnil jiný program."), std::string::npos);
    const CellGrid& reloaded = outsideTerminal.atKeys.back();
    for (int row = 1; row <= 5; ++row) {
      const std::string expected = KeyText(theirs[static_cast<std::size_t>(row - 1)]);
      EXPECT_EQ(RowText(reloaded, row + 1, 5, 46).substr(0, expected.size()), expected) << "row " << row;
    }
    EXPECT_EQ(own.file.window.current, 1);
  }
}

}  // namespace
}  // namespace dorano
