/*
 * Checks the list of recently opened files through its whole life: LoadHistory reads it from
 * dorano.his or creates the file, RememberFile puts a name at the front, and SaveHistory writes
 * the list back. The file is a 40-byte record: three name fields of 13 bytes, each a length byte
 * and 12 characters, and a byte for the count. The loaded flag carries the outcome of loading on
 * to the other two calls; while it is false they change neither list nor file, and SaveHistory
 * still returns 0. Failures injected through fs show which bytes are left on disk.
 */
#include "store/history.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "shell/shell_fixture.h"

namespace dorano {
namespace {

using test::FileCall;
using test::HistoryBytes;

class HistoryTest : public test::ShellTest {
 protected:
  // The history file's bytes, or nothing when there is no such file.
  std::optional<std::string> HistoryFile() const {
    // A missing file and an empty one are different results: the first is created by loading, the
    // second has to stay empty.
    if (!dir.Exists("dorano.his")) return std::nullopt;
    return dir.Read("dorano.his");
  }
  void SetHistoryFile(const std::optional<std::string>& bytes) {
    // Removed by a relative name, so the test directory has to be the current one.
    std::remove("dorano.his");
    if (bytes) dir.Write("dorano.his", *bytes);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    names.reserve(app.history.names.size());
    for (const FileName& name : app.history.names) names.push_back(name.str());
    return names;
  }
};

TEST_F(HistoryTest, LoadRememberSave) {
  // With four files the list grows from W to X W and Y X W, and then Z pushes W out. A stored
  // count of 9 survives a load and a save, but remembering c sets it to the number of names, 3.
  // Reopening a listed name moves it to the front instead of adding it again, and names that
  // differ in case are two entries.
  struct Case {
    const char* what;
    std::optional<std::string> file;  // before the run; nullopt: no file
    std::vector<std::string> opened;
    bool loaded;
    std::vector<std::string> names;
    int count;
    std::string fileAfter;  // after SaveHistory
  } cases[] = {
      {"missing: created empty, then a.krt",
       std::nullopt,
       {"a.krt"},
       true,
       {"a.krt", "", ""},
       1,
       HistoryBytes({"a.krt"}, 1)},
      {"missing, nothing opened", std::nullopt, {}, true, {"", "", ""}, 0, std::string(40, '\0')},
      {"39 bytes: inactive and untouched",
       HistoryBytes({"a.krt"}, 1).substr(0, 39),
       {"b.krt"},
       false,
       {"", "", ""},
       0,
       HistoryBytes({"a.krt"}, 1).substr(0, 39)},
      {"empty file: inactive and untouched", "", {"b.krt"}, false, {"", "", ""}, 0, ""},
      {"41 bytes: rewritten as 40",
       HistoryBytes({"x.krt"}, 1) + "Z",
       {},
       true,
       {"x.krt", "", ""},
       1,
       HistoryBytes({"x.krt"}, 1)},
      {"count 9 kept as stored", HistoryBytes({"a", "b"}, 9), {}, true, {"a", "b", ""}, 9, HistoryBytes({"a", "b"}, 9)},
      {"count 9 recomputed",
       HistoryBytes({"a", "b"}, 9),
       {"c"},
       true,
       {"c", "a", "b"},
       3,
       HistoryBytes({"c", "a", "b"}, 3)},
      {"four files, the first dropped",
       std::nullopt,
       {"W", "X", "Y", "Z"},
       true,
       {"Z", "Y", "X"},
       3,
       HistoryBytes({"Z", "Y", "X"}, 3)},
      {"second to the front",
       HistoryBytes({"Y", "X", "W"}, 3),
       {"X"},
       true,
       {"X", "Y", "W"},
       3,
       HistoryBytes({"X", "Y", "W"}, 3)},
      {"third to the front",
       HistoryBytes({"Y", "X", "W"}, 3),
       {"W"},
       true,
       {"W", "Y", "X"},
       3,
       HistoryBytes({"W", "Y", "X"}, 3)},
      {"first stays",
       HistoryBytes({"Y", "X", "W"}, 3),
       {"Y"},
       true,
       {"Y", "X", "W"},
       3,
       HistoryBytes({"Y", "X", "W"}, 3)},
      {"letter case counts",
       std::nullopt,
       {"adresy.krt", "ADRESY.KRT", "adresy.krt"},
       true,
       {"adresy.krt", "ADRESY.KRT", ""},
       2,
       HistoryBytes({"adresy.krt", "ADRESY.KRT"}, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHistoryFile(c.file);
    test::ResetState(app);

    app.history = LoadHistory(fs, "dorano.his");
    if (!c.file) {
      // LoadHistory itself makes the file, before a name is remembered.
      EXPECT_EQ(HistoryFile(), std::string(40, '\0'));
    }
    for (const std::string& name : c.opened) RememberFile(app.history, FileName(name));
    EXPECT_EQ(SaveHistory(fs, "dorano.his", app.history), 0);

    EXPECT_EQ(app.history.loaded, c.loaded);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(app.history.count, c.count);
    EXPECT_EQ(HistoryFile(), c.fileAfter);
  }
}

TEST_F(HistoryTest, NameFieldsAreReadByTheirLengthByteCutToTwelve) {
  std::string record = HistoryBytes({}, 2);
  // A length of 255 is cut to the 12 characters the field holds. The literal is split because a to
  // f are hex digits and would be read as part of the escape.
  record.replace(0, 13,
                 "\xFF"
                 "abcdefghijkl");  // length byte far above 12
  // Length 3 ends the name at xyz, and the nine bytes after it must not show.
  record.replace(13, 13,
                 "\x03"
                 "xyzJUNKJUNKJ");  // bytes past the length
  dir.Write("dorano.his", record);
  app.history = LoadHistory(fs, "dorano.his");
  EXPECT_EQ(Names(), (std::vector<std::string>{"abcdefghijkl", "xyz", ""}));
}

TEST_F(HistoryTest, FailuresAtStartUpLeaveTheHistoryInactive) {
  const std::string existing = HistoryBytes({"a.krt", "b.krt"}, 2);
  const std::string empty(40, '\0');
  struct Case {
    const char* what;
    std::optional<std::string> file, fileAfter;
    FileCall call;
    // Which call of that kind fails, counted from 1. For a missing file, Open 1 looks for it, Open
    // 2 makes the new file and Open 3 reads it back, so a failure of the third leaves 40 zero
    // bytes on disk.
    int k;
    int error;
  } cases[] = {
      // An existing history that cannot be opened is not created anew.
      {"no read permission", existing, existing, FileCall::Open, 1, EACCES},
      {"I/O error on open", existing, existing, FileCall::Open, 1, EIO},
      {"read fails", existing, existing, FileCall::Read, 1, EIO},
      {"close fails", existing, existing, FileCall::Close, 1, EIO},
      {"status fails after a failed open", existing, existing, FileCall::Status, 1, EIO},
      // A missing one is created whole or not at all.
      {"directory refuses the new file", std::nullopt, std::nullopt, FileCall::Open, 2, EACCES},
      {"disk full while creating", std::nullopt, std::nullopt, FileCall::Write, 1, ENOSPC},
      {"created but not readable", std::nullopt, empty, FileCall::Open, 3, EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHistoryFile(c.file);
    test::ResetState(app);
    fs.ClearFailures();
    // Status is only asked after a failed open.
    if (c.call == FileCall::Status) fs.FailCall(FileCall::Open, 1, EIO);
    fs.FailCall(c.call, c.k, c.error);

    app.history = LoadHistory(fs, "dorano.his");
    // The failures are lifted first, so a save that tried to write could succeed; the file stays
    // as it is because the history is inactive.
    fs.ClearFailures();
    RememberFile(app.history, FileName("c.krt"));
    EXPECT_EQ(SaveHistory(fs, "dorano.his", app.history), 0);

    EXPECT_FALSE(app.history.loaded);
    EXPECT_EQ(app.history.count, 0);
    EXPECT_TRUE(app.history.names[0].empty());
    EXPECT_EQ(HistoryFile(), c.fileAfter);
    // No temporary file is left behind either.
    EXPECT_EQ(dir.Names().size(), c.fileAfter ? 1u : 0u);
  }
}

TEST_F(HistoryTest, AFailedSaveGivesItsErrorAndKeepsTheOldFile) {
  const std::string existing = HistoryBytes({"a.krt"}, 1);
  struct Case {
    const char* what;
    FileCall call;
    int k;
    int error;
  } cases[] = {
      {"disk full", FileCall::Write, 1, ENOSPC},
      {"sync fails", FileCall::Sync, 1, EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("dorano.his", existing);
    test::ResetState(app);
    fs.ClearFailures();
    app.history = LoadHistory(fs, "dorano.his");
    RememberFile(app.history, FileName("b.krt"));
    // Set after the load, so that it strikes the save.
    fs.FailCall(c.call, c.k, c.error);
    EXPECT_EQ(SaveHistory(fs, "dorano.his", app.history), c.error);
    EXPECT_EQ(dir.Read("dorano.his"), existing);
    // The new bytes go to another file first, and that one must be gone after the failure.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"dorano.his"});
  }
}

// A history the user may not write (root's, after a run as root in the
// user's folder) is still the user's to replace where the folder lets them:
// the save needs no write access to the old file. Only where the folder
// refuses the new file too does the save fail and leave the old one.
TEST_F(HistoryTest, AHistoryTheUserMayNotWriteIsReplacedInTheirFolder) {
  const std::string existing = HistoryBytes({"a.krt"}, 1);
  struct Case {
    const char* what;
    bool folderRefuses;
    int error;
    std::string fileAfter;
  } cases[] = {
      {"the folder takes the new file", false, 0, HistoryBytes({"b.krt", "a.krt"}, 2)},
      {"the folder refuses it too", true, EACCES, existing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again because the case before has replaced it.
    dir.Write("dorano.his", existing);
    test::ResetState(app);
    fs.ClearFailures();
    app.history = LoadHistory(fs, "dorano.his");
    RememberFile(app.history, FileName("b.krt"));
    // The prefix decides which opens fail: ReadWrite would be a write to the old file,
    // CreateExclusive makes the new one. With just the first refused the save must return 0 and
    // b.krt ends up ahead of a.krt; with both refused it returns EACCES and the old bytes stay.
    fs.FailCallsStartingWith("open ReadWrite", EACCES);
    if (c.folderRefuses) fs.FailCallsStartingWith("open CreateExclusive", EACCES);
    EXPECT_EQ(SaveHistory(fs, "dorano.his", app.history), c.error);
    EXPECT_EQ(dir.Read("dorano.his"), c.fileAfter);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"dorano.his"});
  }
}

}  // namespace
}  // namespace dorano
