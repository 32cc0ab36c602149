// The sample card file that the build makes for the run command: in the
// program's order, with the kinds of cards a newcomer should meet, and with
// its own captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/caption_file.h"
#include "store/card.h"
#include "store/czech_compare.h"
#include "store/store_rig.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

// The size check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
// value. A stray tail is therefore reported, and the test still goes on with the cards it gets.
std::vector<Card> SampleCards() {
  const std::string bytes = test::ReadFileBytes(DORANO_SAMPLE_CARDS);
  EXPECT_EQ(bytes.size() % kCardSize, 0u);
  return test::CardsOfFileBytes(bytes);
}

// Counts how many of the twelve listed fields hold text. A field added to this list also changes
// the 12 that the test compares with for a completely filled card.
std::size_t FilledFields(const Card& c) {
  std::size_t filled = 0;
  for (const std::string_view field :
       {c.firstName.view(), c.surname.view(), c.street.view(), c.city.view(), c.postCode.view(), c.phone1.view(),
        c.phone2.view(), c.email.view(), c.web.view(), c.custom1.view(), c.custom2.view(), c.custom3.view()})
    filled += field.empty() ? 0 : 1;
  return filled;
}

TEST(SampleTest, CardsStandInTheProgramsOrderAndShowEveryKindOfRow) {
  const std::vector<Card> cards = SampleCards();
  ASSERT_GE(cards.size(), 50u);
  ASSERT_LE(cards.size(), 70u);
  // Each flag is or-ed over the whole file, so one card of a kind is enough, wherever it stands.
  bool everyField = false, surnameOnly = false, longName = false, equalKeys = false, accents = false;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string key = CardKey(cards[i]);
    SCOPED_TRACE(Utf8FromCp852(key));
    EXPECT_FALSE(cards[i].surname.empty());
    // The last card has no successor, so the guard keeps the index inside the vector.
    if (i + 1 < cards.size()) {
      const std::string next = CardKey(cards[i + 1]);
      // Equal neighbours must pass too, since the test also demands at least one such pair.
      // CzechCompare is thus expected to be true for two equal keys.
      EXPECT_TRUE(CzechCompare(key, next)) << "before " << Utf8FromCp852(next);
      equalKeys |= key == next;
    }
    everyField |= FilledFields(cards[i]) == 12;
    surnameOnly |= FilledFields(cards[i]) == 1;
    longName |= key.size() > 41;
    // CP852 stores a letter in one byte and UTF-8 needs more for an accented one: "Novák" grows
    // from 5 bytes to 6.
    accents |= Utf8FromCp852(key).size() > key.size();
  }
  EXPECT_TRUE(everyField);
  EXPECT_TRUE(surnameOnly);
  EXPECT_TRUE(longName);
  EXPECT_TRUE(equalKeys);
  EXPECT_TRUE(accents);
}

TEST(SampleTest, CaptionsAreTheSamplesOwn) {
  const std::string record = test::ReadFileBytes(DORANO_SAMPLE_CAPTIONS);
  ASSERT_EQ(record.size(), kCaptionRecordSize);
  const CustomLabels defaults = DefaultCustomLabels();
  for (std::size_t k = 0; k < 3; ++k) {
    // Each caption takes 15 bytes, a length byte and up to 14 bytes of text, so the length bytes
    // stand at 0, 15 and 30.
    const std::size_t length = static_cast<uint8_t>(record[k * 15]);
    ASSERT_LE(length, 14u);
    const std::string caption = record.substr(k * 15 + 1, length);
    EXPECT_FALSE(caption.empty()) << k;
    EXPECT_NE(caption, defaults[k].str()) << k;
  }
}

}  // namespace
}  // namespace dorano
