#include "exchange/csv/csv_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact/contact_to_card.h"
#include "exchange/csv/csv_formula_guard.h"
#include "exchange/csv/csv_reader.h"
#include "store/card_fields.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;

TEST(CsvWriterTest, QuotesCellsThatNeedIt) {
  const struct {
    std::string_view text;
    std::string_view cell;
  } cases[] = {
      {"", ""},
      {"Novák", "Novák"},
      {"Novák, Jan", "\"Novák, Jan\""},
      {"Pekárna \"U Karla\"", "\"Pekárna \"\"U Karla\"\"\""},
      {"a;b", "\"a;b\""},
      {"a\tb", "\"a\tb\""},
      {"a\nb", "\"a\nb\""},
      {" odsazeno", "\" odsazeno\""},
      {"mezera ", "\"mezera \""},
      {"=1,2", "\"'=1,2\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvCell(c.text), c.cell) << testing::PrintToString(c.text);
}

// What a spreadsheet makes of a CSV cell it opens: LibreOffice Calc evaluates
// one that begins with = and reads "+420601123456" as the number 420601123456;
// Excel takes one that begins with + - or @ for a formula too ("-2+3" is 1, and
// the space of "+420 111" an operator); a leading tab or carriage return is
// stripped by some readers before they look. Every such cell is guarded, phone
// numbers too: the apostrophe keeps "+420 601 123 456" the text it was, where
// unguarded a spreadsheet would make it a number or an error.
TEST(CsvWriterTest, GuardsEveryCellASpreadsheetWouldEvaluate) {
  const struct {
    std::string_view text;
    bool guarded;
  } cases[] = {
      {"=SUM(A1:A9)", true},
      {"=1+1", true},
      {"@SUM(A1)", true},
      {"+cmd|' /C calc'!A0", true},
      {"-2+3", true},
      {"-5", true},
      {"+420 111", true},
      {"+420 601 123 456", true},
      {"+(420) 601/123.456", true},
      {"-jen poznámka", true},
      {"\t=1+1", true},
      {"\r=1+1", true},
      {"'=A1", true},
      {"''-5", true},
      {"601 123 456", false},
      {"Novák", false},
      {"a=b", false},
      {"1-2", false},
      {"'apostrof", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const std::string guarded = GuardedText(c.text);
    EXPECT_EQ(NeedsFormulaGuard(c.text), c.guarded);
    EXPECT_EQ(guarded, c.guarded ? "'" + std::string(c.text) : std::string(c.text));
    EXPECT_EQ(UnguardedText(guarded), c.text);
  }
}

Card MakeCard(std::vector<std::string_view> utf8FormOrder) {
  Card card;
  utf8FormOrder.resize(12);
  ShortStr<30>* const names[] = {&card.surname, &card.firstName, &card.street, &card.city};
  for (std::size_t i = 0; i < 4; ++i) names[i]->Assign(Cp852FromUtf8(utf8FormOrder[i]));
  card.postCode.Assign(Cp852FromUtf8(utf8FormOrder[4]));
  card.phone1.Assign(Cp852FromUtf8(utf8FormOrder[5]));
  card.phone2.Assign(Cp852FromUtf8(utf8FormOrder[6]));
  card.email.Assign(Cp852FromUtf8(utf8FormOrder[7]));
  card.web.Assign(Cp852FromUtf8(utf8FormOrder[8]));
  card.custom1.Assign(Cp852FromUtf8(utf8FormOrder[9]));
  card.custom2.Assign(Cp852FromUtf8(utf8FormOrder[10]));
  card.custom3.Assign(Cp852FromUtf8(utf8FormOrder[11]));
  return card;
}

std::string Written(const CustomLabels& captions, const std::vector<Card>& cards) {
  std::ostringstream out;
  CsvWriter writer(out);
  writer.WriteHeader(captions);
  for (const Card& card : cards) writer.Write(card);
  return out.str();
}

const CustomLabels kCaptions = {"Poznámka"_cp, "Narozeniny"_cp, "=Firma, a.s."_cp};

TEST(CsvWriterTest, WritesTheHeaderAndCardsInFormOrder) {
  const std::string csv =
      Written(kCaptions, {MakeCard({"Dvořák", "Jiří", "Žižkova 12", "Brno", "60200", "+420 601 111 222", "",
                                    "jiri@dvorak.cz", "dvorak.cz", "volat, až po 18h", "12. 4. 1985", "-"})});
  EXPECT_EQ(csv,
            "\xEF\xBB\xBFPříjmení,Jméno,Ulice a č.p.,Město,PSČ,Telefon 1,Telefon 2,E-mail,WWW,Poznámka,Narozeniny,"
            "\"'=Firma, a.s.\"\r\n"
            "Dvořák,Jiří,Žižkova 12,Brno,60200,'+420 601 111 222,,jiri@dvorak.cz,dvorak.cz,\"volat, až po 18h\","
            "12. 4. 1985,'-\r\n");
}

// The record is built in place, most cells as they were converted; each must
// still come out as CsvCell makes it of the field's UTF-8, wherever it stands
// and whatever its neighbours needed. Byte 0 shows as a space, so it can make
// a cell begin or end with one; control bytes become glyphs, which are not
// line breaks or tabs. Cards with the same text in every field, full fields
// of quotes or of three-byte glyphs among them, are the longest records.
TEST(CsvWriterTest, EveryCellOfARecordIsWhatCsvCellMakesOfIt) {
  const std::string texts[] = {
      "",
      std::string("Novák"_cp),
      std::string("Žižkova 12, Brno"_cp),
      "\"U Karla\"",
      "a;b",
      " odsazeno",
      "mezera ",
      "=SUM(A1)",
      "+420 601 123 456",
      "-5",
      std::string("-poznámka"_cp),
      "'=A1",
      "'apostrof",
      "@domov",
      "=1,2",
      std::string("\0=1", 3),
      std::string("x\0", 2),
      std::string("\0", 1),
      "a\tb\r\nc",
      "\x7F\xFF\x01",
      std::string(40, '"'),
      std::string(40, '\xCD'),
      "=" + std::string(38, '\xCD') + " ",
  };
  const std::size_t count = std::size(texts);
  for (const std::size_t stride : {1, 0}) {
    for (std::size_t shift = 0; shift < count; ++shift) {
      Card card;
      std::string expected;
      std::string_view separator;
      for (std::size_t i = 0; i < kShownFields.size(); ++i) {
        const CardField& field = *kShownFields[i];
        field.assign(card, texts[(shift + stride * i) % count]);
        expected.append(separator).append(CsvCell(Utf8FromCp852(field.text(card))));
        separator = ",";
      }
      expected += "\r\n";
      std::ostringstream out;
      CsvWriter(out).Write(card);
      EXPECT_EQ(out.str(), expected) << "first field " << testing::PrintToString(texts[shift]) << ", stride " << stride;
    }
  }
}

TEST(CsvWriterTest, ItsOwnReaderGivesBackCardsAndCaptions) {
  Card controls = MakeCard({"Řádky", "Ctrl"});
  // A control byte comes out as the screen's glyph for it and goes back to
  // the same byte.
  controls.street.Assign(std::string("a\nb\rc\x01", 6));
  const std::vector<Card> cards = {
      MakeCard({"Šťastná", "Ludmila", "Na Příkopě 1", "Praha 1", "11000", "+420 224 000 111", "224 000 222",
                "lida@stastna.cz", "https://stastna.cz", "=HYPERLINK(\"x\")", "'=A1", "@domov"}),
      MakeCard({" mezera ", "\"uvozovky\"", "čárka, a středník;", "", "", "-", "", "", "", "", "", "poslední"}),
      MakeCard({"Prázdná"}),
      controls,
  };
  const std::string csv = Written(kCaptions, cards);

  StringByteSource input(csv);
  std::vector<Contact> contacts;
  const CsvReadResult result = ReadCsv(input, "", [&](const Contact& contact) { contacts.push_back(contact); });
  ASSERT_FALSE(result.error) << result.error->text;
  EXPECT_EQ(result.charset, "UTF-8");
  ASSERT_EQ(contacts.size(), cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    const Contact& contact = contacts[i];
    SCOPED_TRACE(testing::Message() << "card " << i);
    EXPECT_TRUE(contact.notices.empty());
    EXPECT_EQ(contact.line, static_cast<long>(i) + 2);
    EXPECT_EQ(Cp852FromUtf8(contact.surname), card.surname.view());
    EXPECT_EQ(Cp852FromUtf8(contact.firstName), card.firstName.view());
    const std::string street = contact.addresses.empty() ? "" : contact.addresses[0].street;
    EXPECT_EQ(Cp852FromUtf8(street), card.street.view());
    std::vector<std::string> phones;
    for (const ShortStr<20>* phone : {&card.phone1, &card.phone2})
      if (!phone->empty()) phones.push_back(Utf8FromCp852(*phone));
    EXPECT_EQ(contact.phones, phones);
    const ShortStr<40>* const free[] = {&card.custom1, &card.custom2, &card.custom3};
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(contact.freeFields[k]);
      EXPECT_EQ(Cp852FromUtf8(*contact.freeFields[k]), free[k]->view());
      ASSERT_TRUE(contact.freeFieldCaptions[k]);
      EXPECT_EQ(Cp852FromUtf8(*contact.freeFieldCaptions[k]), kCaptions[k].view());
    }
  }
  EXPECT_EQ(contacts[0].addresses.at(0).city, "Praha 1");
  EXPECT_EQ(contacts[0].addresses.at(0).postCode, "11000");
  EXPECT_EQ(contacts[0].emails, std::vector<std::string>{"lida@stastna.cz"});
  EXPECT_EQ(contacts[0].webs, std::vector<std::string>{"https://stastna.cz"});
}

// Every card an export writes comes back from the import of that export
// byte for byte, the spaces around a text and its control bytes too: none is
// then taken for the duplicate of another or for a card without a name.
TEST(CsvWriterTest, ItsOwnExportImportsBackToTheSameCards) {
  const std::string novak(Cp852FromUtf8("Novák"));
  const std::string surnames[] = {novak, " " + novak, novak + " ", "\t" + novak, "\r" + novak, "\n" + novak, " ",
                                  "\t",  "\r",        "-2+3",      "'=A1",       "+420 111",   "a:::b"};
  std::vector<Card> cards;
  for (const std::string& surname : surnames) {
    // An e-mail cell of other sources with two addresses is parted; the
    // program's own is taken as it stands.
    Card card = MakeCard(
        {"", "Jan", " Dlouhá 1 ", "", "", "+420 601 123 456", "-5", "a@x.cz; b@y.cz", "", "=1+1", "\x01", "'x"});
    card.surname.Assign(surname);
    cards.push_back(card);
  }
  const std::string csv = Written(kCaptions, cards);
  StringByteSource input(csv);
  std::vector<Card> back;
  const ContactConverter converter(kCaptions);
  const CsvReadResult result = ReadCsv(input, "", [&](const Contact& contact) {
    std::vector<ContactNotice> notices;
    Card card;
    if (converter.Convert(contact, card, notices)) back.push_back(card);
    for (const ContactNotice& notice : notices) ADD_FAILURE() << notice.line << ": " << notice.text;
  });
  ASSERT_FALSE(result.error) << result.error->text;
  ASSERT_EQ(back.size(), cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i)
    EXPECT_EQ(EncodeCard(back[i]), EncodeCard(cards[i])) << testing::PrintToString(surnames[i]);
}

}  // namespace
}  // namespace dorano
