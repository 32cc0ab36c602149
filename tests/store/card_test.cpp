#include "store/card.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/czech_compare.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;

struct FieldPlace {
  const char* name;
  std::size_t offset, capacity;
};

// The record layout, field after field.
constexpr FieldPlace kLayout[] = {
    {"firstName", 0, 30}, {"surname", 31, 30},  {"street", 62, 30},   {"city", 93, 30},
    {"postCode", 124, 6}, {"phone1", 131, 20},  {"phone2", 152, 20},  {"email", 173, 40},
    {"web", 214, 40},     {"custom1", 255, 40}, {"custom2", 296, 40}, {"custom3", 337, 40},
};

// Every field at its full capacity, each filled with its own letter.
Card FullCard() {
  Card card;
  auto fill = [](auto& field, char letter) { field.Assign(std::string(field.kCapacity, letter)); };
  fill(card.firstName, 'a');
  fill(card.surname, 'b');
  fill(card.street, 'c');
  fill(card.city, 'd');
  fill(card.postCode, 'e');
  fill(card.phone1, 'f');
  fill(card.phone2, 'g');
  fill(card.email, 'h');
  fill(card.web, 'i');
  fill(card.custom1, 'j');
  fill(card.custom2, 'k');
  fill(card.custom3, 'l');
  return card;
}

TEST(CardCodec, FullFieldsSitAtTheirOffsetsAndReadBackWhole) {
  const Card card = FullCard();
  const CardBytes bytes = EncodeCard(card);
  std::size_t next = 0;
  char letter = 'a';
  for (const FieldPlace& field : kLayout) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.offset, next);
    EXPECT_EQ(bytes[field.offset], field.capacity);
    const std::string text(bytes.begin() + field.offset + 1, bytes.begin() + field.offset + 1 + field.capacity);
    EXPECT_EQ(text, std::string(field.capacity, letter++));
    next = field.offset + 1 + field.capacity;
  }
  EXPECT_EQ(next, kCardSize);
  EXPECT_EQ(DecodeCard(bytes), card);
}

TEST(CardCodec, ShortFieldsAreWrittenWithZerosPastTheirLength) {
  Card card;
  card.surname = "Novák"_cp;
  // Leftovers of a longer text past the length must not reach the disk.
  card.surname.chars[10] = 'x';
  card.custom3.chars[39] = 'y';
  const CardBytes bytes = EncodeCard(card);
  EXPECT_EQ(bytes[31], 5);
  EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 37), std::string("Novák"_cp));
  for (std::size_t i = 37; i < kCardSize; ++i) {
    ASSERT_EQ(bytes[i], 0) << "byte " << i;
  }
}

TEST(CardCodec, LengthBytesAboveTheCapacityReadAsTheCapacity) {
  CardBytes bytes;
  bytes.fill(0xFF);
  const Card card = DecodeCard(bytes);
  EXPECT_EQ(card.firstName.view(), std::string(30, '\xFF'));
  EXPECT_EQ(card.postCode.view(), std::string(6, '\xFF'));
  EXPECT_EQ(card.phone2.view(), std::string(20, '\xFF'));
  EXPECT_EQ(card.custom3.view(), std::string(40, '\xFF'));
  const CardBytes again = EncodeCard(card);
  for (const FieldPlace& field : kLayout) EXPECT_EQ(again[field.offset], field.capacity) << field.name;
}

TEST(CardCodec, BytesPastTheLengthAreIgnoredWhenReading) {
  // Random records: whatever their length bytes and leftovers, decoding
  // keeps every field within its capacity, and a decoded card survives its
  // own round trip.
  std::mt19937 random(378);
  for (int round = 0; round < 200; ++round) {
    CardBytes bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // Short lengths in half the rounds, so that leftovers follow the text.
    if (round % 2 == 0) {
      for (const FieldPlace& field : kLayout) bytes[field.offset] = static_cast<uint8_t>(random() % 4);
    }
    const Card card = DecodeCard(bytes);
    for (const FieldPlace& field : kLayout) {
      const std::size_t expected = std::min<std::size_t>(bytes[field.offset], field.capacity);
      ASSERT_EQ(EncodeCard(card)[field.offset], expected) << field.name;
    }
    ASSERT_EQ(DecodeCard(EncodeCard(card)), card);
  }
}

TEST(CardCodec, TheKeyIsSurnameSpaceFirstName) {
  Card card;
  card.surname = "Novák"_cp;
  card.firstName.Assign("Jan");
  EXPECT_EQ(CardKey(card), "Novák Jan"_cp);
  card.firstName.Clear();
  EXPECT_EQ(CardKey(card), "Novák "_cp);
}

// The sort key must order exactly as the collation orders the key texts, ties
// included: pairs chosen to sit on the edges (a control byte below the
// appended space, own trailing spaces, full fields, accents, case, bytes that
// weigh as their codes), then random names over a small alphabet so that
// equal and nearly equal keys are common. The key read from a record is the
// key of the card the record decodes to.
TEST(CardCodec, TheSortKeyOrdersAsTheCollationOrdersTheKeys) {
  const auto card = [](const std::string& surname, const std::string& firstName) {
    Card made;
    made.surname.Assign(surname);
    made.firstName.Assign(firstName);
    return made;
  };
  const std::string full(30, '\xFF');
  std::vector<std::pair<Card, Card>> pairs = {
      {card("AB\x01", ""), card("AB", "")},
      {card("AB", "\x01"), card("AB", "")},
      {card("Nov", ""), card("Nov ", "")},
      {card("Nov", "  "), card("Nov", "")},
      {card("Nov", "Jan"), card("Nov Jan", "")},
      {card("Nov\x1F", ""), card("Nov", "")},
      {card("N\xA0", "x"), card("n\xB5", "X")},
      {card("\x8B", ""), card("\x8A", "")},
      {card("\xD2", ""), card("\xD4", "")},
      {card(full, full), card(full, full + "x")},
      {card(full, full), card(full, std::string(29, '\xFF') + "\xFE")},
      {card("", ""), card(" ", "")},
      {card("", ""), card("", "\x01")},
  };
  std::mt19937 random(61);
  const char alphabet[] = {' ', '\x01', 'a', 'A', 'c', 'h', '\xA0', '\xB5', '\x7F', '\xFF'};
  const auto name = [&] {
    std::string text(random() % 31, ' ');
    for (char& c : text) c = alphabet[random() % sizeof alphabet];
    return text;
  };
  for (int i = 0; i < 2000; ++i) pairs.emplace_back(card(name(), name()), card(name(), name()));
  for (const auto& [a, b] : pairs) {
    const std::string keyA = Utf8FromCp852(CardKey(a));
    const std::string keyB = Utf8FromCp852(CardKey(b));
    SCOPED_TRACE("\"" + keyA + "\" against \"" + keyB + "\"");
    EXPECT_EQ(SortKeyOf(a) <= SortKeyOf(b), CzechCompare(CardKey(a), CardKey(b)));
    EXPECT_EQ(SortKeyOf(b) <= SortKeyOf(a), CzechCompare(CardKey(b), CardKey(a)));
    EXPECT_TRUE(SortKeyOf(EncodeCard(a)) == SortKeyOf(a));
  }
  CardBytes longLengths{};
  longLengths[0] = longLengths[31] = 0xFF;
  EXPECT_TRUE(SortKeyOf(longLengths) == SortKeyOf(DecodeCard(longLengths)));
}

}  // namespace
}  // namespace dorano
