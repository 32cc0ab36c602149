// Fails every file system call of each operation in turn, once with ENOSPC,
// once with EIO and once with EIO for that call and every later one, driving
// the operation through the real screens. Each run must end in the report its
// screen gives for that failure, in the quiet way its screen takes, or in the
// fatal error; files change only through a completed commit, and no
// descriptor stays open.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browse_cards.h"
#include "editing/editing_fixture.h"
#include "platform/fatal_error.h"
#include "reliability/fault_rig.h"
#include "shell/file_chooser.h"
#include "shell/file_deletion.h"
#include "shell/main_program.h"
#include "shell/shell_fixture.h"
#include "store/history.h"
#include "text/cp852.h"
#include "toolkit/help_file.h"
#include "toolkit/keys.h"

namespace dorano::test {
namespace {

using namespace literals;

// The boxes and questions a failure may bring up on the way into and out of
// the card list.
const std::vector<std::string_view> kListReports = {
    " je zřejmě přístupný jen pro čtení."_cp,  // the read-only question
    "  Soubor nelze otevřít!"_cp,
    "  Chyba zápisu na disk!"_cp,
    "  Chyba při ukládání souboru"_cp,
};

void Browse(App& app, std::string_view name) {
  app.file.name = FileName(name);
  BrowseCards(app);
}

// The entries in MakeOperations fill these fields by position, so a new field or a changed order
// must be followed in each of them. The keys are queued in full before drive starts, and drive
// then runs on the test's own thread until its screen is left.
struct Operation {
  std::string name;
  std::function<void(ScriptedTerminal&)> keys;
  std::function<void(App&)> drive;
  // The files a clean run changes (checked, so that a script gone wrong shows).
  std::set<std::string> changes;
  // What the screens may show for a failure (CP852 texts).
  std::vector<std::string_view> reports;
  // Files a failure may leave as they were without any report: the screen
  // takes a quiet way for them.
  std::set<std::string> quietFiles;
  // The run starts without a history file (the first start).
  bool withoutHistory = false;
  // What a file may hold after a quiet way: the screens went on with defaults
  // and committed what they then had.
  std::map<std::string, std::string> quietResults;
};

// Only views are joined, and Operations() keeps them for the whole process, so the texts behind
// them must last as long.
std::vector<std::string_view> Plus(std::vector<std::string_view> a, const std::vector<std::string_view>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Operation> MakeOperations() {
  // Most scripts start in the list of the sample card file, so they end with an Esc that leaves it
  // and lets drive return.
  const auto browseKarty = [](App& app) { Browse(app, "karty.krt"); };
  const std::vector<std::string_view> helpReports = {" není dostupný!"_cp, " je poškozen"_cp, " nelze zavřít!"_cp};
  const std::string_view noFiles = "    ( žádné soubory )"_cp;
  const std::string_view exportError = " Chyba zápisu na disk!!!"_cp;
  // A name whose state cannot be read counts as an existing file: asked about.
  const std::string_view overwriteQuestion = ".txt již existuje. Přepsat (A/N)? "_cp;
  return {
      {"opening and leaving the card list",
       [](ScriptedTerminal& t) { t.Press(key::kEsc); },
       browseKarty,
       {},
       kListReports,
       {},
       false,
       {}},
      {"creating a card file",
       [](ScriptedTerminal& t) { t.Press('a').Press(key::kEsc); },
       [](App& app) { Browse(app, "novy.krt"); },
       {"novy.krt"},
       kListReports,
       {},
       false,
       {}},
      {"adding a card",
       [](ScriptedTerminal& t) { t.Press(key::kF2).Type("Černý").Press(key::kF2).Press(key::kEsc); },
       browseKarty,
       {"karty.krt"},
       kListReports,
       {},
       false,
       {}},
      {"editing a card",
       [](ScriptedTerminal& t) { t.Press(key::kF3).Type("ová").Press(key::kF2).Press(key::kEsc); },
       browseKarty,
       {"karty.krt"},
       kListReports,
       {},
       false,
       {}},
      {"deleting a card",
       [](ScriptedTerminal& t) { t.Press(key::kF4).Press('a').Press(key::kEsc); },
       browseKarty,
       {"karty.krt"},
       kListReports,
       {},
       false,
       {}},
      {"emptying the card file",
       [](ScriptedTerminal& t) { t.Press(key::kF10).Press(key::kUp).Press(key::kEnter).Press('a').Press(key::kEsc); },
       browseKarty,
       {"karty.krt"},
       kListReports,
       {},
       false,
       {}},
      {"saving the captions",
       [](ScriptedTerminal& t) {
         // A caption takes 15 bytes in the record, one for the length and 14 for text, so 14
         // backspaces empty the field whatever it held: "Firma" from the sample file, or a default
         // caption when a failure kept that file from being read. In the second case the two
         // captions left alone are defaults as well, which is the record quietResults allows.
         t.Press(key::kF10).Press(key::kEnter);
         for (int i = 0; i < 14; ++i) t.Press(key::kBackspace);
         t.Type("Škola").Press(key::kEnter);
         for (int i = 0; i < 3; ++i) t.Press(key::kDown);
         t.Press(key::kEnter).Press(key::kEsc);
       },
       browseKarty,
       {"karty.ksp"},
       Plus(kListReports, {std::string_view(" Chyba zápisu na disk, nastavení nelze uložit."_cp)}),
       {},
       false,
       {{"karty.ksp", CaptionRecord({"Škola", "Vlastní 2", "Vlastní 3"})}}},
      {"exporting to a new file",
       [](ScriptedTerminal& t) { t.Press(key::kCtrlP).Type("vypis").Press(key::kEnter).Press(key::kEsc); },
       browseKarty,
       {"vypis.txt"},
       Plus(kListReports, {exportError, overwriteQuestion}),
       {},
       false,
       {}},
      {"exporting over an earlier export",
       [](ScriptedTerminal& t) { t.Press(key::kCtrlP).Type("stary").Press(key::kEnter).Press('a').Press(key::kEsc); },
       browseKarty,
       {"stary.txt"},
       Plus(kListReports, {exportError}),
       {},
       false,
       {}},
      {"viewing a card",
       [](ScriptedTerminal& t) { t.Press(key::kEnter).Press(key::kEsc).Press(key::kEsc); },
       browseKarty,
       {},
       kListReports,
       {},
       false,
       {}},
      {"searching",
       [](ScriptedTerminal& t) {
         t.Press(key::kF6).Press(key::kEnter).Type("nov").Press(key::kEnter).Press(key::kEsc).Press(key::kEsc);
       },
       browseKarty,
       {},
       kListReports,
       {},
       false,
       {}},
      {"the help from the card list",
       [](ScriptedTerminal& t) { t.Press(key::kF1).Press(key::kEsc).Press(key::kEsc); },
       browseKarty,
       {},
       Plus(kListReports, helpReports),
       {},
       false,
       {}},
      {"choosing a card file",
       [](ScriptedTerminal& t) { t.Type("karty").Press(key::kEnter).Press(key::kEsc); },
       ChooseCardFile,
       {},
       Plus(kListReports, {noFiles}),
       {},
       false,
       {}},
      {"deleting a card file",
       [](ScriptedTerminal& t) { t.Type("karty").Press(key::kEnter).Press('a'); },
       DeleteCardFileDialog,
       {"karty.krt", "karty.ksp"},
       {noFiles, std::string_view(" Soubor nenalezen!"_cp), std::string_view(" Soubor nelze smazat!"_cp)},
       {"karty.ksp"},
       false,
       {}},
      {"starting with a card file and quitting",
       [](ScriptedTerminal& t) { t.Press(key::kEsc).Press(key::kEsc).Press('a'); },
       [](App& app) { RunMainProgram(app, {"karty.krt"}); },
       {"dorano.his"},
       Plus(kListReports, helpReports),
       {"dorano.his"},
       false,
       {}},
      {"the first start",
       [](ScriptedTerminal& t) { t.Press(key::kEsc).Press(key::kEsc).Press('a'); },
       [](App& app) { RunMainProgram(app, {"karty.krt"}); },
       {"dorano.his"},
       kListReports,
       {"dorano.his"},
       true,
       {{"dorano.his", std::string(40, '\0')}}},
  };
}

// Built once and then kept, so the index a test gets as its parameter and the reference it holds
// both stay valid.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = MakeOperations();
  return operations;
}

// Each run gets exactly one of these. Fatal wins over a box shown earlier in the same run, and
// Unaffected means that none of the operation's report texts was ever on screen.
enum class Outcome { Fatal, Reported, Unaffected };

struct RunResult {
  Outcome outcome = Outcome::Unaffected;
  int fatalError = 0;
  std::string failedCall;  // the trace line of the first failed call
  // Names whose removal the trace marks as failed; the test excuses a leftover temporary only if
  // it is listed here.
  std::set<std::string> failedRemovals;
  DirectorySnapshot files;
  // For the clean run this is the number of calls to fail in turn, and so the bound of the test's
  // loop.
  int callsMade = 0;
  std::string escaped;  // what other exception ended the run
};

// One run of the operation with the failure plan armed; planned is given the
// file system before the operation starts.
RunResult RunOperation(const Operation& op, const std::function<void(FaultyFileSystem&)>& planned,
                       const std::vector<std::string_view>& reports) {
  RunResult result;
  FaultRig rig;
  // The samples are written through the directory, not through rig.fs, and before the plan is
  // armed, so the setup uses up none of the numbered calls.
  WriteSampleFiles(rig.dir);
  // The name is relative, so this relies on the rig's directory being the working directory.
  if (op.withoutHistory) std::remove("dorano.his");
  op.keys(rig.terminal);
  planned(rig.fs);
  try {
    op.drive(rig.app);
  } catch (const FatalError& error) {
    result.outcome = Outcome::Fatal;
    result.fatalError = error.errorNumber();
  } catch (const std::exception& other) {
    // A RunDidNotEnd from the terminal also ends here. The outcome alone would not show it, so the
    // test checks that this text is empty.
    result.escaped = other.what();
  }
  if (result.outcome != Outcome::Fatal) {
    // Showed looks through all screens of the run, so a box that a later key has already closed
    // still counts.
    for (const std::string_view report : reports)
      if (rig.terminal.Showed(report)) result.outcome = Outcome::Reported;
  }
  // A failed call has " -> " in its trace line, and the name stands between the verb and that
  // mark. In a line starting "remove karty.ksp -> " the mark is at 16, so 16 - 7 = 9 characters
  // from position 7 give "karty.ksp".
  for (const std::string& line : rig.fs.trace()) {
    const std::size_t failure = line.find(" -> ");
    if (failure == std::string::npos) continue;
    // Only the first is kept, since with EIO from then on the later calls fail too and would hide
    // where the trouble began.
    if (result.failedCall.empty()) result.failedCall = line;
    if (line.starts_with("remove ")) result.failedRemovals.insert(line.substr(7, failure - 7));
  }
  result.callsMade = rig.fs.totalCalls();
  // Taken while the rig lives, as the directory goes with it.
  result.files = Snapshot(rig.dir);
  return result;
}

// calls counts those of the clean run, and runs is three times that, one for each failure mode: 20
// calls make 60 runs. Each run adds to exactly one of fatal, reported and unaffected, so these
// three sum to runs.
struct Tally {
  int operations = 0;
  int calls = 0;
  int runs = 0;
  int fatal = 0;
  int reported = 0;
  int unaffected = 0;
};
// Summed over the operations tested in this process; a test adds its share as its last step, so
// one stopped by an ASSERT is left out.
Tally tally;

void Print(const char* what, const Tally& t) {
  std::printf(
      "%s: %d operations, %d calls, %d failed runs: %d fatal error reports, %d boxes or questions, %d quiet or "
      "without effect\n",
      what, t.operations, t.calls, t.runs, t.fatal, t.reported, t.unaffected);
}

void Add(Tally& to, const Tally& from) {
  to.operations += from.operations;
  to.calls += from.calls;
  to.runs += from.runs;
  to.fatal += from.fatal;
  to.reported += from.reported;
  to.unaffected += from.unaffected;
}

// Prints the sum once, after the last test, and stays silent when a filter let no operation run.
class TallyReport : public testing::Environment {
 public:
  void TearDown() override {
    if (tally.operations > 0) Print("fault injection in all", tally);
  }
};
// GoogleTest takes ownership of the object and deletes it, so nothing here may. The variable
// exists only to have the registration run before main.
[[maybe_unused]] testing::Environment* const kTallyReport = testing::AddGlobalTestEnvironment(new TallyReport);

// Gives names and sizes only, as in " karty.ksp(45)", to keep binary contents out of the failure
// messages.
std::string Describe(const DirectorySnapshot& files) {
  std::string text;
  for (const auto& [name, bytes] : files) text += " " + name + "(" + std::to_string(bytes.size()) + ")";
  return text;
}

class FaultInjectionTest : public testing::TestWithParam<std::size_t> {};

// Runs the operation once without failures to learn its call count and its resulting files, then
// repeats it for each call number and each mode. Every file is then compared with its state before
// the operation and after the clean run.
TEST_P(FaultInjectionTest, EveryCallFailsInTurn) {
  const Operation& op = Operations()[GetParam()];
  DirectorySnapshot before;
  {
    // Prepared exactly as RunOperation does it; a difference between the two would look like a
    // change made by the operation. The block ends this rig before the next one is made.
    FaultRig rig;
    WriteSampleFiles(rig.dir);
    if (op.withoutHistory) std::remove("dorano.his");
    before = Snapshot(rig.dir);
  }
  const RunResult clean = RunOperation(
      op, [](FaultyFileSystem&) {}, op.reports);
  // A report text already visible without a failure would make every failed run count as reported
  // and switch off the stricter check below.
  ASSERT_EQ(clean.outcome, Outcome::Unaffected) << op.name << ": the clean run ended in a report";
  ASSERT_EQ(clean.escaped, "") << op.name;
  for (const auto& [name, bytes] : clean.files) {
    const bool changed = !before.contains(name) || before.at(name) != bytes;
    EXPECT_EQ(changed, op.changes.contains(name)) << op.name << ": " << name << " after the clean run";
  }

  // Null stands for a missing file, which keeps it apart from an empty one. The pointers lead into
  // the snapshots and are good only while those live.
  const auto expectedState = [&](const std::string& name, const DirectorySnapshot& from) -> const std::string* {
    const auto found = from.find(name);
    return found == from.end() ? nullptr : &found->second;
  };

  struct Mode {
    int error;
    bool andLater;
    const char* text;
  };
  const Mode modes[] = {{ENOSPC, false, "ENOSPC once"}, {EIO, false, "EIO once"}, {EIO, true, "EIO from then on"}};
  Tally mine;
  mine.operations = 1;
  mine.calls = clean.callsMade;
  // Calls are numbered from 1. A run follows the clean one up to its failing call, so each number
  // is reached; calls made only in answer to a failure, such as a clean-up, get their own failure
  // through the mode that goes on failing.
  for (int call = 1; call <= clean.callsMade; ++call) {
    for (const Mode& mode : modes) {
      // Counted here and again after the run, when its rig is gone, so only what the run left open
      // makes a difference.
      const int descriptors = OpenDescriptorCount();
      const RunResult run = RunOperation(
          op, [&](FaultyFileSystem& fs) { fs.FailAnyCall(call, mode.error, mode.andLater); }, op.reports);
      const std::string where = op.name + ", call " + std::to_string(call) + " (" + run.failedCall + "), " + mode.text;
      ++mine.runs;
      EXPECT_EQ(OpenDescriptorCount(), descriptors) << where << ": a descriptor was left open";
      EXPECT_EQ(run.escaped, "") << where;
      if (run.outcome == Outcome::Fatal) {
        ++mine.fatal;
        // Either the injected number arrives unchanged, or the program reports a short read under
        // its own number.
        EXPECT_TRUE(run.fatalError == mode.error || run.fatalError == kShortReadError)
            << where << ": fatal error " << run.fatalError;
      } else if (run.outcome == Outcome::Reported) {
        ++mine.reported;
      } else {
        ++mine.unaffected;
      }
      // The union of all three snapshots brings in files that were deleted, files that were
      // created and temporaries left behind, which a walk over one snapshot would miss.
      std::set<std::string> names;
      for (const DirectorySnapshot* files :
           std::initializer_list<const DirectorySnapshot*>{&before, &clean.files, &run.files})
        for (const auto& [name, bytes] : *files) names.insert(name);
      for (const std::string& name : names) {
        const std::string* now = expectedState(name, run.files);
        const std::string* old = expectedState(name, before);
        const std::string* fresh = expectedState(name, clean.files);
        // Two missing files are the same; a missing file and an existing one differ, even if the
        // latter is empty.
        const auto same = [](const std::string* a, const std::string* b) { return a ? b && *a == *b : !b; };
        const auto quiet = op.quietResults.find(name);
        const bool quietResult = now && quiet != op.quietResults.end() && *now == quiet->second;
        // A temporary file whose removal failed cannot be helped.
        const bool stuckTemporary = run.failedRemovals.contains(name) && !old && !fresh;
        EXPECT_TRUE(same(now, old) || same(now, fresh) || quietResult || stuckTemporary)
            << where << ": " << name << " is neither as before nor as after the operation;" << Describe(run.files);
        // Without any report the operation must have been carried out, but
        // where the screen takes a quiet way.
        if (run.outcome == Outcome::Unaffected && !op.quietFiles.contains(name) && !stuckTemporary) {
          // For a file the operation does not touch, fresh equals old, so this asks that it stayed
          // as it was. For one it changes, the old contents are no longer enough: a silent failure
          // to save karty.krt ends here.
          EXPECT_TRUE(same(now, fresh) || quietResult)
              << where << ": " << name << " was not changed, and nothing said so";
        }
      }
    }
  }
  Print(op.name.c_str(), mine);
  // These go into GoogleTest's XML or JSON report as properties of the test.
  RecordProperty("calls", mine.calls);
  RecordProperty("failed_runs", mine.runs);
  Add(tally, mine);
}

// The range leaves out its end, so the indices run from 0 to the last operation.
INSTANTIATE_TEST_SUITE_P(Operations, FaultInjectionTest, testing::Range<std::size_t>(0, Operations().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                           // GoogleTest takes only letters, digits and underscores here, and each
                           // name must be unique: "adding a card" becomes "addingacard", so two
                           // operations may not differ in spaces or punctuation alone.
                           std::string name;
                           for (const char c : Operations()[param.param].name)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace dorano::test
