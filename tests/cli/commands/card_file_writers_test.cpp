// The modes that write into an existing card file (--import, --add-email,
// --repair): a file that is no card file is refused before anything is
// written, and a file another copy holds is waited for a bounded time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cli/mode_rig.h"
#include "store/card_file.h"
#include "store/card_file_operations.h"
#include "store/store_rig.h"

namespace dorano {
namespace {

using namespace std::chrono_literals;
using test::FileBytes;
using test::ModeRig;

const std::string kMail = "From: Eva Malá <eva@example.cz>\r\nSubject: x\r\n\r\ntext\r\n";

struct Writer {
  const char* what;
  std::vector<std::string> args;  // the card file is "cil.krt"
  std::string input;
};

std::vector<Writer> Writers() {
  return {
      {"an import", {"--import", "c.vcf", "cil.krt"}, ""},
      {"an added sender", {"--add-email", "cil.krt"}, kMail},
      {"a repair", {"--repair", "cil.krt"}, ""},
  };
}

class CardFileWritersTest : public testing::Test {
 protected:
  void SetUp() override { rig.dir.Write("c.vcf", "BEGIN:VCARD\r\nN:Bureš;Jan;;;\r\nEND:VCARD\r\n"); }
  ModeRig rig;
};

TEST_F(CardFileWritersTest, AFileThatIsNoCardFileIsRefusedAndLeftAsItWas) {
  const std::string vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Jan;;;\r\nEND:VCARD\r\n";
  std::string vcardOfRecordSize;
  while (vcardOfRecordSize.size() < 2 * kCardSize) vcardOfRecordSize += vcard;
  vcardOfRecordSize.resize(2 * kCardSize);
  const struct {
    const char* what;
    std::string bytes;
    std::string why;
  } files[] = {
      {"a vCard", vcard, "soubor není kartotéka, je to text"},
      {"a vCard of two records' size", vcardOfRecordSize, "soubor není kartotéka, je to text"},
      {"a CSV file", "Příjmení,Jméno\r\nNovák,Jan\r\n", "soubor není kartotéka, je to text"},
      {"notes", "Zavolat Janě do pátku, jinak napsat.\n", "soubor není kartotéka, je to text"},
      {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + std::string(400, '\xEE'),
       "soubor není kartotéka"},
  };
  for (const Writer& writer : Writers()) {
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(writer.what) + " into " + file.what);
      rig.dir.Write("cil.krt", file.bytes);
      const std::vector<std::string> before = rig.dir.Names();
      const auto run = rig.Run(writer.args, writer.input);
      EXPECT_EQ(run.status, 4);
      EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
      EXPECT_NE(run.err.find(file.why), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(rig.dir.Read("cil.krt"), file.bytes);
      EXPECT_EQ(rig.dir.Names(), before);
    }
  }
}

// A card file cut short keeps its piece after the cards added; one with a
// length byte past its field is mended by the repair, not added to.
TEST_F(CardFileWritersTest, ACardFileCutShortIsOneAndADamagedOneGoesToTheRepair) {
  const std::string whole = FileBytes({ModeRig::Person("Adam", "Karel")});
  const std::string piece = FileBytes({ModeRig::Person("Zeman", "Ota")}).substr(0, 100);
  for (const Writer& writer : Writers()) {
    if (writer.args[0] == "--repair") continue;
    SCOPED_TRACE(writer.what);
    rig.dir.Write("cil.krt", whole + piece);
    const auto run = rig.Run(writer.args, writer.input);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string after = rig.dir.Read("cil.krt");
    EXPECT_EQ(after.size(), 2 * kCardSize + piece.size());
    EXPECT_TRUE(after.ends_with(piece));
  }
  std::string damaged = whole + whole;
  damaged[kCardSize + 31] = static_cast<char>(99);
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    rig.dir.Write("cil.krt", damaged);
    const auto run = rig.Run(writer.args, writer.input);
    if (writer.args[0] == "--repair") {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(rig.dir.Read("cil.krt.bak"), damaged);
      continue;
    }
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("karta č. 2 má délku pole větší než pole (opraví ji dorano --repair)"), std::string::npos)
        << run.err;
    EXPECT_EQ(rig.dir.Read("cil.krt"), damaged);
  }
}

// Another copy that holds the file for a moment is waited for; one that
// holds it longer than the wait is refused with exit 4 once the wait is over.
TEST_F(CardFileWritersTest, AHeldFileIsWaitedForABoundedTime) {
  using Clock = std::chrono::steady_clock;
  rig.lockWait = 400ms;
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    rig.dir.Write("cil.krt", FileBytes({ModeRig::Person("Zeman", "Ota"), ModeRig::Person("Adam", "Karel")}));
    const std::string before = rig.dir.Read("cil.krt");
    test::StoreRig other;
    ASSERT_EQ(other.file.Open(other.fs, "cil.krt", OpenMode::ReadWrite), 0);
    auto start = Clock::now();
    auto run = rig.Run(writer.args, writer.input);
    EXPECT_GE(Clock::now() - start, 400ms);
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_EQ(rig.dir.Read("cil.krt"), before);

    std::thread closer([&] {
      std::this_thread::sleep_for(100ms);
      other.file.Close();
    });
    run = rig.Run(writer.args, writer.input);
    closer.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(rig.dir.Read("cil.krt"), before);
  }
}

}  // namespace
}  // namespace dorano
