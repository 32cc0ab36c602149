/*
 * Checks a dumped screen against a stored text file and reports a mismatch as a non-fatal test
 * failure. ExpectGoldenScreen either overwrites the file and returns without comparing, or
 * compares the two texts whole; only when they differ does Diff split them into lines and label
 * and mark the unequal ones.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/screen_dump.h"
#include "text/cp852.h"

namespace dorano::test {
namespace {

// This file stands in tests/support, so its folder's parent is tests/.
std::filesystem::path GoldenPath(const std::string& folder, const std::string& name) {
  // Built from the source path, so the golden files are read and rewritten in the source tree.
  return std::filesystem::path(__FILE__).parent_path().parent_path() / folder / name;
}

bool UpdateRequested() {
  const char* update = std::getenv("DORANO_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of '^' under the characters (not bytes) where the two lines differ.
std::string DifferenceMarks(const std::string& expected, const std::string& actual) {
  // One byte per character in CP852 keeps the marks in step with the columns. Positions past the
  // shorter line count as different: "abc" against "ab" gives two blanks and a '^'.
  const std::string a = Cp852FromUtf8(expected), b = Cp852FromUtf8(actual);
  std::string marks;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    marks += (i < a.size() && i < b.size() && a[i] == b[i]) ? ' ' : '^';
  return marks;
}

// Each dump row takes three lines: text, foregrounds, backgrounds.
std::string LineLabel(std::size_t index) {
  static const char* const kKinds[] = {"text", "foreground", "background"};
  // Index 4 is the fifth line: 4 / 3 + 1 gives row 2 and 4 % 3 gives "foreground".
  return "row " + std::to_string(index / 3 + 1) + " " + kKinds[index % 3];
}

std::string Diff(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  std::string out;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "", g = i < got.size() ? got[i] : "";
    if (w == g) continue;
    out += LineLabel(i) + ":\n  expected " + w + "\n  actual   " + g + "\n           " + DifferenceMarks(w, g) + "\n";
  }
  return out;
}

}  // namespace

void ExpectGoldenScreen(const CellGrid& grid, const std::string& folder, const std::string& name) {
  const std::string actual = DumpScreen(grid, true);
  const std::filesystem::path path = GoldenPath(folder, name);
  if (UpdateRequested()) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden screen " << path << " (DORANO_UPDATE_GOLDEN=1 writes it); the screen is:\n" << actual;
    return;
  }
  std::ostringstream expected;
  expected << in.rdbuf();
  // The comparison includes line ends, which Diff does not see, so a missing last newline fails
  // the test with no rows listed.
  if (expected.str() != actual) ADD_FAILURE() << "screen differs from " << path << "\n" << Diff(expected.str(), actual);
}

}  // namespace dorano::test
