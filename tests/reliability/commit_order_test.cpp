// The order of every kind of commit, read from the file system trace: the
// temporary file created exclusively, written, given its owner and then its
// mode, synced once, (for the card file) the name checked, renamed once over
// the file, and the directory synced; and a failed sync is
// neither retried nor followed by the rename.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "browser/browse_cards.h"
#include "platform/fatal_error.h"
#include "reliability/fault_rig.h"
#include "store/history.h"
#include "toolkit/keys.h"

namespace dorano::test {
namespace {

struct CommitKind {
  const char* name;
  const char* file;  // the file the commit replaces
  std::function<void(ScriptedTerminal&)> keys;
  std::function<void(App&)> drive;
};

void BrowseKarty(App& app) {
  app.file.name = FileName(std::string_view("karty.krt"));
  BrowseCards(app);
}

const std::vector<CommitKind>& CommitKinds() {
  static const std::vector<CommitKind> kinds = {
      {"card file", "karty.krt",
       [](ScriptedTerminal& t) { t.Press(key::kF2).Type("Černý").Press(key::kF2).Press(key::kEsc); }, BrowseKarty},
      {"caption file", "karty.ksp",
       [](ScriptedTerminal& t) {
         t.Press(key::kF10).Press(key::kEnter).Type("x").Press(key::kEnter);
         for (int i = 0; i < 3; ++i) t.Press(key::kDown);
         t.Press(key::kEnter).Press(key::kEsc);
       },
       BrowseKarty},
      {"history", "dorano.his", [](ScriptedTerminal&) {},
       [](App& app) {
         app.history.loaded = true;
         RememberFile(app.history, FileName(std::string_view("karty.krt")));
         // As the program's end does: a failed save is fatal.
         if (const int error = SaveHistory(app.fs, kHistoryFileName, app.history))
           ThrowFatal(error, "zápis", kHistoryFileName);
       }},
      {"export", "stary.txt",
       [](ScriptedTerminal& t) { t.Press(key::kCtrlP).Type("stary").Press(key::kEnter).Press('a').Press(key::kEsc); },
       BrowseKarty},
  };
  return kinds;
}

struct Traced {
  std::vector<std::string> trace;
  std::string before, after;
  bool fatal = false;
};

Traced RunCommit(const CommitKind& kind, const std::function<void(FaultyFileSystem&)>& planned) {
  Traced traced;
  FaultRig rig;
  WriteSampleFiles(rig.dir);
  traced.before = rig.dir.Read(kind.file);
  kind.keys(rig.terminal);
  planned(rig.fs);
  try {
    kind.drive(rig.app);
  } catch (const FatalError&) {
    traced.fatal = true;
  }
  traced.trace = rig.fs.trace();
  traced.after = rig.dir.Read(kind.file);
  return traced;
}

const std::string kCreation = "open CreateExclusive ";

// The calls of the commit: from the last exclusive creation of the file's
// temporary to the end.
std::vector<std::string> CommitCalls(const std::vector<std::string>& trace, const std::string& file) {
  const std::string creation = kCreation + "." + file + ".dorano-tmp";
  std::size_t first = trace.size();
  for (std::size_t i = 0; i < trace.size(); ++i)
    if (trace[i].starts_with(creation)) first = i;
  return {trace.begin() + static_cast<std::ptrdiff_t>(std::min(first, trace.size())), trace.end()};
}

// The temporary's name, random for each commit, from the commit's first call.
std::string TemporaryOf(const std::vector<std::string>& calls) {
  return calls.empty() ? std::string() : calls[0].substr(kCreation.size());
}

std::vector<std::size_t> Where(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].starts_with(prefix)) at.push_back(i);
  return at;
}

std::string Joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) text += "  " + call + "\n";
  return text;
}

class CommitOrderTest : public testing::TestWithParam<std::size_t> {};

TEST_P(CommitOrderTest, CreateWriteModeSyncRenameSyncDirectory) {
  const CommitKind& kind = CommitKinds()[GetParam()];
  const Traced run = RunCommit(kind, [](FaultyFileSystem&) {});
  ASSERT_FALSE(run.fatal);
  ASSERT_NE(run.after, run.before) << kind.name << ": the commit did not happen";
  const std::vector<std::string> calls = CommitCalls(run.trace, kind.file);
  ASSERT_FALSE(calls.empty()) << Joined(run.trace);
  const std::string temp = TemporaryOf(calls);
  SCOPED_TRACE(Joined(calls));

  const auto writes = Where(calls, "write " + temp);
  const auto owners = Where(calls, "chown " + temp);
  const auto modes = Where(calls, "chmod " + temp);
  const auto syncs = Where(calls, "fsync ");
  const auto renames = Where(calls, "rename ");
  const auto directorySyncs = Where(calls, "fsync-dir ");
  ASSERT_FALSE(writes.empty());
  ASSERT_EQ(modes.size(), 1u);
  ASSERT_EQ(syncs.size(), 1u);
  ASSERT_EQ(renames.size(), 1u);
  ASSERT_EQ(directorySyncs.size(), 1u);
  // The owner before the mode: a change of owner clears the set-group bit.
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_LT(writes.back(), owners[0]);
  EXPECT_LT(owners[0], modes[0]);
  EXPECT_LT(modes[0], syncs[0]);
  EXPECT_EQ(calls[syncs[0]], "fsync " + temp);
  EXPECT_LT(syncs[0], renames[0]);
  // The card file's commit looks, under its lock and just before the rename,
  // whether the name still points at the file it locked.
  if (std::string(kind.file) == "karty.krt") {
    EXPECT_EQ(calls[renames[0] - 1], "status karty.krt");
  }
  EXPECT_EQ(calls[renames[0]], "rename " + temp + " " + kind.file);
  EXPECT_LT(renames[0], directorySyncs[0]);
  EXPECT_EQ(calls[directorySyncs[0]], "fsync-dir .");
  // The file being replaced is only ever read.
  EXPECT_TRUE(Where(calls, "write " + std::string(kind.file)).empty());
}

TEST_P(CommitOrderTest, AFailedSyncIsNeitherRetriedNorFollowedByTheRename) {
  const CommitKind& kind = CommitKinds()[GetParam()];
  for (const int error : {EIO, ENOSPC}) {
    const Traced run = RunCommit(kind, [&](FaultyFileSystem& fs) { fs.FailCall(FileCall::Sync, 1, error); });
    SCOPED_TRACE(Joined(run.trace));
    const std::string temp = TemporaryOf(CommitCalls(run.trace, kind.file));
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(Where(run.trace, "fsync ").size(), 1u) << kind.name;
    EXPECT_TRUE(Where(run.trace, "rename ").empty()) << kind.name;
    EXPECT_FALSE(Where(run.trace, "remove " + temp).empty()) << kind.name << ": the temporary was not removed";
    EXPECT_EQ(run.after, run.before) << kind.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CommitOrderTest, testing::Range<std::size_t>(0, CommitKinds().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                           std::string name;
                           for (const char c : std::string(CommitKinds()[param.param].name))
                             if (c != ' ') name += c;
                           return name;
                         });

}  // namespace
}  // namespace dorano::test
