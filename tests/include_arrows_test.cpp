// Every #include "..." of src/ against the one table of the folders a folder
// may include: the layers point downwards only, the exchange formats stay
// apart from each other and from the command line, and one command never
// reaches into another's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

namespace fs = std::filesystem;

// Folder -> the folders its files may include besides its own.
const std::map<std::string, std::set<std::string>>& AllowedArrows() {
  // The keys double as the list of known folders, so a new folder needs its own row even when it
  // includes nothing, as "text" does. Rows are not followed from one to the next: "editing" may
  // include "text" only because its own row says so. A folder's own name is never listed, since
  // the check lets it through, and "cli" stands in no row but that of "cli/commands".
  static const std::map<std::string, std::set<std::string>> arrows = {
      {"text", {}},
      {"platform", {"text"}},
      {"toolkit", {"platform", "text"}},
      {"store", {"platform", "text"}},
      {"backdrop", {"toolkit", "store", "platform", "text"}},
      {"output", {"backdrop", "toolkit", "store", "platform", "text"}},
      {"editing", {"output", "backdrop", "toolkit", "store", "platform", "text"}},
      {"browser", {"editing", "output", "backdrop", "toolkit", "store", "platform", "text"}},
      {"shell", {"browser", "editing", "output", "backdrop", "toolkit", "store", "platform", "text"}},
      {"exchange/io", {"platform", "text"}},
      {"exchange/abook", {"exchange/contact", "exchange/io", "store", "platform", "text"}},
      {"exchange/contact", {"store", "platform", "text"}},
      {"exchange/vcard", {"exchange/contact", "exchange/io", "store", "platform", "text"}},
      {"exchange/csv", {"exchange/contact", "exchange/io", "store", "platform", "text"}},
      {"exchange/mail", {"text"}},
      {"exchange/reminders", {"exchange/contact", "store", "platform", "text"}},
      {"cli",
       {"exchange/contact", "exchange/csv", "exchange/io", "exchange/mail", "exchange/reminders", "exchange/vcard",
        "store", "platform", "text"}},
      {"cli/commands",
       {"cli", "exchange/abook", "exchange/contact", "exchange/csv", "exchange/io", "exchange/mail",
        "exchange/reminders", "exchange/vcard", "store", "platform", "text"}},
  };
  return arrows;
}

// The one file besides the command line's own that may include it: the
// program's entry, which starts a mode or the screens.
constexpr std::string_view kEntry = "shell/program.cpp";

// Cuts at the last slash, so "cli/commands/import.cpp" gives "cli/commands", a row apart from
// "cli". A path without a slash gives an empty string, which is no key of the table and so gets
// reported.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Dropping the extension makes a header and its source count as the same name.
std::string StemOf(const std::string& path) { return fs::path(path).stem().string(); }

// The command a file of cli/commands belongs to: the longest command name
// that is its name or starts it before a "_"; empty when none does.
std::string CommandOf(const std::string& path, const std::vector<std::string>& commands) {
  const std::string stem = StemOf(path);
  std::string owner;
  for (const std::string& command : commands) {
    // The "_" keeps a command from claiming names that merely begin alike: "import" owns
    // "import_format" but not "importer".
    const bool owns = stem == command || stem.starts_with(command + "_");
    // Two different commands that both own a stem differ in length, so the longest one wins
    // whatever the order of the list.
    if (owns && command.size() > owner.size()) owner = command;
  }
  return owner;
}

// Reads plain text and runs no preprocessor: an include inside an #if counts like any other. Only
// a directive that starts in the first column is matched, and angle-bracket includes are passed
// over.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
  std::vector<std::string> includes;
  std::ifstream in(file);
  std::string line;
  const std::string directive = "#include \"";
  while (std::getline(in, line)) {
    if (!line.starts_with(directive)) continue;
    const auto end = line.find('"', directive.size());
    // The directive is 10 characters long, so for #include "cli/modes.h" the closing quote is
    // found at 21 and substr(10, 11) gives the path. Whatever follows the quote is dropped.
    if (end != std::string::npos) includes.push_back(line.substr(directive.size(), end - directive.size()));
  }
  return includes;
}

// One line for every include of the tree under root that the table does not
// allow, and for every file in a folder the table does not know.
std::vector<std::string> IncludeViolations(const fs::path& root, const std::vector<std::string>& commands) {
  const auto& arrows = AllowedArrows();
  std::vector<std::string> violations;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    // Forward slashes on every platform, so that the folder compares equal to the table's keys and
    // to the paths written in the includes.
    const std::string file = entry.path().lexically_relative(root).generic_string();
    const std::string from = FolderOf(file);
    const auto allowed = arrows.find(from);
    // Without a row there is nothing to hold the includes against, so such a file gets this one
    // line and its includes are not read.
    if (allowed == arrows.end()) {
      violations.push_back(file + ": a folder the table does not know");
      continue;
    }
    for (const std::string& include : QuotedIncludes(entry.path())) {
      const std::string to = FolderOf(include);
      std::string why;
      // The first reason that fits is the one reported. The command-line test comes before the
      // general one to give its own message: both would refuse exchange/csv including cli/modes.h.
      // The entry's exception covers "cli" alone, so shell/program.cpp still may not include a
      // file of cli/commands.
      if (!arrows.contains(to))
        why = "a folder the table does not know";
      else if (to == "cli" && from != "cli" && from != "cli/commands" && file != kEntry)
        why = "only the program's entry includes the command line";
      else if (to != from && !allowed->second.contains(to) && !(to == "cli" && file == kEntry))
        why = from + " may not include " + to;
      else if (from == "cli/commands" && to == from && CommandOf(file, commands) != CommandOf(include, commands))
        why = "one command includes another command's file";
      if (!why.empty()) violations.push_back(file + ": #include \"" + include + "\": " + why);
    }
    // Needed besides the comparison above: two files that belong to no command both give an empty
    // owner, compare equal and could include each other unnoticed.
    if (from == "cli/commands" && CommandOf(file, commands).empty())
      violations.push_back(file + ": a file of cli/commands named after no command");
  }
  // Directory iteration has no fixed order; sorting lets a test compare the whole list with a
  // literal one.
  std::ranges::sort(violations);
  return violations;
}

// "--add-email" -> "add_email", for every mode of the table.
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const Mode& mode : CommandLineModes()) {
    // Drops the two leading dashes, and the replacement below turns the inner ones into the
    // underscores of the file names. A name shorter than two characters would throw here and fail
    // the test.
    std::string name(mode.name.substr(2));
    std::ranges::replace(name, '-', '_');
    names.push_back(name);
  }
  return names;
}

TEST(IncludeArrows, EveryIncludeOfTheProgramFollowsTheTable) {
  const std::vector<std::string> violations = IncludeViolations(DORANO_SOURCE_DIR, CommandNames());
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

// Tests the checker itself on a planted tree. Allowed includes are mixed in, and since the whole
// list is compared, a false report fails the test as surely as a missed one.
TEST(IncludeArrows, WrongIncludesAreFound) {
  test::TempDir dir;
  const fs::path root = dir.path();
  const auto plant = [&](const std::string& file, const std::vector<std::string>& includes) {
    // A stream creates no folders, so the parent comes first. The stream closes when the lambda
    // returns, which puts the text on disk before the scan.
    fs::create_directories((root / file).parent_path());
    std::ofstream out(root / file);
    for (const std::string& include : includes) out << "#include \"" << include << "\"\n";
  };
  plant("text/cp852.h", {"text/short_str.h"});
  plant("text/czech_text.cpp", {"text/cp852.h", "store/card.h"});
  plant("exchange/vcard/vcard_reader.cpp", {"exchange/contact/contact.h", "exchange/csv/csv_reader.h"});
  plant("exchange/mail/mail_header.cpp", {"platform/file_system.h"});
  plant("exchange/contact/contact.h", {"toolkit/keys.h"});
  plant("exchange/csv/csv_reader.cpp", {"cli/modes.h"});
  // Three includes, one violation: "cli" is in the row, import_format.h belongs to "import" like
  // the file itself, and query_matching.h belongs to "query".
  plant("cli/commands/import.cpp", {"cli/modes.h", "cli/commands/import_format.h", "cli/commands/query_matching.h"});
  plant("cli/commands/stray.cpp", {});
  plant("shell/program.cpp", {"cli/modes.h"});
  plant("shell/main_menu.cpp", {"cli/modes.h"});
  plant("store/card.cpp", {"output/card_view.h"});
  // Reported although it includes nothing, because its own folder has no row. In the next file the
  // folder is known and the included one is not.
  plant("gadgets/gadget.cpp", {});
  plant("toolkit/keys.h", {"widgets/widget.h"});

  // Eleven lines, in sorted order, from thirteen files: text/cp852.h and shell/program.cpp must
  // not appear.
  const std::vector<std::string> expected = {
      std::string("cli/commands/import.cpp: #include \"cli/commands/query_matching.h\": ") +
          "one command includes another command's file",
      "cli/commands/stray.cpp: a file of cli/commands named after no command",
      "exchange/contact/contact.h: #include \"toolkit/keys.h\": exchange/contact may not include toolkit",
      "exchange/csv/csv_reader.cpp: #include \"cli/modes.h\": only the program's entry includes the command line",
      "exchange/mail/mail_header.cpp: #include \"platform/file_system.h\": exchange/mail may not include platform",
      std::string("exchange/vcard/vcard_reader.cpp: #include \"exchange/csv/csv_reader.h\": ") +
          "exchange/vcard may not include exchange/csv",
      "gadgets/gadget.cpp: a folder the table does not know",
      "shell/main_menu.cpp: #include \"cli/modes.h\": only the program's entry includes the command line",
      "store/card.cpp: #include \"output/card_view.h\": store may not include output",
      "text/czech_text.cpp: #include \"store/card.h\": text may not include store",
      "toolkit/keys.h: #include \"widgets/widget.h\": a folder the table does not know",
  };
  // The commands are given by hand, so the result does not hang on the program's table of modes.
  EXPECT_EQ(IncludeViolations(root, {"import", "query"}), expected);
}

}  // namespace
}  // namespace dorano
