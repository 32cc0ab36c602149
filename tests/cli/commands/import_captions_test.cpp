// The free fields of an import found by their captions, not by their places:
// an export taken into a card file whose captions come in another order, a
// new file made of cards a server handed back in another order, and exports
// of two files whose captions disagree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/mode_rig.h"
#include "store/caption_file.h"
#include "support/captions.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::Captions;
using test::ModeRig;

// Each card fills other free fields, so that only the first names all three.
std::vector<Card> CardsWithFreeFields() {
  const struct {
    const char* surname;
    const char* firstName;
    const char* fields[3];
  } rows[] = {
      {"Adámek", "Jan", {"", "", ""}},
      {"Bartoš", "Eva", {"Akme s.r.o.", "", ""}},
      {"Cibulka", "Ota", {"", "12. 4. 1985", ""}},
      {"Dvořák", "Petr", {"", "", "Alík"}},
      {"Elis", "Jana", {"Lidové noviny", "1. 2. 1990", "Micka"}},
  };
  std::vector<Card> cards;
  for (const auto& row : rows) {
    Card card = ModeRig::Person(row.surname, row.firstName);
    for (std::size_t i = 0; i < 3; ++i) FreeFieldOf(card, i).Assign(Cp852FromUtf8(row.fields[i]));
    cards.push_back(card);
  }
  return cards;
}

// The cards with their free fields moved: field i to slot order[i].
std::vector<Card> Moved(std::vector<Card> cards, const std::size_t (&order)[3]) {
  for (Card& card : cards) {
    const Card before = card;
    for (std::size_t i = 0; i < 3; ++i) FreeFieldOf(card, order[i]) = FreeFieldOf(before, i);
  }
  return cards;
}

// The vCards of text, the BEGIN:VCARD lines at their starts.
std::vector<std::string> SplitCards(const std::string& text) {
  std::vector<std::string> cards;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find("BEGIN:VCARD", at + 1);
    cards.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next == std::string::npos ? text.size() : next;
  }
  return cards;
}

class ImportCaptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    rig.WriteCards("a.krt", CardsWithFreeFields());
    rig.WriteCaptions("a.krt", {"Firma", "Narozeniny", "Pes"});
    const test::ModeRun exported = rig.Run({"--export", "vcard", "a.krt"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    vcards = exported.out;
  }
  ModeRig rig;
  std::string vcards;
};

TEST_F(ImportCaptionsTest, AnExistingFileTakesEachFreeFieldUnderItsOwnCaption) {
  rig.WriteCards("b.krt", {});
  rig.WriteCaptions("b.krt", {"pes", "FIRMA", "Narozeniny"});
  rig.dir.Write("a.vcf", vcards);
  const test::ModeRun imported = rig.Run({"--import", "a.vcf", "b.krt"});
  EXPECT_EQ(imported.status, 0);
  EXPECT_EQ(imported.err, "dorano: načteno 5 karet\n");
  EXPECT_EQ(rig.Cards("b.krt"), Moved(CardsWithFreeFields(), {1, 2, 0}));
}

// Where no caption of the file is the field's, its role finds the field
// (Mobil and Telefon 3 both take the third phone); what finds none is named
// by its caption, and the properties fill the fields no own field filled.
TEST_F(ImportCaptionsTest, AFieldWhoseCaptionTheFileLacksGoesByItsRoleOrIsReported) {
  rig.WriteCards("b.krt", {});
  rig.WriteCaptions("b.krt", {"Telefon 3", "Firma", "Poznámka"});
  rig.dir.Write("b.vcf",
                "BEGIN:VCARD\r\nN:Suk;Ota;;;\r\nTEL:1\r\nTEL:2\r\nTEL:3\r\n"
                "X-DORANO-FIELD1;X-CAPTION=\"Mobil\":777 111 222\r\n"
                "X-DORANO-FIELD2;X-CAPTION=\"Pes\":Alík\r\n"
                "NOTE:volat večer\r\nEND:VCARD\r\n");
  const test::ModeRun imported = rig.Run({"--import", "b.vcf", "b.krt", "--strict"});
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err,
            "dorano: b.vcf:1: Suk Ota: nepřevzato: Pes „Alík“\n"
            "dorano: načtena 1 karta\n"
            "dorano: --strict: něco by bylo zkráceno, nahrazeno nebo vynecháno; nic nezapsáno\n");
  EXPECT_EQ(rig.Run({"--import", "b.vcf", "b.krt"}).status, 0);
  Card suk = ModeRig::Person("Suk", "Ota");
  suk.phone1.Assign("1");
  suk.phone2.Assign("2");
  suk.custom1.Assign("777 111 222");
  suk.custom3.Assign(Cp852FromUtf8("volat večer"));
  EXPECT_EQ(rig.Cards("b.krt"), std::vector<Card>{suk});
}

// A server hands the cards back in its own order: the first no longer names
// every free field, yet the new file gets all three captions.
TEST_F(ImportCaptionsTest, ANewFileTakesEachCaptionFromTheFirstCardThatNamesIt) {
  std::vector<std::string> cards = SplitCards(vcards);
  ASSERT_EQ(cards.size(), 5u);
  std::string reordered;
  for (const std::size_t i : {3, 1, 0, 4, 2}) reordered += cards[i];
  rig.dir.Write("c.vcf", reordered);
  const test::ModeRun imported = rig.Run({"--import", "c.vcf", "c.krt"});
  EXPECT_EQ(imported.status, 0);
  EXPECT_EQ(imported.err, "dorano: načteno 5 karet\n");
  EXPECT_EQ(LoadCaptions(rig.fs, "c.krt"), Captions("Firma", "Narozeniny", "Pes"));
  EXPECT_EQ(rig.Cards("c.krt"), CardsWithFreeFields());
}

// Two exports one after the other, of files whose captions come in other
// orders: the first names the new file's captions, the other's fields go
// where their captions are, and the disagreement is said once, by the first
// card that shows it.
TEST_F(ImportCaptionsTest, CaptionsThatDisagreeAreReportedOnceAndMatchedByName) {
  rig.WriteCards("d.krt", {ModeRig::Person("Zeman", "Ota"), ModeRig::Person("Zika", "Iva")});
  rig.WriteCaptions("d.krt", {"Pes", "Firma", "Narozeniny"});
  std::vector<Card> others = rig.Cards("d.krt");
  others[0].custom1.Assign(Cp852FromUtf8("Rex"));
  others[0].custom2.Assign("ACME");
  others[1].custom1.Assign(Cp852FromUtf8("Bobík"));
  rig.WriteCards("d.krt", others);
  const test::ModeRun second = rig.Run({"--export", "vcard", "d.krt"});
  ASSERT_EQ(second.status, 0);
  rig.dir.Write("d.vcf", vcards + second.out);
  const long firstLine = std::count(vcards.begin(), vcards.end(), '\n') + 1;
  const test::ModeRun imported = rig.Run({"--import", "d.vcf", "e.krt"});
  EXPECT_EQ(imported.status, 0);
  EXPECT_EQ(imported.err, "dorano: d.vcf:" + std::to_string(firstLine) +
                              ": Zeman Ota: vlastní pole popsána jinak než v nové kartotéce: 1 „Pes“ "
                              "místo „Firma“, 2 „Firma“ místo „Narozeniny“, 3 „Narozeniny“ místo „Pes“; "
                              "pole zařazena podle popisů\n"
                              "dorano: načteno 7 karet\n");
  EXPECT_EQ(LoadCaptions(rig.fs, "e.krt"), Captions("Firma", "Narozeniny", "Pes"));
  std::vector<Card> expected = CardsWithFreeFields();
  for (const Card& card : Moved(others, {2, 0, 1})) expected.push_back(card);
  EXPECT_EQ(rig.Cards("e.krt"), expected);
}

}  // namespace
}  // namespace dorano
