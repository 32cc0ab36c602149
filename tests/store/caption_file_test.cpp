/*
 * Checks how the three custom captions of a card file are named, loaded and saved. They are stored
 * in CP852 as a 45-byte record of three slots. Loading never reports an error: a file that is
 * absent, short or unreadable gives the default captions. Saving gives 0 or an errno, and the
 * folder must then hold the whole old record or the whole new one, with no temporary file. Load
 * and Save work on the fixture's cardFileName and labels, which a test sets first.
 */
#include "store/caption_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/app_fixture.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;
using test::FileCall;

// One 15-byte slot: the length byte and 14 bytes, zeros past the text.
std::string Slot(uint8_t length, std::string_view cp852) {
  // The length is given apart from the text, so that a test can write a length byte that does not
  // match it.
  std::string slot(1, static_cast<char>(length));
  slot += cp852;
  slot.resize(15, '\0');
  return slot;
}

class CaptionFileTest : public test::AppFixture {
 protected:
  // Converted to UTF-8, so that tests can compare with plain literals.
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& caption : labels) out.push_back(Utf8FromCp852(caption.view()));
    return out;
  }
  // Takes CP852, hence the _cp suffix on literals with accented letters.
  void SetCaptions(std::string_view a, std::string_view b, std::string_view c) { labels = {a, b, c}; }
  void Load() { labels = LoadCaptions(fs, cardFileName); }
  int Save() { return SaveCaptions(fs, cardFileName, labels); }

  std::string cardFileName = "adresy.krt";
  CustomLabels labels;

  // In UTF-8, as Captions returns them.
  const std::vector<std::string> defaults = {"Vlastní 1", "Vlastní 2", "Vlastní 3"};
};

TEST_F(CaptionFileTest, NameRule) {
  // Only the name matters, so the file is empty. Being on disk in capitals, it decides the result
  // for ŠKOLA.KRT and škola.krt alike.
  dir.Write("ŠKOLA.KSP", "");
  // The last three characters give way to ksp, whether or not a dot stands before them: SEZNAM
  // keeps SEZ, SEZNAMŠÁ keeps SEZNA, and ab has nothing to keep.
  struct Case {
    std::string cardFile, captionFile;
  } cases[] = {
      {"ADRESY.KRT", "ADRESY.ksp"}, {"adresy.krt", "adresy.ksp"},
      {"SEZNAM", "SEZksp"},         {"ŠKOLA.KRT", "ŠKOLA.KSP"},  // the caption file on disk, found ignoring case
      {"škola.krt", "ŠKOLA.KSP"},   {"ab", "ksp"},
      {"SEZNAMŠÁ", "SEZNAksp"},  // characters, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(CaptionFileName(fs, c.cardFile), c.captionFile) << c.cardFile;
}

TEST_F(CaptionFileTest, LoadTakesTheFirst45BytesOrTheDefaults) {
  const std::string record = Slot(7, "Narozen") + Slot(0, "") + Slot(14, "Poznámka k nim"_cp);
  const std::vector<std::string> read = {"Narozen", "", "Poznámka k nim"};
  // A length byte above 14 counts as 14: slots marked 255, 20 and 15 each give their full 14 bytes
  // and do not reach into the next slot.
  struct Case {
    const char* what;
    std::string contents;  // no caption file when empty
    std::vector<std::string> captions;
  } cases[] = {
      {"no caption file", "", defaults},
      {"44 bytes", record.substr(0, 44), defaults},
      {"45 bytes", record, read},
      {"46 bytes", record + "X", read},
      {"a length byte above 14",
       Slot(255, "abcdefghijklmn") + Slot(20, "opqrstuvwxyzAB") + Slot(15, "CDEFGHIJKLMNOP"),
       {"abcdefghijklmn", "opqrstuvwxyzAB", "CDEFGHIJKLMNOP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a file, and here empty contents mean no file at all. Removing
    // an absent file is no error.
    std::filesystem::remove(dir.path() + "/adresy.ksp");
    if (!c.contents.empty()) dir.Write("adresy.ksp", c.contents);
    // Captions of a card file opened before must not survive.
    SetCaptions("stará 1"_cp, "stará 2"_cp, "stará 3"_cp);
    Load();
    EXPECT_EQ(Captions(), c.captions);
  }
}

TEST_F(CaptionFileTest, LoadFailuresGiveTheDefaults) {
  // A valid record, so that the defaults below can come only from the injected failure.
  dir.Write("adresy.ksp", Slot(1, "a") + Slot(1, "b") + Slot(1, "c"));
  struct Case {
    FileCall call;
    int error;
  } cases[] = {{FileCall::Open, EACCES}, {FileCall::Read, EIO}, {FileCall::Close, EIO}};
  // Even a failed Close, which comes after the bytes were read, discards them for the defaults.
  for (const Case& c : cases) {
    SCOPED_TRACE(test::FileCallName(c.call));
    fs.FailCall(c.call, 1, c.error);
    Load();
    EXPECT_EQ(Captions(), defaults);
  }
  // The same file now loads, which shows that its contents were not the cause.
  fs.ClearFailures();
  Load();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));

  std::filesystem::remove(dir.path() + "/adresy.ksp");
  // A folder under the caption file's name fails by itself, without injection.
  std::filesystem::create_directory(dir.path() + "/adresy.ksp");
  Load();
  EXPECT_EQ(Captions(), defaults);
}

TEST_F(CaptionFileTest, SaveWritesExactly45BytesAndReadsBack) {
  // Longer than a record: a save that wrote over it without cutting it would leave 55 bytes of x
  // behind.
  dir.Write("adresy.ksp", std::string(100, 'x'));
  SetCaptions("Narozeniny"_cp, "", "Poznámka k nim"_cp);
  EXPECT_EQ(Save(), 0);
  EXPECT_EQ(dir.Read("adresy.ksp"), Slot(10, "Narozeniny") + Slot(0, "") + Slot(14, "Poznámka k nim"_cp));

  // Other captions are set first, so that a Load that did nothing could not pass.
  SetCaptions("jiné"_cp, "jiné"_cp, "jiné"_cp);
  Load();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Narozeniny", "", "Poznámka k nim"}));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"adresy.ksp"})) << "no temporary file is left";
}

TEST_F(CaptionFileTest, SaveReplacesTheCaptionFileFoundIgnoringCase) {
  dir.Write("ADRESY.KSP", std::string(45, '\0'));
  cardFileName = "ADRESY.KRT";
  SetCaptions("a", "b", "c");
  EXPECT_EQ(Save(), 0);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"ADRESY.KSP"}));
  EXPECT_EQ(dir.Read("ADRESY.KSP"), Slot(1, "a") + Slot(1, "b") + Slot(1, "c"));

  // No file matches this name in any letter case, so the save makes a new one under the name the
  // rule gives.
  cardFileName = "SEZNAM";
  EXPECT_EQ(Save(), 0);
  EXPECT_EQ(dir.Read("SEZksp").size(), 45u);
}

TEST_F(CaptionFileTest, SaveFailures) {
  const std::string old = Slot(3, "old") + Slot(3, "old") + Slot(3, "old");
  const std::string saved = Slot(1, "a") + Slot(1, "b") + Slot(1, "c");
  struct Case {
    const char* what;
    FileCall call;
    // Which call of that kind fails, counted from 1. The first Open of a save is the caption file
    // itself, the second the temporary file.
    int k;
    int error;
    int result;  // 0 or the errno SaveCaptions gives
    std::string contents;
  } cases[] = {
      // Root ignores permission bits, so a refused open is injected.
      {"the caption file may not be written", FileCall::Open, 1, EACCES, EACCES, old},
      {"the disk is full", FileCall::Write, 1, ENOSPC, ENOSPC, old},
      {"the sync fails", FileCall::Sync, 1, EIO, EIO, old},
      {"the rename fails", FileCall::Rename, 1, EIO, EIO, old},
      // The directory refuses the temporary file: the file is rewritten in place.
      {"no temporary file allowed", FileCall::Open, 2, EACCES, 0, saved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("adresy.ksp", old);
    // Otherwise the failure of the case before could still strike in this one.
    fs.ClearFailures();
    fs.FailCall(c.call, c.k, c.error);
    SetCaptions("a", "b", "c");
    EXPECT_EQ(Save(), c.result);
    EXPECT_EQ(dir.Read("adresy.ksp"), c.contents);
    // Holds after failures too: a save that gave up has removed its temporary file.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"adresy.ksp"}));
  }
}

}  // namespace
}  // namespace dorano
