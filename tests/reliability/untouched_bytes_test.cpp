// Adding, editing or deleting one card through the card list and the form
// leaves every other record byte for byte as it was, bytes past the texts'
// lengths included, in its new place, and keeps the file's permission bits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "browser/browse_cards.h"
#include "editing/editing_fixture.h"
#include "reliability/fault_rig.h"
#include "store/store_rig.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano::test {
namespace {

constexpr std::array<std::size_t, 12> kFieldCapacities = {30, 30, 30, 30, 6, 20, 20, 40, 40, 40, 40, 40};

// The record of card with every byte past a text's length set to a pattern of
// the record's own, as an old program leaves them; only a raw copy keeps them.
std::string NoisyRecord(const Card& card, int seed) {
  std::string record = FileBytes({card});
  std::size_t slot = 0;
  for (const std::size_t capacity : kFieldCapacities) {
    const auto length = static_cast<uint8_t>(record[slot]);
    for (std::size_t b = slot + 1 + length; b <= slot + capacity; ++b)
      record[b] = static_cast<char>(0x80 + (b * 7 + static_cast<std::size_t>(seed) * 13) % 0x7F);
    slot += 1 + capacity;
  }
  return record;
}

std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + kCardSize <= bytes.size(); at += kCardSize)
    records.push_back(bytes.substr(at, kCardSize));
  return records;
}

struct Change {
  const char* name;
  std::function<void(ScriptedTerminal&)> keys;
  int removedOld;     // 0-based old record that the change takes away, or -1
  const char* added;  // surname (UTF-8) of the record it writes, or nullptr
};

const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"adding", [](ScriptedTerminal& t) { t.Press(key::kF2).Type("Černý").Press(key::kF2).Press(key::kEsc); }, -1,
       "Černý"},
      // The first card becomes Zeman and moves to the end.
      {"editing",
       [](ScriptedTerminal& t) {
         t.Press(key::kF3);
         for (int i = 0; i < 5; ++i) t.Press(key::kBackspace);
         t.Type("Zeman").Press(key::kF2).Press(key::kEsc);
       },
       0, "Zeman"},
      {"deleting the third card",
       [](ScriptedTerminal& t) { t.Press(key::kDown).Press(key::kDown).Press(key::kF4).Press('a').Press(key::kEsc); },
       2, nullptr},
  };
  return changes;
}

TEST(UntouchedBytesTest, EveryOtherRecordStaysByteForByteAndTheModeIsKept) {
  const std::vector<Card> cards = {CardOf({"Beneš", "Adam"}), CardOf({"Dvořák", "Jan"}), CardOf({"Kučera", "Eva"}),
                                   CardOf({"Novák", "Petr"}), CardOf({"Svoboda", "Olga", "Dlouhá 5"})};
  std::vector<std::string> old;
  for (std::size_t i = 0; i < cards.size(); ++i) old.push_back(NoisyRecord(cards[i], static_cast<int>(i)));
  std::string oldBytes;
  for (const std::string& record : old) oldBytes += record;

  for (const Change& change : Changes()) {
    for (const mode_t mode : {mode_t{0644}, mode_t{0600}}) {
      SCOPED_TRACE(std::string(change.name) + ", mode " + std::to_string(mode));
      FaultRig rig;
      rig.dir.Write("karty.krt", oldBytes);
      ASSERT_EQ(chmod("karty.krt", mode), 0);
      change.keys(rig.terminal);
      rig.app.file.name = FileName(std::string_view("karty.krt"));
      BrowseCards(rig.app);

      std::vector<std::string> now = Records(rig.dir.Read("karty.krt"));
      std::vector<std::string> expected = old;
      if (change.removedOld >= 0) expected.erase(expected.begin() + change.removedOld);
      if (change.added) {
        const std::string surname = Cp852FromUtf8(change.added);
        const auto added = std::find_if(now.begin(), now.end(), [&](const std::string& record) {
          return record.substr(32, surname.size()) == surname && static_cast<uint8_t>(record[31]) == surname.size();
        });
        ASSERT_NE(added, now.end()) << "the written card is missing";
        now.erase(added);
      }
      ASSERT_EQ(now.size(), expected.size());
      for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "record " << i;

      struct stat status {};
      ASSERT_EQ(stat("karty.krt", &status), 0);
      EXPECT_EQ(status.st_mode & 07777, mode);
    }
  }
}

}  // namespace
}  // namespace dorano::test
