// The card files the whole-program benchmarks run on: as many cards as asked,
// recombined from the sample as a real address book would hold them (names
// that repeat, first names that go with the surname, cities with their own
// postcodes), in the program's order, and the same file on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/card.h"
#include "store/czech_compare.h"
#include "store/store_rig.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

constexpr uint8_t kCp852SmallAAcute = 0xA0;

// The tool's exit status.
int MakeContacts(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {DORANO_MAKE_CONTACTS};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (std::string& argument : argv) args.push_back(argument.data());
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool IsWoman(const Card& card) {
  const std::string_view surname = card.surname.view();
  return !surname.empty() && static_cast<uint8_t>(surname.back()) == kCp852SmallAAcute;
}

class MakeContactsTest : public testing::Test {
 protected:
  std::vector<Card> Made(int count, const std::string& name = "karty.krt") {
    EXPECT_EQ(MakeContacts({DORANO_SAMPLE_CARDS, std::to_string(count), name}), 0);
    const std::string bytes = dir_.Read(name);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(count) * kCardSize);
    return test::CardsOfFileBytes(bytes);
  }

  test::TempDir dir_;
};

TEST_F(MakeContactsTest, RecombinesTheSampleIntoRealisticCardsInTheProgramsOrder) {
  const std::vector<Card> sample = test::CardsOfFileBytes(test::ReadFileBytes(DORANO_SAMPLE_CARDS));
  ASSERT_FALSE(sample.empty());
  std::set<std::string> surnames, womensFirstNames, mensFirstNames;
  std::set<std::pair<std::string, std::string>> cities;
  for (const Card& card : sample) {
    if (!card.firstName.empty()) {
      surnames.emplace(card.surname.view());
      (IsWoman(card) ? womensFirstNames : mensFirstNames).emplace(card.firstName.view());
    }
    cities.emplace(card.city.view(), card.postCode.view());
  }

  constexpr int kCount = 3000;
  const std::vector<Card> cards = Made(kCount);
  ASSERT_EQ(cards.size(), static_cast<std::size_t>(kCount));
  std::map<std::string, int> names;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    SCOPED_TRACE("card " + std::to_string(i));
    if (i > 0) {
      EXPECT_TRUE(CzechCompare(CardKey(cards[i - 1]), CardKey(card)));
    }
    EXPECT_TRUE(surnames.count(std::string(card.surname.view())));
    EXPECT_TRUE((IsWoman(card) ? womensFirstNames : mensFirstNames).count(std::string(card.firstName.view())));
    EXPECT_TRUE(cities.count({std::string(card.city.view()), std::string(card.postCode.view())}));
    ++names[CardKey(card)];
  }
  // Names repeat, as in a real book, yet the list is no one name over and over.
  const int commonest = std::max_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                        })->second;
  EXPECT_GE(commonest, 3);
  EXPECT_GE(names.size(), 200u);
  EXPECT_LT(names.size(), cards.size());
  // Men and women both.
  const auto women = std::count_if(cards.begin(), cards.end(), IsWoman);
  EXPECT_GT(women, kCount / 3);
  EXPECT_LT(women, kCount * 2 / 3);
}

TEST_F(MakeContactsTest, TheSameArgumentsMakeTheSameFile) {
  Made(500, "a.krt");
  Made(500, "b.krt");
  EXPECT_EQ(dir_.Read("a.krt"), dir_.Read("b.krt"));
  EXPECT_TRUE(Made(0).empty());
}

TEST_F(MakeContactsTest, RefusesACountOutsideTheFilesLimit) {
  for (const std::string count : {"-1", "10001", "many", "12x", ""}) {
    EXPECT_EQ(MakeContacts({DORANO_SAMPLE_CARDS, count, "karty.krt"}), 2) << count;
    EXPECT_FALSE(dir_.Exists("karty.krt")) << count;
  }
}

}  // namespace
}  // namespace dorano
