#include "editing/card_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace dorano {
namespace {

// Every field filled to its capacity with a letter of its own, so that a
// field read from the wrong place or with the wrong length shows.
Card DistinctCard() {
  Card card;
  for (int number = 1; number <= kFormFieldCount; ++number) {
    SetFormFieldText(card, number,
                     std::string(static_cast<std::size_t>(FormFieldCapacity(number)), static_cast<char>('a' + number)));
  }
  return card;
}

TEST(CardFields, FormOrderPutsTheSurnameFirst) {
  Card card;
  SetFormFieldText(card, 1, "Novák");
  SetFormFieldText(card, 2, "Jan");
  SetFormFieldText(card, 12, "poznámka");
  EXPECT_EQ(card.surname.view(), "Novák");
  EXPECT_EQ(card.firstName.view(), "Jan");
  EXPECT_EQ(card.custom3.view(), "poznámka");
  // A text longer than the field is cut to its capacity.
  SetFormFieldText(card, 5, "1234567");
  EXPECT_EQ(card.postCode.view(), "123456");
}

TEST(CardFields, RecordFieldsAreTheDecodedFields) {
  const Card card = DistinctCard();
  const CardBytes record = EncodeCard(card);
  for (int number = 1; number <= kFormFieldCount; ++number) {
    EXPECT_EQ(RecordFieldText(record, number), FormFieldText(card, number)) << number;
  }
  Card shorter = card;
  SetFormFieldText(shorter, 8, "a@b.cz");
  EXPECT_EQ(RecordFieldText(EncodeCard(shorter), 8), "a@b.cz");
}

TEST(CardFields, ADamagedLengthByteIsCutToTheCapacity) {
  CardBytes record = EncodeCard(DistinctCard());
  // The surname's length byte follows the first name's 31 bytes.
  record[31] = 255;
  EXPECT_EQ(RecordFieldText(record, 1), DecodeCard(record).surname.view());
  EXPECT_EQ(RecordFieldText(record, 1).size(), 30u);
}

}  // namespace
}  // namespace dorano
