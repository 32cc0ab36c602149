// Whether a file is taken for a card file before cards are added to it or it
// is repaired: every card file the program writes, cut short anywhere, is
// one; texts of every kind, binary files and records with length bytes past
// their fields are not.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/file_system.h"
#include "store/card_fields.h"
#include "store/card_file_check.h"
#include "store/store_rig.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::MakeCard;

// A card whose every field is full: its record holds no zero at all.
Card FullCard() {
  Card card;
  for (const CardField& field : kCardFields) field.assign(card, std::string(field.capacity, 'w'));
  return card;
}

std::string Repeated(const std::string& text, std::size_t size) {
  std::string bytes;
  while (bytes.size() < size) bytes += text;
  return bytes.substr(0, size);
}

struct Verdicts {
  Recognition adding;
  Recognition repair;
};

Verdicts Recognise(const test::TempDir& dir, const std::string& bytes) {
  PosixFileSystem fs;
  dir.Write("a.krt", bytes);
  CardFileReport report;
  EXPECT_EQ(CheckCardFile(fs, "a.krt", report), 0);
  return {RecogniseForAdding(report), RecogniseForRepair(report)};
}

TEST(CardFileRecognitionTest, EveryCardFileTheProgramWritesCutAnywhereIsOne) {
  test::TempDir dir;
  const std::string three = FileBytes({MakeCard("Adam", "Karel"), FullCard(), MakeCard("Zeman", "Ota", "Dlouhá 5")});
  // First names whose length bytes are text bytes: a tab, a line feed, a
  // carriage return, an escape.
  const std::string textLengths =
      FileBytes({MakeCard("Novák", "Jan Karel"), MakeCard("Dvořák", "Jan Karel "), MakeCard("Malá", "Marie Terezie"),
                 MakeCard("Horák", std::string(27, 'J'))});
  const std::string full = FileBytes({FullCard()});
  std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""}, {"three", three}, {"text lengths", textLengths}};
  // Every length of the last record, alone and after whole ones.
  for (const std::string& record :
       {FileBytes({MakeCard("Zeman", "Ota", "Dlouhá 5")}), full, FileBytes({MakeCard("Horák", std::string(27, 'J'))}),
        FileBytes({MakeCard("Novák", "Jan Karel")})}) {
    for (std::size_t cut = 1; cut < kCardSize; ++cut) {
      files.push_back({"a piece of " + std::to_string(cut) + " bytes", record.substr(0, cut)});
      files.push_back({"three and a piece of " + std::to_string(cut), three + record.substr(0, cut)});
    }
  }
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    const Verdicts verdicts = Recognise(dir, bytes);
    EXPECT_EQ(verdicts.adding, Recognition::kCardFile);
    EXPECT_EQ(verdicts.repair, Recognition::kCardFile);
  }
}

TEST(CardFileRecognitionTest, TextsBinaryFilesAndDamagedRecords) {
  test::TempDir dir;
  const std::string vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Jan;;;\r\nEMAIL:jan@example.cz\r\nEND:VCARD\r\n";
  const std::string csv = "Příjmení,Jméno,E-mail\r\nNovák,Jan,jan@example.cz\r\n";
  const std::string notes = "Nákup:\n\tmléko\n\tchléb\n\nZavolat Janě do pátku.\n";
  std::string binary(4 * kCardSize, '\0');
  std::mt19937 random(7);
  for (char& byte : binary) byte = static_cast<char>(random());
  std::string damaged = FileBytes({MakeCard("Adam", "Karel"), MakeCard("Beneš", "Jan")});
  damaged[kCardSize + 31] = static_cast<char>(200);  // the surname's length byte of the second card
  std::string damagedTail = FileBytes({MakeCard("Adam", "Karel")}) + "\x05Karel";
  damagedTail[kCardSize + 0] = static_cast<char>(31);
  const struct {
    const char* what;
    std::string bytes;
    Recognition adding;
    Recognition repair;
  } cases[] = {
      {"a vCard of whole records' size", Repeated(vcard, 2 * kCardSize), Recognition::kText, Recognition::kText},
      {"a vCard", vcard, Recognition::kText, Recognition::kText},
      {"a CSV file", csv, Recognition::kText, Recognition::kText},
      {"notes", notes, Recognition::kText, Recognition::kText},
      {"notes of one record's size", Repeated(notes, kCardSize), Recognition::kText, Recognition::kText},
      {"a text of 29 bytes opening with a tab", "\t" + std::string(28, 'a'), Recognition::kText, Recognition::kText},
      {"a short note", "Koupit mléko", Recognition::kNoCardShape, Recognition::kNoCardShape},
      {"UTF-16 text", Repeated(std::string("N\0o\0v\0\xE1\0k\0\n\0", 12), 2 * kCardSize), Recognition::kNoCardShape,
       Recognition::kNoCardShape},
      {"random bytes", binary, Recognition::kNoCardShape, Recognition::kNoCardShape},
      {"a length byte past its field", damaged, Recognition::kOverlongLength, Recognition::kCardFile},
      {"one in the piece at the end", damagedTail, Recognition::kOverlongLength, Recognition::kCardFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdicts verdicts = Recognise(dir, c.bytes);
    EXPECT_EQ(verdicts.adding, c.adding);
    EXPECT_EQ(verdicts.repair, c.repair);
  }
}

}  // namespace
}  // namespace dorano
