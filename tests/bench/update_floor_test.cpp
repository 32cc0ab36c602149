// The floor that the byte figures are divided by: it counts the cells that
// change and the least a plain encoding needs to reach them, so a floor that
// counts an unchanged cell, or misses a cheaper move, skews every ratio.
#include "support/update_floor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dorano::bench {
namespace {

TEST(UpdateFloor, CountsTheChangedCellsAndTheShortestWayToThem) {
  struct Case {
    std::string_view what;
    std::string_view before;  // the bytes that made the screen shown
    std::string_view change;  // the bytes that make the next screen
    std::size_t floor;
  } cases[] = {
      {"nothing changed", "", "", 0},
      {"a blank over a blank", "", "\x1b[H ", 0},
      {"a blank that changes only its foreground", "\x1b[44m \x1b[H", "\x1b[31;44m ", 0},
      {"one glyph at the cursor", "", "x", 1},
      {"a three-byte glyph", "", "░", 3},
      {"one changed glyph among unchanged ones", "hello\x1b[H", "\x1b[1;3HL", 3},  // "he" rewritten, then "L"
      {"far away: CUP", "", "\x1b[10;20Hx", 9},
      {"along the row: HPA or CUF", "", "\x1b[1;50Hx", 6},
      {"a one-cell gap is rewritten", "", "x\x1b[Cy", 3},
      {"the next row's start: CR LF", "", "\x1b[1;5Hab\r\ncd", 10},
      {"the next row by the wrap", "", "\x1b[1;80Hab", 7},
      {"both colours from the defaults", "", "\x1b[97;44mx", 9},
      {"only the colour that changes", "\x1b[97;44m", "\x1b[43mx", 6},
      {"bold off", "\x1b[1;37m", "\x1b[22mx", 6},
      {"back to the defaults by a reset", "\x1b[97;44m", "\x1b[mx", 4},
      {"a row of blanks erased to its end", "", "\x1b[44m\x1b[K", 8},
      {"a run of blanks erased", "xxxxxxxxxx\x1b[H", "\x1b[44m\x1b[10X", 10},
  };
  for (const Case& c : cases) {
    TerminalGrid from;
    from.Feed(c.before);
    TerminalGrid to = from;
    to.Feed(c.change);
    EXPECT_EQ(UpdateFloorBytes(from, to), c.floor) << c.what;
  }
}

TEST(UpdateFloor, AFreshScreenIsClearedInItsCommonestBackground) {
  struct Case {
    std::string_view what;
    std::string_view screen;
    std::size_t floor;
  } cases[] = {
      {"blank in the defaults: ESC[H ESC[2J", "", 7},
      {"blank in blue: the colour, then the clear", "\x1b[44m\x1b[2J", 12},
      {"text on blue", "\x1b[44m\x1b[2J\x1b[97mHi", 19},
      {"one blue row on the default background", "\x1b[44m\x1b[K", 15},
  };
  for (const Case& c : cases) {
    TerminalGrid grid;
    grid.Feed(c.screen);
    EXPECT_EQ(FreshScreenFloorBytes(grid), c.floor) << c.what;
  }
}

}  // namespace
}  // namespace dorano::bench
