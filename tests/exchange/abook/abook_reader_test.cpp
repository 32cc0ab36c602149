/*
 * Runs abook address books held in memory through ReadAbook and checks the status, contacts and
 * notices that come out. ReadBytes gathers what the reader's callbacks deliver into a Read, and
 * Summary flattens a contact to one line of text, so whole books compare as lists of strings.
 * Other tests ask IsAbookBook to recognise a book and leave its source at the start, and follow
 * one contact on through ContactToCard into the fields of a card. Expected line numbers count from
 * 1 at the top of the book, so a line added to kBook shifts them.
 */
#include "exchange/abook/abook_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/contact/contact_to_card.h"
#include "support/captions.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using Lines = std::vector<std::string>;

// Notices that belong to a contact stay inside that contact, so a test can tell the two kinds
// apart by where it finds them.
struct Read {
  AbookReadResult result;
  std::vector<Contact> contacts;
  Lines notices;  // those of no contact, "LINE: text"
};

// The piece size goes to the byte source and sets how the input is cut; the default is larger than
// kBook. An empty charset means that none was named, which the reader answers with a fallback and
// a notice.
Read ReadBytes(std::string_view bytes, const std::string& charset = "", std::size_t piece = 65536) {
  Read out;
  StringByteSource input(bytes, piece);
  out.result = ReadAbook(
      input, charset, [&](const Contact& contact) { out.contacts.push_back(contact); },
      [&](ContactNotice&& notice) { out.notices.push_back(std::to_string(notice.line) + ": " + notice.text); });
  return out;
}

// The separator depends on the text so far being non-empty: "3" and "1" give "3 / 1", while an
// empty first value would leave no trace.
std::string Joined(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : " / ") + value;
  return joined;
}

// One line per contact, every non-empty part named, so a failure shows what
// went where.
std::string Summary(const Contact& c) {
  std::string s = std::to_string(c.line) + ": " + c.surname + ", " + c.firstName;
  // Address parts keep their places even when empty, so a value that went to the wrong part shows
  // as shifted between the semicolons.
  for (const ContactAddress& a : c.addresses)
    s += " | addr " + a.street + "; " + a.city + "; " + a.postCode + "; " + a.region + "; " + a.country;
  if (!c.phones.empty()) s += " | tel " + Joined(c.phones);
  if (!c.emails.empty()) s += " | mail " + Joined(c.emails);
  if (!c.webs.empty()) s += " | web " + Joined(c.webs);
  // Pointers into the contact spare copies of the strings; the contact outlives this array.
  const std::pair<std::string_view, const std::string*> texts[] = {
      {"born", &c.birthday},           {"note", &c.note},        {"titles", &c.titles}, {"nick", &c.nickname},
      {"anniversary", &c.anniversary}, {"groups", &c.categories}};
  for (const auto& [name, value] : texts)
    if (!value->empty()) s += " | " + std::string(name) + " " + *value;
  for (const UnmappedValue& value : c.unmapped) s += " | unmapped " + value.name + "=" + value.text;
  for (const ContactNotice& notice : c.notices) s += " | notice " + std::to_string(notice.line) + " " + notice.text;
  return s;
}

Lines Summaries(const Read& read) {
  Lines summaries;
  for (const Contact& contact : read.contacts) summaries.push_back(Summary(contact));
  return summaries;
}

// As abook 0.6.1 writes its book: every standard field, a custom one, and a
// second person of only a name and an e-mail.
constexpr std::string_view kBook =
    "# abook addressbook file\n"
    "\n"
    "[format]\n"
    "program=abook\n"
    "version=0.6.1\n"
    "\n"
    "\n"
    "[0]\n"
    "name=Ing. Jan Novák\n"
    "email=jan@example.cz,jan.novak@firma.cz\n"
    "address=Dlouhá 5\n"
    "address2=byt 3\n"
    "city=Praha\n"
    "state=Středočeský kraj\n"
    "zip=110 00\n"
    "country=Česko\n"
    "phone=+420 222 333 444\n"
    "workphone=+420 211 000 000\n"
    "fax=+420 211 000 001\n"
    "mobile=+420 602 111 222\n"
    "nick=Honza\n"
    "url=https://novak.cz\n"
    "notes=volat večer\n"
    "anniversary=1980-05-06\n"
    "groups=rodina,práce\n"
    "custom1=modrá\n"
    "\n"
    "[1]\n"
    "name=Šárka Černá\n"
    "email=sarka@example.cz\n";

TEST(AbookReaderTest, ReadsEveryFieldOfTheBookAbookWrites) {
  const Read read = ReadBytes(kBook);
  EXPECT_EQ(read.result.status, AbookReadStatus::kOk);
  EXPECT_EQ(read.result.contacts, 2);
  // Several values change shape on the way: "Ing." is split from the name into the titles,
  // address2 is joined to the street with a comma, the e-mail list is cut at its comma, and
  // custom1, which has no part of its own, ends among the unmapped values. The leading 8 and 28
  // are the lines of [0] and [1].
  EXPECT_EQ(Summaries(read),
            (Lines{"8: Novák, Jan | addr Dlouhá 5, byt 3; Praha; 110 00; Středočeský kraj; Česko | tel +420 602 111 "
                   "222 / +420 222 333 444 / +420 211 000 000 / +420 211 000 001 | mail jan@example.cz / "
                   "jan.novak@firma.cz | web https://novak.cz | note volat večer | titles Ing. | nick Honza | "
                   "anniversary 1980-05-06 | groups rodina, práce | unmapped custom1=modrá",
                   "28: Černá, Šárka | mail sarka@example.cz"}));
  EXPECT_EQ(read.notices, Lines{});
}

TEST(AbookReaderTest, ReadsTheSameWhereverTheInputIsCutAndWithCarriageReturns) {
  std::string crlf;
  // Pieces of one byte part each carriage return from its line feed and cut the two-byte Czech
  // letters in half, so the reader has to carry state from one piece to the next.
  for (const char c : kBook) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Lines whole = Summaries(ReadBytes(kBook));
  for (const std::size_t piece : {1, 7, 64}) {
    EXPECT_EQ(Summaries(ReadBytes(kBook, "", piece)), whole) << piece;
    EXPECT_EQ(Summaries(ReadBytes(crlf, "", piece)), whole) << piece;
  }
  // The last line needs no line break.
  EXPECT_EQ(Summaries(ReadBytes(kBook.substr(0, kBook.size() - 1))), whole);
}

// The order is fixed as mobile, phone, workphone, fax, whatever the order in the file:
// "workphone=2" before "phone=1" still gives "1 / 2".
TEST(AbookReaderTest, PutsTheMobileFirstAndKeepsTheOtherPhonesInTheirOrder) {
  const struct {
    std::string_view fields;
    std::string_view phones;
  } cases[] = {
      {"phone=1\n", "1"},
      {"mobile=3\nphone=1\n", "3 / 1"},
      {"workphone=2\nphone=1\n", "1 / 2"},
      {"fax=4\nworkphone=2\nmobile=3\n", "3 / 2 / 4"},
  };
  for (const auto& c : cases) {
    const Read read = ReadBytes("[0]\nname=Jan Novák\n" + std::string(c.fields));
    ASSERT_EQ(read.contacts.size(), 1u) << c.fields;
    EXPECT_EQ(Joined(read.contacts[0].phones), c.phones) << c.fields;
  }
}

TEST(AbookReaderTest, ReportsTheLinesItCannotReadWithTheirNumbers) {
  const Read read = ReadBytes(
      "stray=1\n"
      "[format]\n"
      "program=abook\n"
      "[0]\n"
      "name=Jan Novák\n"
      "bez rovnítka\n" +
      std::string("notes=") + std::string(70000, 'x') + "\n" +
      "email=  , jan@example.cz ,\n"
      "mobile=\n");
  EXPECT_EQ(read.notices, Lines{"1: řádek před prvním oddílem vynechán"});
  EXPECT_EQ(Summaries(read), Lines{"4: Novák, Jan | mail jan@example.cz | notice 6 řádek bez „=“ vynechán | notice 7 "
                                   "řádek delší než 65536 bajtů vynechán"});
}

TEST(AbookReaderTest, ReadsLinesThatAreNotUtf8InTheirCharacterSet) {
  // "Šárka Černá" in ISO-8859-2 and in Windows-1250.
  const Read fallback = ReadBytes("[0]\nname=\xA9\xE1rka \xC8\x65rn\xE1\n");
  EXPECT_EQ(Summaries(fallback),
            Lines{"1: Černá, Šárka | notice 2 text není v UTF-8, čten jako ISO-8859-2 (jinou znakovou sadu určí "
                  "--charset)"});
  // The e after \xC8 is written as \x65, because a plain e is a hexadecimal digit and would be
  // drawn into the escape before it. With the character set named, no notice is due.
  const Read named = ReadBytes("[0]\nname=\x8A\xE1rka \xC8\x65rn\xE1\n", "WINDOWS-1250");
  EXPECT_EQ(Summaries(named), Lines{"1: Černá, Šárka"});
  const Read unconvertible = ReadBytes("[0]\nname=Jan\nnotes=\xFF\n", "UTF-8");
  // A line that cannot be converted costs the note but not the contact. The one-word name lands in
  // the surname, hence the empty place after the comma.
  EXPECT_EQ(Summaries(unconvertible), Lines{"1: Jan,  | notice 3 řádek nelze převést ze znakové sady UTF-8, vynechán"});
}

TEST(AbookReaderTest, RefusesASourceWithoutAPerson) {
  // The second source has abook's own header and still counts as no book, because a [format]
  // section alone holds no person.
  for (const std::string_view bytes :
       {std::string_view("BEGIN:VCARD\nVERSION:3.0\nFN:Jan\nEND:VCARD\n"),
        std::string_view("# abook addressbook file\n\n[format]\nprogram=abook\nversion=0.6.1\n")}) {
    const Read read = ReadBytes(bytes);
    EXPECT_EQ(read.result.status, AbookReadStatus::kNotAbook) << bytes;
    EXPECT_TRUE(read.contacts.empty());
  }
  EXPECT_EQ(AbookReadErrorText(AbookReadStatus::kNotAbook),
            "v souboru není žádný kontakt adresáře abook (oddíl [0], [1], ...)");
}

TEST(AbookReaderTest, TellsAbooksBookByItsFirstLines) {
  // Either the comment on the very first line or program=abook in a [format] section ahead of the
  // persons identifies a book. A byte order mark, blank lines, spaces around the equals sign and
  // carriage returns do not hinder it.
  const struct {
    std::string_view bytes;
    bool found;
  } cases[] = {
      {kBook, true},
      {"\xEF\xBB\xBF# abook addressbook file\n", true},
      {"\n[format]\nversion=0.6.1\nprogram = abook\r\n\n[0]\nname=Jan\n", true},
      {"[format]\nprogram=khard\n[0]\nname=Jan\n", false},
      {"[0]\nname=Jan\n[format]\nprogram=abook\n", false},
      {"# a note\n# abook addressbook file\n", false},
      {"BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Pieces of five bytes spread the identifying text over several reads.
    StringByteSource source(c.bytes, 5);
    // Starting from the opposite of the expected answer makes the test fail if the call leaves the
    // variable untouched.
    bool found = !c.found;
    EXPECT_EQ(IsAbookBook(source, found), 0);
    EXPECT_EQ(found, c.found) << c.bytes;
    // The source is read again from its start.
    std::vector<char> first(1);
    std::size_t count = 0;
    EXPECT_EQ(source.Read(first, count), 0);
    EXPECT_EQ(count, c.bytes.empty() ? 0u : 1u);
    if (count) {
      EXPECT_EQ(first[0], c.bytes[0]);
    }
  }
}

TEST(AbookReaderTest, MakesCardsThroughTheOneConverter) {
  const Read read = ReadBytes(kBook);
  ASSERT_EQ(read.contacts.size(), 2u);
  // With the mobile first, the phones fill phone1, phone2 and then the field captioned "Telefon 3"
  // with the work number; the fax is the fourth and is left over.
  const ConvertedContact converted =
      ContactToCard(read.contacts[0], test::Captions("Telefon 3", "Přezdívka", "Poznámka"));
  if (!converted.card) FAIL() << "the contact was skipped";
  const Card& card = *converted.card;
  EXPECT_EQ(Utf8FromCp852(card.surname.view()), "Novák");
  EXPECT_EQ(Utf8FromCp852(card.firstName.view()), "Jan");
  EXPECT_EQ(Utf8FromCp852(card.street.view()), "Dlouhá 5, byt 3");
  EXPECT_EQ(Utf8FromCp852(card.phone1.view()), "+420 602 111 222");
  EXPECT_EQ(Utf8FromCp852(card.phone2.view()), "+420 222 333 444");
  EXPECT_EQ(Utf8FromCp852(card.custom1.view()), "+420 211 000 000");
  EXPECT_EQ(Utf8FromCp852(card.custom2.view()), "Honza");
  EXPECT_EQ(Utf8FromCp852(card.email.view()), "jan@example.cz");
  Lines texts;
  for (const ContactNotice& notice : converted.notices) {
    EXPECT_EQ(notice.line, 8) << notice.text;
    texts.push_back(notice.text);
  }
  // The nickname and the note are missing here because the captions gave them fields.
  EXPECT_EQ(texts, (Lines{"čtvrtý telefon nepřevzat: +420 211 000 001", "druhý e-mail nepřevzat: jan.novak@firma.cz",
                          "nepřevzato: custom1 „modrá“, kraj „Středočeský kraj“, Titul „Ing.“, Výročí „6. 5. "
                          "1980“, Skupina „rodina, práce“, Země „Česko“"}));
}

}  // namespace
}  // namespace dorano
