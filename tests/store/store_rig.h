// What the store tests run on: a card file over a fault-injecting file system
// in the test's temporary directory, and helpers that build cards and card
// file bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "store/card.h"
#include "store/card_file.h"
#include "support/faulty_file_system.h"

namespace dorano::test {

// One copy of the program's store: its own file system wrapper and card file.
struct StoreRig {
  PosixFileSystem posix;
  FaultyFileSystem fs{posix};
  CardFile file;
};

// A card with the given surname and first name (UTF-8) and a street that
// tells cards with equal keys apart.
Card MakeCard(std::string_view surname, std::string_view firstName, std::string_view street = "");
std::string RecordBytes(const CardBytes& bytes);
// The bytes of a card file holding the cards in the order given.
std::string FileBytes(const std::vector<Card>& cards);
// The cards of a card file's bytes; a shorter piece at the end is no card.
std::vector<Card> CardsOfFileBytes(std::string_view bytes);

}  // namespace dorano::test
