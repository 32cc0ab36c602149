/*
 * Checks insertion, deletion, replacement and emptying in a card file kept in Czech order of its
 * keys. A change is staged in the CardFile and reaches the disk only with Commit, so tests open
 * a.krt with known bytes, change it, commit and compare the whole file. The random tests make the
 * same changes in ModelFile, a plain list, and expect equal bytes. Records are addressed from 0,
 * while the place that an insertion or a replacement returns counts from 1.
 */
#include "store/card_file_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/fatal_error.h"
#include "store/czech_compare.h"
#include "store_rig.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::MakeCard;
using test::RecordBytes;

class CardFileOperationsTest : public testing::Test {
 protected:
  // Tests call this once for each case without closing the file, so each case depends on Open
  // starting afresh, with nothing staged before. The ASSERT leaves only this helper, not the test
  // that called it.
  void OpenWith(const std::string& bytes) {
    dir.Write("a.krt", bytes);
    ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  }
  // Stages the card without committing it. If the insertion is refused, currentRecord keeps its
  // old value.
  void Insert(const Card& card) {
    const Insertion insertion = InsertCardSorted(file, card);
    ASSERT_FALSE(insertion.refused);
    currentRecord = insertion.place;
  }

  test::TempDir dir;
  test::StoreRig rig;
  // Bound to a member of rig, so it has to be declared after it: members are initialised in the
  // order of declaration.
  CardFile& file = rig.file;
  // The place the last insertion gave.
  int32_t currentRecord = 0;
};

// Declared in their Czech order, on which the expected lists rely. By byte values Č would come
// after Z, and Čapek after Zeman.
const Card kAdam = MakeCard("Adam", "Karel");
const Card kBenes = MakeCard("Beneš", "");
const Card kCapek = MakeCard("Čapek", "Jan");
const Card kDvorak = MakeCard("Dvořák", "Eva");
const Card kZeman = MakeCard("Zeman", "Ota");

TEST_F(CardFileOperationsTest, InsertionPlacesTheCardAndSelectsIt) {
  // Four cards with one key, as letter case does not count; the third argument tells them apart,
  // so that the order among equals can be checked.
  const Card novak1 = MakeCard("Novák", "Jan", "1"), novak2 = MakeCard("NOVÁK", "jan", "2");
  const Card novak3 = MakeCard("novák", "JAN", "3"), novak4 = MakeCard("Novák", "Jan", "4");
  struct Case {
    const char* what;
    std::vector<Card> stored;
    Card inserted;
    std::vector<Card> expected;
    // Counted from 1, so a card that sorts first gives 1. A card with equal keys goes behind all
    // of them: after Adam and three Nováks the fourth gets place 5.
    int32_t currentRecord;
  } cases[] = {
      {"into an empty file", {}, kBenes, {kBenes}, 1},
      {"before the one stored card", {kCapek}, kBenes, {kBenes, kCapek}, 1},
      {"after the one stored card", {kBenes}, kCapek, {kBenes, kCapek}, 2},
      {"equal to the one stored card", {novak1}, novak2, {novak1, novak2}, 2},
      {"before every stored card", {kBenes, kCapek, kDvorak}, kAdam, {kAdam, kBenes, kCapek, kDvorak}, 1},
      {"in the middle", {kAdam, kCapek, kZeman}, kBenes, {kAdam, kBenes, kCapek, kZeman}, 2},
      {"after every stored card", {kAdam, kBenes}, kZeman, {kAdam, kBenes, kZeman}, 3},
      {"after three equal keys",
       {kAdam, novak1, novak2, novak3, kZeman},
       novak4,
       {kAdam, novak1, novak2, novak3, novak4, kZeman},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(FileBytes(c.stored));
    Insert(c.inserted);
    EXPECT_EQ(dir.Read("a.krt"), FileBytes(c.stored)) << "nothing reaches the disk before the commit";
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_EQ(dir.Read("a.krt"), FileBytes(c.expected));
    EXPECT_EQ(currentRecord, c.currentRecord);
    EXPECT_EQ(file.Count(), static_cast<int32_t>(c.expected.size()));
  }
}

TEST_F(CardFileOperationsTest, DeletionRemovesOneRecord) {
  struct Case {
    const char* what;
    std::vector<Card> stored;
    // Counted from 0, unlike the place an insertion gives.
    int32_t index;
    std::vector<Card> expected;
  } cases[] = {
      {"the only card", {kBenes}, 0, {}},
      {"record 0 of two", {kBenes, kCapek}, 0, {kCapek}},
      {"the last card", {kAdam, kBenes, kCapek}, 2, {kAdam, kBenes}},
      {"a middle card", {kAdam, kBenes, kCapek, kZeman}, 1, {kAdam, kCapek, kZeman}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(FileBytes(c.stored));
    DeleteCardAt(file, c.index);
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_EQ(dir.Read("a.krt"), FileBytes(c.expected));
  }
}

// The list showed the record before another program cut the file: neither a
// deletion nor an edit may take another card in its place (with one card
// left, a deletion used to empty the file).
TEST_F(CardFileOperationsTest, ARecordCutOffSinceItWasCountedIsNeitherDeletedNorReplaced) {
  struct Case {
    const char* what;
    std::vector<Card> left;
    // Lies past the last card left: with two cards the valid indexes are 0 and 1, so 2 is the
    // first that is gone.
    int32_t index;
  } cases[] = {
      {"the file emptied", {}, 0},
      {"one card left", {kAdam}, 3},
      {"two cards left", {kAdam, kBenes}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(FileBytes(c.left));
    EXPECT_THROW(DeleteCardAt(file, c.index), CardFileShrank);
    EXPECT_THROW((void)ReplaceCardSorted(file, c.index, kZeman), CardFileShrank);
    // The throw has to come before anything is staged; the count here and the commit below show
    // that no part of either change remained.
    EXPECT_EQ(file.Count(), static_cast<int32_t>(c.left.size()));
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_EQ(dir.Read("a.krt"), FileBytes(c.left));
  }
}

TEST_F(CardFileOperationsTest, AnEditCommitsOnceAndLeavesOtherCardsByteForByte) {
  // Leftovers past the lengths of stored cards survive every move.
  std::string stored = FileBytes({kAdam, kCapek, kZeman});
  // Offset 377 lies past the text of these short cards, so the byte shows whether a record was
  // copied as it was or encoded anew.
  for (std::size_t record = 0; record < 3; ++record) stored[record * kCardSize + 377] = '\x5A';
  OpenWith(stored);
  // The card moves from the front to between Čapek and Zeman. Its place is counted without the old
  // record: Čapek 1, Dvořák 2, Zeman 3.
  EXPECT_EQ(ReplaceCardSorted(file, 0, MakeCard("Dvořák", "Adam")), 2);
  EXPECT_EQ(dir.Read("a.krt"), stored);
  // Leaves only the calls of the commit to be counted. The single rename shows that the removal
  // and the insertion of an edit reach the disk together.
  rig.fs.ClearTrace();
  EXPECT_EQ(file.Commit(), 0);
  const auto& trace = rig.fs.trace();
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](auto& call) { return call.starts_with("rename "); }), 1);
  // The two untouched records keep their 0x5A byte, while the edited one is encoded afresh and has
  // none.
  EXPECT_EQ(dir.Read("a.krt"), stored.substr(kCardSize, kCardSize) +
                                   RecordBytes(EncodeCard(MakeCard("Dvořák", "Adam"))) + stored.substr(2 * kCardSize));
}

TEST_F(CardFileOperationsTest, EmptyingIsStagedAndWrittenByTheCommit) {
  OpenWith(FileBytes({kAdam, kBenes}));
  EmptyCardFile(file);
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(dir.Read("a.krt"), FileBytes({kAdam, kBenes}));
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(dir.Read("a.krt"), "");
  // The commit left no temporary file beside the card file.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.krt"});
}

TEST_F(CardFileOperationsTest, AChangeStartsFromTheFileAsItIsOnDisk) {
  OpenWith(FileBytes({kAdam}));
  // Rewritten in place by someone else after the file was opened.
  dir.Write("a.krt", FileBytes({kBenes, kZeman}));
  // Adam is gone from the disk by now. The insertion has to see Beneš and Zeman, or the commit
  // would write the old contents over them.
  Insert(kCapek);
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(dir.Read("a.krt"), FileBytes({kBenes, kCapek, kZeman}));
}

// A file that ends in a piece shorter than a record (cut off by a full disk
// or a copy that stopped): every change works on the whole records and writes
// the piece after them as it was, wherever the change falls.
TEST_F(CardFileOperationsTest, APartialTailIsKeptBehindEveryChange) {
  const std::string tail(100, '\x11');
  struct Case {
    const char* what;
    std::vector<Card> stored;
    // Gets the open file and only stages; the loop commits. An ASSERT in such a function ends the
    // function alone, not the test.
    std::function<void(CardFile&)> change;
    std::vector<Card> expected;
  } cases[] = {
      {"an insertion in the middle",
       {kAdam, kCapek},
       [](CardFile& changed) { ASSERT_FALSE(InsertCardSorted(changed, kBenes).refused); },
       {kAdam, kBenes, kCapek}},
      {"an insertion that sorts first",
       {kBenes, kCapek},
       [](CardFile& changed) { ASSERT_FALSE(InsertCardSorted(changed, kAdam).refused); },
       {kAdam, kBenes, kCapek}},
      {"an insertion that sorts last",
       {kAdam, kBenes},
       [](CardFile& changed) { ASSERT_FALSE(InsertCardSorted(changed, kZeman).refused); },
       {kAdam, kBenes, kZeman}},
      {"an insertion into one card",
       {kAdam},
       [](CardFile& changed) { ASSERT_FALSE(InsertCardSorted(changed, kZeman).refused); },
       {kAdam, kZeman}},
      {"an insertion into no card",
       {},
       [](CardFile& changed) { ASSERT_FALSE(InsertCardSorted(changed, kZeman).refused); },
       {kZeman}},
      {"an edit of the last card",
       {kAdam, kBenes},
       [](CardFile& changed) { EXPECT_EQ(ReplaceCardSorted(changed, 1, kZeman), 2); },
       {kAdam, kZeman}},
      {"a deletion of the last card", {kAdam, kBenes}, [](CardFile& changed) { DeleteCardAt(changed, 1); }, {kAdam}},
      {"a deletion of the first card", {kAdam, kBenes}, [](CardFile& changed) { DeleteCardAt(changed, 0); }, {kBenes}},
      {"a deletion from one card", {kAdam}, [](CardFile& changed) { DeleteCardAt(changed, 0); }, {}},
      {"emptying", {kAdam, kBenes}, [](CardFile& changed) { EmptyCardFile(changed); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(FileBytes(c.stored) + tail);
    // Only whole records count; the 100 bytes behind them do not.
    EXPECT_EQ(file.Count(), static_cast<int32_t>(c.stored.size()));
    // Caught here, so that one failing case is reported and the others still run.
    try {
      c.change(file);
      EXPECT_EQ(file.Count(), static_cast<int32_t>(c.expected.size()));
      ASSERT_EQ(file.Commit(), 0);
    } catch (const FatalError& error) {
      ADD_FAILURE() << "run-time error " << error.errorNumber();
    }
    EXPECT_EQ(dir.Read("a.krt"), FileBytes(c.expected) + tail);
    // True even after emptying: the file then consists of the tail alone.
    EXPECT_TRUE(file.HasPartialTail());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.krt"});
  }
  // A second change after the commit keeps it still.
  OpenWith(FileBytes({kBenes}) + tail);
  // Before this second insertion the file has been rewritten by a commit, so the tail has to be
  // found again behind two records instead of one.
  ASSERT_FALSE(InsertCardSorted(file, kAdam).refused);
  ASSERT_EQ(file.Commit(), 0);
  ASSERT_FALSE(InsertCardSorted(file, kZeman).refused);
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_EQ(dir.Read("a.krt"), FileBytes({kAdam, kBenes, kZeman}) + tail);
}

// The simple model: a list of raw records. A new card goes after every card
// whose key sorts before or equal to its own (counted, not scanned for).
struct ModelFile {
  // records and keys run in parallel: entry i of one belongs to entry i of the other, so every
  // change has to touch both at the same index.
  std::vector<std::string> records;
  std::vector<std::string> keys;

  int32_t Insert(const Card& card) {
    const std::string key = CardKey(card);
    // CzechCompare(k, key) holds for keys that sort before key or equal to it. In a sorted list
    // their number is the index behind the last of them: with Adam, Novák and Zeman, another Novák
    // counts 2, goes to index 2 and gets place 3.
    const auto place = std::count_if(keys.begin(), keys.end(), [&](auto& k) { return CzechCompare(k, key); });
    records.insert(records.begin() + place, RecordBytes(EncodeCard(card)));
    keys.insert(keys.begin() + place, key);
    return static_cast<int32_t>(place) + 1;
  }
  void Delete(int32_t index) {
    // With one record or none the list is simply emptied, whatever the index, which also keeps
    // erase away from an empty vector.
    if (records.size() < 2) {
      records.clear();
      keys.clear();
      return;
    }
    records.erase(records.begin() + index);
    keys.erase(keys.begin() + index);
  }
  std::string Bytes() const {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
  }
};

// Makes a repeatable stream of cards: within one build the same seed gives the same cards and
// numbers, so the seed named in a failure is enough to replay it.
class RandomCards {
 public:
  explicit RandomCards(unsigned seed) : random_(seed) {}
  // Few distinct keys, so that equal keys (in differing letter case) are common.
  Card Next() {
    static const char* const kSurnames[] = {"Novák", "NOVÁK", "novak",  "Čapek", "Chalupa", "Cibulka",
                                            "Ďurka", "Žák",   "Dvořák", "Černý", "Ňuňka"};
    static const char* const kFirstNames[] = {"", "Jan", "JAN", "Eva", "Éva"};
    // The serial number makes each card of a stream different, so that two cards with equal keys
    // in the wrong order show up in the bytes.
    return MakeCard(kSurnames[Below(std::size(kSurnames))], kFirstNames[Below(std::size(kFirstNames))],
                    "#" + std::to_string(serial_++));
  }
  // Gives 0 to n - 1. n must be at least 1, since 0 - 1 would wrap to the largest size_t.
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
  int serial_ = 0;
};

TEST_F(CardFileOperationsTest, RandomChangesAgreeWithTheModel) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCards random(seed);
    ModelFile model;
    // Seeds 1 to 3 start with 0, 1 and 2 cards, so that the smallest files are covered for
    // certain; later seeds start with 0 to 29.
    const std::size_t initial = seed <= 3 ? seed - 1 : random.Below(30);
    for (std::size_t i = 0; i < initial; ++i) model.Insert(random.Next());
    // Stored records carry leftovers past their lengths, as old files do.
    for (std::string& record : model.records) {
      // Hits up to three of the record's last 30 bytes; the same byte may be drawn twice.
      for (std::size_t at = 0; at < 3; ++at) record[kCardSize - 1 - random.Below(30)] = '\x7F';
    }
    OpenWith(model.Bytes());
    for (int step = 0; step < 25; ++step) {
      const int32_t count = static_cast<int32_t>(model.records.size());
      // 0 inserts, 1 deletes and 2 edits. An empty file can only take an insertion, and Below(0)
      // is not allowed.
      const std::size_t kind = count == 0 ? 0 : random.Below(3);
      if (kind == 0) {
        const Card card = random.Next();
        Insert(card);
        // The file and the model each work out the place by themselves and have to agree on it.
        EXPECT_EQ(currentRecord, model.Insert(card)) << "step " << step;
      } else {
        const int32_t index = static_cast<int32_t>(random.Below(static_cast<std::size_t>(count)));
        // For the model an edit is a deletion followed by an insertion, so the deletion comes
        // first for both kinds. The new place is then counted without the old card, as
        // ReplaceCardSorted counts it.
        model.Delete(index);
        if (kind == 2) {  // an edit: the changed card goes to its new place
          const Card card = random.Next();
          EXPECT_EQ(ReplaceCardSorted(file, index, card), model.Insert(card)) << "step " << step;
        } else {
          DeleteCardAt(file, index);
        }
      }
      ASSERT_EQ(file.Commit(), 0);
      // Stops at the first difference, since the steps after it would only repeat it.
      ASSERT_EQ(dir.Read("a.krt"), model.Bytes()) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace dorano

namespace dorano {
namespace {

// The batch insertion of an import must leave the file exactly as one F2
// insertion after another would: checked on random files, sorted and not
// (a file written elsewhere may be out of order), with equal keys common, with
// leftovers past the lengths and with changes already staged.
TEST_F(CardFileOperationsTest, ABatchInsertionPlacesCardsAsSingleInsertionsWould) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCards random(seed);
    ModelFile model;
    // Seeds 1 to 4 start with 0 to 3 cards, the others with 0 to 39.
    const std::size_t initial = seed <= 4 ? seed - 1 : random.Below(40);
    for (std::size_t i = 0; i < initial; ++i) model.Insert(random.Next());
    // Only the records are shuffled, not the keys, so the model no longer fits together. From here
    // on it serves only as a source of bytes; the expected result comes from single insertions
    // into the file.
    if (seed % 3 == 0) std::ranges::shuffle(model.records, std::mt19937(seed));
    for (std::string& record : model.records) record[kCardSize - 1 - random.Below(30)] = '\x7F';
    // Every fifth seed has a batch of one card; the others have 0 to 49, so an empty batch can
    // occur too.
    std::vector<Card> batch(seed % 5 == 0 ? 1 : random.Below(50));
    for (Card& card : batch) card = random.Next();
    // A deletion staged first makes the batch find its places among changes not yet committed.
    const bool deleteFirst = seed % 4 == 0 && !model.records.empty();

    OpenWith(model.Bytes());
    if (deleteFirst) DeleteCardAt(file, 0);
    // In the order of the batch, so that cards with equal keys end up in that order. The batch
    // insertion has to keep it as well.
    for (const Card& card : batch) ASSERT_FALSE(InsertCardSorted(file, card).refused);
    ASSERT_EQ(file.Commit(), 0);
    const std::string oneByOne = dir.Read("a.krt");

    // The second run starts from the same bytes and the same staged deletion, so the two results
    // differ only if the insertion does.
    OpenWith(model.Bytes());
    if (deleteFirst) DeleteCardAt(file, 0);
    ASSERT_TRUE(InsertCardsSorted(file, batch));
    EXPECT_EQ(dir.Read("a.krt"), model.Bytes()) << "nothing reaches the disk before the commit";
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(dir.Read("a.krt"), oneByOne);
  }
}

// A batch lies in the staged changes as one run of cards; insertions and
// deletions staged after it, before any commit, fall inside that run and
// split it. Batches longer than the commit's copy buffer fill it more than
// once, between the kept records and a partial tail.
TEST_F(CardFileOperationsTest, ChangesStagedAfterABatchLandInsideItsRun) {
  const std::string tail(50, '\x11');
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCards random(seed);
    ModelFile model;
    // Below is called once, to set the counter; the cards are drawn after it.
    for (std::size_t i = random.Below(20); i > 0; --i) model.Insert(random.Next());
    // Seeds 3 and 6 have a partial tail: one with a small batch, the other with 1500 cards.
    const std::string kept = seed % 3 == 0 ? tail : "";
    OpenWith(model.Bytes() + kept);
    // Even seeds take 1500 cards, odd ones 1 to 60. The batch is never empty, so there is always a
    // card to delete below.
    std::vector<Card> batch(seed % 2 == 0 ? 1500 : 1 + random.Below(60));
    for (Card& card : batch) {
      card = random.Next();
      // One at a time in the order of the batch, which is the order the batch insertion has to
      // keep among equal keys.
      model.Insert(card);
    }
    ASSERT_TRUE(InsertCardsSorted(file, batch));
    for (int step = 0; step < 8; ++step) {
      // Steps 0, 2, 4 and 6 insert and the others delete, so the number of cards is in the end
      // what it was after the batch.
      if (step % 2 == 0) {
        const Card card = random.Next();
        Insert(card);
        EXPECT_EQ(currentRecord, model.Insert(card)) << "step " << step;
      } else {
        const auto index = static_cast<int32_t>(random.Below(model.records.size()));
        DeleteCardAt(file, index);
        model.Delete(index);
      }
    }
    ASSERT_EQ(file.Count(), static_cast<int32_t>(model.records.size()));
    CardBytes bytes;
    for (int32_t i = 0; i < file.Count(); ++i) {
      // Read before the commit, so each record has to be found through the staged changes. This
      // checks them apart from the writing that follows.
      file.ReadRaw(i, bytes);
      ASSERT_EQ(RecordBytes(bytes), model.records[static_cast<std::size_t>(i)]) << "record " << i;
    }
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(dir.Read("a.krt"), model.Bytes() + kept);
  }
}

TEST_F(CardFileOperationsTest, ABatchThatWouldPassTheLimitIsRefusedWhole) {
  const std::vector<Card> stored(kMaxCards - 3, kBenes);
  // Three cards fill the file exactly to kMaxCards and are accepted; the fourth would pass it.
  for (const auto& [added, accepted] : {std::pair{3, true}, std::pair{4, false}}) {
    SCOPED_TRACE(added);
    OpenWith(FileBytes(stored));
    const std::vector<Card> batch(static_cast<std::size_t>(added), kAdam);
    EXPECT_EQ(InsertCardsSorted(file, batch), accepted);
    // A refusal stages nothing, not even the three cards that would have fitted.
    EXPECT_EQ(file.hasStagedChanges(), accepted);
    EXPECT_EQ(file.Count(), accepted ? kMaxCards : kMaxCards - 3);
  }
}

// The limit is the store's: a full file refuses an insertion with a value and
// stages nothing, while an edit, which does not grow the file, still moves.
TEST_F(CardFileOperationsTest, AFullFileRefusesAnInsertionButNotAnEdit) {
  std::vector<Card> numbered;
  numbered.reserve(kMaxCards + 1);
  for (int32_t i = 0; i < kMaxCards + 1; ++i) {
    // Counting from 100000 gives numbers of equal length as long as there are fewer than 900000,
    // so their order as text is their numeric order. The M puts all these cards after Adam and
    // before Zeman.
    const std::string number = std::to_string(100000 + i);
    numbered.push_back(MakeCard("M" + number, ""));
  }
  struct Case {
    const char* what;
    int32_t stored;
    bool refused;
  } cases[] = {
      {"one short of the limit", kMaxCards - 1, false},
      {"at the limit", kMaxCards, true},
      {"past the limit, as an old file may be", kMaxCards + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Card> stored(numbered.begin(), numbered.begin() + c.stored);
    OpenWith(FileBytes(stored));
    EXPECT_EQ(CardFileFull(file), c.refused);
    const Insertion insertion = InsertCardSorted(file, kAdam);
    EXPECT_EQ(insertion.refused, c.refused);
    // A refusal gives place 0, which no inserted card can have. Adam sorts before every M and gets
    // place 1.
    EXPECT_EQ(insertion.place, c.refused ? 0 : 1);
    EXPECT_EQ(file.hasStagedChanges(), !c.refused);
    // A file already past the limit keeps all its cards; the limit only stops it from growing.
    EXPECT_EQ(file.Count(), c.refused ? c.stored : c.stored + 1);
    // With nothing staged the commit still gives 0, and the size on disk stays right.
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(dir.Read("a.krt").size(), static_cast<std::size_t>(file.Count()) * kCardSize);
  }
  // Goes on with the file of the last case, which holds kMaxCards + 1 cards. Zeman sorts after
  // every M, so the edited first card moves to the very end, and the file is as long as before.
  EXPECT_EQ(ReplaceCardSorted(file, 0, kZeman), kMaxCards + 1);
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_EQ(file.Count(), kMaxCards + 1);
  Card last;
  // Read counts from 0, so kMaxCards is the index of the last of kMaxCards + 1 cards.
  file.Read(kMaxCards, last);
  EXPECT_EQ(last, kZeman);
}

}  // namespace
}  // namespace dorano
