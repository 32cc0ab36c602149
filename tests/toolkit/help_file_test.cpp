/*
 * Checks the help file format from both ends: EncodeHelpText turns UTF-8 text into fixed-size code
 * page 852 records or a list of errors, and HelpLineText reads a record back. A record is a length
 * byte followed by 75 character bytes, zero-filled after the text. The BuiltHelpFile tests then
 * compare the file made by the build with its source text, first record by record and then as
 * pages on the viewer's screen.
 */
#include "toolkit/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/expected_text.h"
#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "text/cp852.h"
#include "toolkit/help_viewer.h"
#include "toolkit/keys.h"

#if !defined(DORANO_BUILT_HELP_FILE) || !defined(DORANO_HELP_TEXT)
#error "cmake/Help.cmake passes the paths of the built help file and of its text"
#endif

namespace dorano {
namespace {

using test::Repeat;

// Enough plain lines after the lines under test to make a whole page.
std::string WithPage(const std::string& text) { return text + "\n" + Repeat("x\n", kHelpPageLines); }

// Copies the record out by its byte offset, index * kHelpRecordSize. The index is not checked
// here, so callers first assert how many records there are.
HelpRecord RecordAt(const std::string& records, std::size_t index) {
  HelpRecord record;
  std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(index * kHelpRecordSize), kHelpRecordSize, record.begin());
  return record;
}

// A final newline adds no extra line, but empty lines in between are kept, so an index here
// matches a record index.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HelpFile, EncodesOneZeroFilledRecordPerLine) {
  // Makes 20 lines: the first with a CR that must be dropped, an empty one, one of exactly the
  // greatest length, 16 short ones, and a last one without a newline that must still count.
  const std::string text = "Příjmení ↑ ▲\r\n\n" + std::string(75, 'e') + "\n" + Repeat("čů\n", 16) + "konec";
  const EncodedHelp encoded = EncodeHelpText(text);
  ASSERT_TRUE(encoded.errors.empty());
  ASSERT_EQ(encoded.records.size(), 20 * kHelpRecordSize);
  const HelpRecord first = RecordAt(encoded.records, 0);
  EXPECT_EQ(HelpLineText(first), Cp852FromUtf8("Příjmení ↑ ▲"));
  EXPECT_EQ(first[0], 12);
  // The text takes bytes 1 to 12, so the 63 bytes from 13 on must be zero.
  EXPECT_EQ(std::count(first.begin() + 13, first.end(), 0), 75 - 12);
  EXPECT_EQ(HelpLineText(RecordAt(encoded.records, 1)), "");
  EXPECT_EQ(HelpLineText(RecordAt(encoded.records, 2)), std::string(75, 'e'));
  EXPECT_EQ(HelpLineText(RecordAt(encoded.records, 19)), "konec");
}

TEST(HelpFile, ReportsEveryLineTheViewerCouldNotShow) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, int>> at;  // line, column of each error
    std::string message;                  // part of the first error's message
  } cases[] = {
      {WithPage(std::string(76, 'a')), {{1, 0}}, "76 characters"},
      {WithPage(Repeat("ž", 76)), {{1, 0}}, "76 characters"},
      {WithPage("ok\n\nCena 5 €"), {{3, 8}}, "(U+20AC) is not in code page 852"},
      {WithPage("a\tb"), {{1, 2}}, "a tab"},
      {WithPage("• bod"), {{1, 1}}, "control byte"},
      {WithPage("nový ◙ řádek ♪"), {{1, 6}, {1, 14}}, "control byte"},
      {WithPage("vadn\xC3("), {{1, 5}}, "not valid UTF-8"},
      {WithPage("€\n" + std::string(80, 'b') + "\n✓"), {{1, 1}, {2, 0}, {3, 1}}, "not in code page 852"},
      {Repeat("x\n", kHelpPageLines - 1), {{0, 0}}, "18 lines"},
      {"", {{0, 0}}, "0 lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EncodedHelp encoded = EncodeHelpText(c.text);
    std::vector<std::pair<int, int>> at;
    at.reserve(encoded.errors.size());
    for (const HelpTextError& e : encoded.errors) at.emplace_back(e.line, e.column);
    EXPECT_EQ(at, c.at);
    // The comparison above does not stop the test, so an empty list must not be indexed.
    if (!encoded.errors.empty()) {
      EXPECT_NE(encoded.errors[0].message.find(c.message), std::string::npos) << encoded.errors[0].message;
    }
  }
}

// The bytes after the length are all q, so reading past either limit would show as extra letters.
TEST(HelpFile, HelpLineTextKeepsToTheLengthByteAndTo75Characters) {
  HelpRecord record{};
  std::fill(record.begin() + 1, record.end(), 'q');
  record[0] = 200;
  EXPECT_EQ(HelpLineText(record), std::string(75, 'q'));
  record[0] = 3;
  EXPECT_EQ(HelpLineText(record), "qqq");
}

// The help file the build put beside the program holds the help text line by
// line, and every byte of it shows as the character written in the text.
TEST(BuiltHelpFile, HoldsTheHelpTextAsWholeRecords) {
  const std::string records = test::ReadFileBytes(DORANO_BUILT_HELP_FILE);
  const std::vector<std::string> lines = SplitLines(test::ReadFileBytes(DORANO_HELP_TEXT));
  ASSERT_EQ(records.size() % kHelpRecordSize, 0u);
  const std::size_t count = records.size() / kHelpRecordSize;
  ASSERT_GE(count, static_cast<std::size_t>(kHelpPageLines));
  // The loop uses one index for both records and lines, so the counts must agree before it starts.
  ASSERT_EQ(count, lines.size());
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    const HelpRecord record = RecordAt(records, i);
    // Must stop the test on failure: a greater length would put the start of the zero count below
    // past the record's end.
    ASSERT_LE(record[0], kHelpLineLength);
    const std::string_view text = HelpLineText(record);
    for (const char c : text) {
      const auto byte = static_cast<uint8_t>(c);
      // Zero, bell, backspace, line feed and carriage return are control codes, which a console
      // may act on instead of showing a character.
      EXPECT_TRUE(byte != 0 && byte != 7 && byte != 8 && byte != 10 && byte != 13) << int{byte};
    }
    EXPECT_EQ(std::count(record.begin() + 1 + record[0], record.end(), 0), 75 - record[0]);
    EXPECT_EQ(Utf8FromCp852(text), lines[i]);
  }
}

TEST(BuiltHelpFile, TheViewerShowsItsFirstAndLastPage) {
  const std::vector<std::string> lines = SplitLines(test::ReadFileBytes(DORANO_HELP_TEXT));
  ASSERT_GE(lines.size(), static_cast<std::size_t>(kHelpPageLines));
  // For a line of blanks the search gives npos, and adding 1 wraps it to 0, so the whole text is
  // erased.
  const auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
  // OpenHelp puts the file name directly after the directory, so the slash is needed, and it takes
  // the path in code page 852.
  const std::string directory =
      Cp852FromUtf8(std::filesystem::path(DORANO_BUILT_HELP_FILE).parent_path().string() + "/");
  test::ScriptedTerminal terminal;
  Console console{terminal};
  PosixFileSystem fs;

  terminal.Press(key::kEsc);
  OpenHelp(console, fs, directory);
  for (int row = 3; row <= 21; ++row)
    EXPECT_EQ(trimmed(test::RowText(console.grid(), row, 3, 78)), trimmed(lines[row - 3])) << "row " << row;

  // Presses PgDn just often enough to reach the end. With 100 lines, shown runs through 19, 36,
  // 53, 70 and 87, which gives five presses; the last one moves less than 17 lines.
  for (std::size_t shown = kHelpPageLines; shown < lines.size(); shown += 17) terminal.Press(key::kPgDn);
  terminal.Press(key::kEsc);
  OpenHelp(console, fs, directory);
  for (int row = 3; row <= 21; ++row)
    EXPECT_EQ(trimmed(test::RowText(console.grid(), row, 3, 78)),
              trimmed(lines[lines.size() - kHelpPageLines + static_cast<std::size_t>(row - 3)]))
        << "row " << row;
  EXPECT_TRUE(terminal.scriptDone());
}

}  // namespace
}  // namespace dorano
