// The one description of a card's twelve fields: their order in the record,
// their capacities, and the order the card form, the card view and the text
// export show them in. The record codec, the form, the views, the export, the
// exchange formats and the sample builder all read it, so that none of them
// keeps its own list. The captions the screens give the fields are the
// screens' own (output/field_captions.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "store/card.h"

namespace dorano {

struct CardField {
  std::string_view (*text)(const Card& card);
  // Takes text cut to the capacity.
  void (*assign)(Card& card, std::string_view text);
  // Writes the field as a record holds it, from its length byte on: the
  // length (cut to the capacity), the text, zeros up to the capacity.
  void (*encode)(const Card& card, uint8_t* record);
  std::size_t capacity;
  // 1..12: the place in the form, the view and the export (the surname
  // first, although the record stores the first name first).
  int shownNumber;
  // 0..2 for the free fields, whose captions the caption file gives; -1 for
  // the fields with fixed captions.
  int freeField;
};

namespace card_fields_detail {

template <auto member>
constexpr std::string_view Text(const Card& card) {
  return (card.*member).view();
}

template <auto member>
void Assign(Card& card, std::string_view text) {
  (card.*member).Assign(text);
}

// 255 bytes 0xFF, then 255 zeros: from kKeepFirst[255 - length] on, the
// mask that keeps the first length bytes of a text and clears the rest.
inline constexpr std::array<uint8_t, 510> kKeepFirst = [] {
  std::array<uint8_t, 510> mask{};
  std::fill_n(mask.begin(), 255, uint8_t{0xFF});
  return mask;
}();

template <auto member>
void Encode(const Card& card, uint8_t* record) {
  const auto& field = card.*member;
  constexpr std::size_t capacity = std::remove_cvref_t<decltype(field)>::kCapacity;
  const std::size_t length = std::min<std::size_t>(field.length, capacity);
  // Every card of an import and of a commit is encoded: over the whole
  // capacity, masked, with no branch, the compiler makes the copy a few
  // vector steps. Leftovers past the length in the field's own bytes become
  // zeros. The text and the mask are copied first, as the record's bytes
  // might otherwise overlap them for all the compiler knows.
  const std::array<char, capacity> text = field.chars;
  std::array<uint8_t, capacity> keep;
  std::copy_n(kKeepFirst.begin() + static_cast<std::ptrdiff_t>(255 - length), capacity, keep.begin());
  record[0] = static_cast<uint8_t>(length);
  for (std::size_t i = 0; i < capacity; ++i) record[1 + i] = static_cast<uint8_t>(text[i]) & keep[i];
}

template <auto member>
constexpr CardField Field(int shownNumber, int freeField = -1) {
  using Member = std::remove_cvref_t<decltype(std::declval<Card&>().*member)>;
  return {&Text<member>, &Assign<member>, &Encode<member>, Member::kCapacity, shownNumber, freeField};
}

}  // namespace card_fields_detail

inline constexpr std::size_t kCardFieldCount = 12;

// In record order.
inline constexpr std::array<CardField, kCardFieldCount> kCardFields = [] {
  using namespace card_fields_detail;
  return std::array<CardField, kCardFieldCount>{
      Field<&Card::firstName>(2),   Field<&Card::surname>(1),     Field<&Card::street>(3),
      Field<&Card::city>(4),        Field<&Card::postCode>(5),    Field<&Card::phone1>(6),
      Field<&Card::phone2>(7),      Field<&Card::email>(8),       Field<&Card::web>(9),
      Field<&Card::custom1>(10, 0), Field<&Card::custom2>(11, 1), Field<&Card::custom3>(12, 2),
  };
}();

// The fields with fixed captions come first in the shown order, the three free
// fields last.
inline constexpr std::size_t kFixedFieldCount = 9;

// The fields in the order the form, the view and the export show them.
inline constexpr std::array<const CardField*, kCardFieldCount> kShownFields = [] {
  std::array<const CardField*, kCardFieldCount> shown{};
  for (const CardField& field : kCardFields) shown[static_cast<std::size_t>(field.shownNumber - 1)] = &field;
  return shown;
}();

static_assert(
    [] {
      std::array<bool, kCardFieldCount> taken{};
      for (const CardField& field : kCardFields) {
        if (field.shownNumber < 1 || field.shownNumber > static_cast<int>(kCardFieldCount)) return false;
        if (std::exchange(taken[static_cast<std::size_t>(field.shownNumber - 1)], true)) return false;
      }
      return true;
    }(),
    "every place of the shown order is taken once");

static_assert(std::ranges::all_of(kCardFields,
                                  [](const CardField& field) {
                                    return (field.freeField < 0) == (field.shownNumber <= int{kFixedFieldCount});
                                  }),
              "the fields with fixed captions come first in the shown order");

// The record's bytes are the fields' length bytes and capacities, one after
// the other.
static_assert([] {
  std::size_t size = 0;
  for (const CardField& field : kCardFields) size += 1 + field.capacity;
  return size;
}() == kCardSize);

// Where a field lies in a record: its length byte, then its capacity's bytes.
struct FieldPlace {
  std::size_t offset;
  std::size_t capacity;
};

// The place of the field that member holds, for a pass that reads a few
// fields of every record without decoding the others.
template <auto member>
constexpr FieldPlace FieldPlaceOf() {
  // The field is the one whose text a card with only that member filled has.
  Card probe;
  (probe.*member).length = 1;
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    if (!field.text(probe).empty()) return {offset, field.capacity};
    offset += 1 + field.capacity;
  }
  throw "not a field of the card";
}

// A field's text in a record as DecodeCard reads it: a length byte above the
// capacity is read as the capacity.
inline std::string_view FieldText(const CardBytes& record, FieldPlace place) {
  const std::size_t length = std::min<std::size_t>(record[place.offset], place.capacity);
  return {reinterpret_cast<const char*>(record.data()) + place.offset + 1, length};
}

}  // namespace dorano
