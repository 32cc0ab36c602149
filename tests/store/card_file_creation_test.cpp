// The making of a new card file with its caption file: sorted cards and the
// captions once it is done, a name taken meanwhile left as it is, and at
// every moment an interruption can come, no card file or the whole new one
// beside its captions.
#include "store/card_file_creation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/caption_file.h"
#include "store/store_rig.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;
using test::CardsOfFileBytes;
using test::FileBytes;
using test::MakeCard;

const std::vector<Card> kCards = {MakeCard("Zeman", "Ota"), MakeCard("Čapek", "Karel"), MakeCard("Adam", "Jan", "1"),
                                  MakeCard("Adam", "Jan", "2")};
const std::vector<Card> kSorted = {kCards[2], kCards[3], kCards[1], kCards[0]};
const CustomLabels kCaptions = {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp};
const CustomLabels kOlderCaptions = {"Stará 1"_cp, "Stará 2"_cp, "Stará 3"_cp};

class CardFileCreationTest : public testing::Test {
 protected:
  // The names in the directory but the temporary files that an interrupted
  // creation leaves for the next one to sweep.
  std::vector<std::string> Names() const {
    std::vector<std::string> names = dir.Names();
    std::erase_if(names, [](const std::string& name) { return name.find(".dorano-tmp") != std::string::npos; });
    return names;
  }

  test::TempDir dir;
  test::StoreRig rig;
};

TEST_F(CardFileCreationTest, TheCardsInTheirOrderAndTheCaptionsAndNothingElse) {
  ASSERT_EQ(CreateCardFile(rig.fs, "nova.krt", kCards, kCaptions), 0);
  EXPECT_EQ(CardsOfFileBytes(dir.Read("nova.krt")), kSorted);
  EXPECT_EQ(LoadCaptions(rig.fs, "nova.krt"), kCaptions);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"nova.krt", "nova.ksp"}));
  // An older caption file beside no card file gives way to the new one.
  dir.Write("druha.ksp", "short");
  ASSERT_EQ(CreateCardFile(rig.fs, "druha.krt", {}, kCaptions), 0);
  EXPECT_EQ(dir.Read("druha.krt"), "");
  EXPECT_EQ(LoadCaptions(rig.fs, "druha.krt"), kCaptions);
}

TEST_F(CardFileCreationTest, ANameTakenByThenIsLeftAsItIs) {
  const std::string theirs = FileBytes({MakeCard("Jiný", "Import")});
  for (const bool withCaptions : {false, true}) {
    SCOPED_TRACE(withCaptions ? "with its caption file" : "alone");
    dir.Write("nova.krt", theirs);
    if (withCaptions) {
      ASSERT_EQ(SaveCaptions(rig.fs, "nova.krt", kOlderCaptions), 0);
    }
    const std::vector<std::string> before = dir.Names();
    EXPECT_EQ(CreateCardFile(rig.fs, "nova.krt", kCards, kCaptions), EEXIST);
    EXPECT_EQ(dir.Read("nova.krt"), theirs);
    EXPECT_EQ(dir.Names(), before);
    if (withCaptions) {
      EXPECT_EQ(LoadCaptions(rig.fs, "nova.krt"), kOlderCaptions);
    }
  }
}

// A creation that another copy of the program is making with an older
// caption file of that name holds that file: the second one stays away.
TEST_F(CardFileCreationTest, TwoCreationsOverAnOlderCaptionFileTakeTurns) {
  ASSERT_EQ(SaveCaptions(rig.fs, "nova.krt", kOlderCaptions), 0);
  std::unique_ptr<OpenFile> held;
  ASSERT_EQ(rig.fs.Open("nova.ksp", OpenMode::ReadOnly, held), 0);
  ASSERT_EQ(held->TryLock(), 0);
  EXPECT_EQ(CreateCardFile(rig.fs, "nova.krt", kCards, kCaptions), EEXIST);
  EXPECT_FALSE(dir.Exists("nova.krt"));
  EXPECT_EQ(LoadCaptions(rig.fs, "nova.krt"), kOlderCaptions);
  held->Close();
}

// From any call on, every call fails, as if the program were killed there:
// the card file is not there, or it is whole with the new captions beside
// it. A failure of one call alone leaves nothing of the creation (an older
// caption file with its captions), or all of it.
TEST_F(CardFileCreationTest, AnInterruptionAtAnyCallLeavesNoCardFileOrTheWholeOne) {
  for (const bool older : {false, true}) {
    for (const bool killed : {true, false}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(older ? "over an older caption file, " : "") + (killed ? "killed" : "failed") +
                     " at call " + std::to_string(n));
        for (const std::string& name : dir.Names()) std::remove(name.c_str());
        if (older) {
          ASSERT_EQ(SaveCaptions(rig.fs, "nova.krt", kOlderCaptions), 0);
        }
        rig.fs.ClearTrace();
        rig.fs.FailAnyCall(n, EIO, killed);
        const int error = CreateCardFile(rig.fs, "nova.krt", kCards, kCaptions);
        rig.fs.ClearFailures();
        const bool anyFailed =
            std::ranges::any_of(rig.fs.trace(), [](const std::string& call) { return call.ends_with("-> 5"); });
        if (dir.Exists("nova.krt")) {
          EXPECT_EQ(CardsOfFileBytes(dir.Read("nova.krt")), kSorted);
          EXPECT_EQ(dir.Read("nova.krt").size(), kSorted.size() * kCardSize);
          EXPECT_EQ(LoadCaptions(rig.fs, "nova.krt"), kCaptions);
        } else {
          EXPECT_NE(error, 0);
          if (!killed) {
            EXPECT_EQ(Names(), older ? std::vector<std::string>{"nova.ksp"} : std::vector<std::string>{});
            if (older) {
              EXPECT_EQ(LoadCaptions(rig.fs, "nova.krt"), kOlderCaptions);
            }
          }
        }
        if (!anyFailed) {
          EXPECT_EQ(error, 0);
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dorano
