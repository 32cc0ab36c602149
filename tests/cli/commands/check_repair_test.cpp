// The check and the repair of damaged card files from the command line: what
// each finds, the exit codes, the backup and the mended file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "cli/command_line.h"
#include "cli/modes.h"
#include "store/card_file.h"
#include "store/store_rig.h"
#include "support/fixed_calendar.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::MakeCard;

const Card kAdam = MakeCard("Adam", "Karel");
const Card kBenes = MakeCard("Beneš", "Jan");
const Card kZeman = MakeCard("Zeman", "Ota");

// A card with a full street whose length byte claims more than its 30 bytes.
std::string OverlongStreet(const Card& card) {
  Card full = card;
  full.street.Assign(std::string(30, 's'));
  std::string bytes = FileBytes({full});
  bytes[62] = static_cast<char>(200);
  return bytes;
}

class CheckRepairTest : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    const auto parsed = ParseCommandLine(args, CommandLineModes());
    const auto& accepted = std::get<ParsedArgs>(parsed);
    return accepted.mode->run(accepted, env);
  }

  test::TempDir dir;
  PosixFileSystem fs;
  test::FixedDateCalendar calendar;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliEnv env{fs, calendar, in, out, err};
};

TEST_F(CheckRepairTest, TheCheckNamesEachFault) {
  // An escape byte in the first name's text.
  std::string control = FileBytes({kAdam});
  control[2] = '\x1b';
  struct Case {
    const char* what;
    std::string bytes;
    std::string line;  // empty: clean
  } cases[] = {
      {"a clean file", FileBytes({kAdam, kBenes}), "karty.krt: v pořádku, karet: 2\n"},
      {"an empty file", "", "karty.krt: v pořádku, karet: 0\n"},
      {"a partial tail", FileBytes({kAdam}) + std::string(100, 'x'),
       "karty.krt: neúplný záznam na konci souboru (100 B za poslední celou kartou)\n"},
      {"a length byte over its field", FileBytes({kAdam}) + OverlongStreet(kBenes),
       "karty.krt: karty s délkou pole větší než pole: 1 (první je karta č. 2)\n"},
      {"records out of order", FileBytes({kZeman, kAdam, kBenes}),
       "karty.krt: karty mimo abecední pořadí: 1 (první je karta č. 2)\n"},
      {"control bytes", control, "karty.krt: karty s řídicími znaky v textu: 1 (první je karta č. 1)\n"},
      {"a first name without a surname", FileBytes({MakeCard("", "Maminka"), kAdam}),
       "karty.krt: karty bez příjmení: 1 (první je karta č. 1)\n"},
      {"a card without a name", FileBytes({kAdam, MakeCard("", "")}),
       "karty.krt: karty mimo abecední pořadí: 1 (první je karta č. 2)\n"
       "karty.krt: karty bez příjmení i jména: 1 (první je karta č. 2)\n"},
      {"more than 10,000 cards", FileBytes(std::vector<Card>(kMaxCards + 1, kAdam)),
       "karty.krt: více karet, než kartotéka smí mít (10001 z 10000)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("karty.krt", c.bytes);
    const bool clean = c.line.find("v pořádku") != std::string::npos;
    EXPECT_EQ(Run({"--check", "karty.krt"}), clean ? 0 : 1);
    EXPECT_EQ(out.str(), c.line);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(dir.Read("karty.krt"), c.bytes);
  }
  dir.Write("karty.krt", FileBytes({kAdam}));
  ASSERT_EQ(::link("karty.krt", "druhé.krt"), 0);
  EXPECT_EQ(Run({"--check", "karty.krt"}), 1);
  EXPECT_EQ(out.str(),
            "karty.krt: soubor má 2 pevné odkazy; uložení nahradí jen toto jméno, ostatní zůstanou se starým "
            "obsahem\n");
  for (const char* name : {"třetí.krt", "čtvrtá.krt", "pátá.krt"}) ASSERT_EQ(::link("karty.krt", name), 0);
  EXPECT_EQ(Run({"--check", "karty.krt"}), 1);
  EXPECT_EQ(out.str(),
            "karty.krt: soubor má 5 pevných odkazů; uložení nahradí jen toto jméno, ostatní zůstanou se starým "
            "obsahem\n");

  EXPECT_EQ(Run({"--check", "chybí.krt"}), 4);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "dorano: chybí.krt: kartotéku nelze přečíst (soubor neexistuje)\n");
}

TEST_F(CheckRepairTest, TheRepairKeepsTheOldBytesAndMendsWhatItCan) {
  const std::string tail(100, 'x');
  const std::string damaged = FileBytes({kZeman}) + OverlongStreet(kBenes) + FileBytes({kAdam}) + tail;
  dir.Write("karty.krt", damaged);
  EXPECT_EQ(Run({"--repair", "karty.krt"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "karty.krt: neúplný záznam na konci souboru (100 B za poslední celou kartou)\n"
            "karty.krt: karty s délkou pole větší než pole: 1 (první je karta č. 2)\n"
            "karty.krt: karty mimo abecední pořadí: 2 (první je karta č. 2)\n"
            "karty.krt: opraveno, karet: 3; původní obsah je v karty.krt.bak\n");
  EXPECT_EQ(dir.Read("karty.krt.bak"), damaged);
  // The street's length cut to its 30 bytes; every other byte as it was.
  std::string benes = OverlongStreet(kBenes);
  benes[62] = 30;
  EXPECT_EQ(dir.Read("karty.krt"), FileBytes({kAdam}) + benes + FileBytes({kZeman}));
  EXPECT_EQ(Run({"--check", "karty.krt"}), 0);

  // Nothing to mend: nothing written, no backup made again.
  ASSERT_EQ(::unlink("karty.krt.bak"), 0);
  EXPECT_EQ(Run({"--repair", "karty.krt"}), 0);
  EXPECT_EQ(out.str(), "karty.krt: nic k opravě\n");
  EXPECT_FALSE(dir.Exists("karty.krt.bak"));
}

// A card with a first name alone gets it for its surname, as an import gives
// it, and goes to its place by it; a card with no name at all stays as it is.
TEST_F(CheckRepairTest, TheRepairMakesAnOnlyFirstNameTheSurname) {
  Card maminka = MakeCard("", "Maminka");
  maminka.phone1.Assign("602 111 222");
  Card nameless = MakeCard("", "");
  nameless.phone1.Assign("123");
  const std::string damaged = FileBytes({nameless, maminka, kAdam, kZeman});
  dir.Write("karty.krt", damaged);
  EXPECT_EQ(Run({"--repair", "karty.krt"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "karty.krt: karty bez příjmení: 1 (první je karta č. 2)\n"
            "karty.krt: karty bez příjmení i jména: 1 (první je karta č. 1)\n"
            "karty.krt: opraveno, karet: 4; původní obsah je v karty.krt.bak\n");
  EXPECT_EQ(dir.Read("karty.krt.bak"), damaged);
  Card moved = MakeCard("Maminka", "");
  moved.phone1 = maminka.phone1;
  EXPECT_EQ(dir.Read("karty.krt"), FileBytes({nameless, kAdam, moved, kZeman}));
  EXPECT_EQ(Run({"--check", "karty.krt"}), 1);
  EXPECT_EQ(out.str(), "karty.krt: karty bez příjmení i jména: 1 (první je karta č. 1)\n");
  EXPECT_EQ(Run({"--repair", "karty.krt"}), 0);
  EXPECT_EQ(out.str(),
            "karty.krt: karty bez příjmení i jména: 1 (první je karta č. 1)\n"
            "karty.krt: nic k opravě\n");
}

// The backup holds the same contacts as the card file, so it takes the card
// file's permission bits, owner and group, as a save gives them to the new
// card file: whether or not an older backup was there, whatever its own.
TEST_F(CheckRepairTest, TheBackupTakesTheCardFilesModeOwnerAndGroup) {
  const bool root = geteuid() == 0;
  for (const bool olderBackup : {false, true}) {
    SCOPED_TRACE(olderBackup ? "over an older backup" : "a new backup");
    dir.Write("karty.krt", FileBytes({kZeman, kAdam}));
    ASSERT_EQ(::chmod("karty.krt", 0600), 0);
    if (root) {
      ASSERT_EQ(::chown("karty.krt", 65534, 100), 0);
    }
    if (olderBackup) {
      dir.Write("karty.krt.bak", "older");
      ASSERT_EQ(::chmod("karty.krt.bak", 0644), 0);
    } else if (dir.Exists("karty.krt.bak")) {
      ASSERT_EQ(::unlink("karty.krt.bak"), 0);
    }
    ASSERT_EQ(Run({"--repair", "karty.krt"}), 0) << err.str();
    struct stat backup {};
    ASSERT_EQ(::stat("karty.krt.bak", &backup), 0);
    EXPECT_EQ(backup.st_mode & 07777, 0600u);
    if (root) {
      EXPECT_EQ(backup.st_uid, 65534u);
      EXPECT_EQ(backup.st_gid, 100u);
    }
  }
}

TEST_F(CheckRepairTest, TheRepairLeavesAFileThatAnotherCopyHolds) {
  const std::string damaged = FileBytes({kZeman, kAdam});
  dir.Write("karty.krt", damaged);
  CardFile held;
  ASSERT_EQ(held.Open(fs, "karty.krt", OpenMode::ReadWrite), 0);
  env.lockWait = std::chrono::milliseconds(200);
  EXPECT_EQ(Run({"--repair", "karty.krt"}), 4);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("dorano: karty.krt: kartotéku má otevřenou jiná kopie programu ("), std::string::npos)
      << err.str();
  EXPECT_EQ(dir.Read("karty.krt"), damaged);
  EXPECT_FALSE(dir.Exists("karty.krt.bak"));
  EXPECT_EQ(Run({"--repair", "chybí.krt"}), 4);
}

}  // namespace
}  // namespace dorano
