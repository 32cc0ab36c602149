/*
 * Converts between UTF-8 test text, cards and raw card file bytes, where records of kCardSize
 * bytes follow one another with nothing between them.
 */
#include "store_rig.h"

#include <algorithm>

#include "text/cp852.h"

namespace dorano::test {

Card MakeCard(std::string_view surname, std::string_view firstName, std::string_view street) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  card.street.Assign(Cp852FromUtf8(street));
  return card;
}

std::string RecordBytes(const CardBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string FileBytes(const std::vector<Card>& cards) {
  std::string bytes;
  for (const Card& card : cards) bytes += RecordBytes(EncodeCard(card));
  return bytes;
}

std::vector<Card> CardsOfFileBytes(std::string_view bytes) {
  std::vector<Card> cards;
  // The bound asks for a whole record before copying, so copy_n stays inside bytes; 2 * kCardSize
  // + 5 bytes give two cards.
  for (std::size_t at = 0; at + kCardSize <= bytes.size(); at += kCardSize) {
    CardBytes record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kCardSize, record.begin());
    cards.push_back(DecodeCard(record));
  }
  return cards;
}

}  // namespace dorano::test
