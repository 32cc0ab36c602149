/*
 * Feeds vCard text to the reader and compares the contacts, notices and status that come out, from
 * phone exports of versions 2.1, 3.0 and 4.0 to damaged or foreign input. Almost all tests go
 * through ReadAllVcards, which gathers what the reader hands to its two callbacks. Notices arrive
 * at two levels: a contact carries those about its own lines, and the reading as a whole carries
 * those outside any card. Expected notices name physical line numbers of the input, so a line
 * added to or taken from a test's card shifts them. The tests share no state beyond two small text
 * helpers.
 */
#include "exchange/vcard/vcard_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact/birthday_date.h"
#include "exchange/vcard/vcard_lines.h"
#include "exchange/vcard/vcard_read_all.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

using test::ReadAllVcards;

// Puts the line number and the wording in one string, such as "3: text", so that one comparison
// checks the number, text, order and count of the notices.
std::vector<std::string> Texts(const std::vector<ContactNotice>& notices) {
  std::vector<std::string> texts;
  texts.reserve(notices.size());
  for (const auto& n : notices) texts.push_back(std::to_string(n.line) + ": " + n.text);
  return texts;
}

// Joins lines with CR LF, as most writers end them.
std::string Crlf(std::initializer_list<std::string_view> lines) {
  // The last line is ended too, so a text built here never stops in the middle of a line. An
  // element may itself hold CR LF, which is how the folded photo further down is passed in as one
  // element.
  std::string text;
  for (const auto line : lines) (text += line) += "\r\n";
  return text;
}

// The soft break "=" at the end of the ADR line joins the next line to it, so "=C4=8Cesko" is the
// country and not a line of its own without a colon, which would bring a notice.
TEST(VcardReaderTest, ReadsAPhonesQuotedPrintableUtf8Card) {
  const auto read = ReadAllVcards(Crlf({
      "BEGIN:VCARD",
      "VERSION:2.1",
      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C4=8Cern=C3=BD;Ji=C5=99=C3=AD;;;",
      "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ji=C5=99=C3=AD =C4=8Cern=C3=BD",
      "TEL;CELL:+420 601 111 222",
      "TEL;HOME;PREF:+420 222 333 444",
      "EMAIL;HOME:jiri@example.cz",
      "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;=C5=A0koln=C3=AD 5;Brno;;602 00;=",
      "=C4=8Cesko",
      "NOTE;ENCODING=QUOTED-PRINTABLE:prvn=C3=AD=0D=0Adruh=C3=A1",
      "END:VCARD",
  }));
  ASSERT_EQ(read.result.status, VcardReadStatus::kOk);
  ASSERT_EQ(read.contacts.size(), 1u);
  const Contact& c = read.contacts[0];
  // A contact's line is that of its BEGIN:VCARD, counted from 1.
  EXPECT_EQ(c.line, 1);
  EXPECT_EQ(c.surname, "Černý");
  EXPECT_EQ(c.firstName, "Jiří");
  // PREF moves the second TEL to the front, ahead of the CELL number written before it.
  EXPECT_EQ(c.phones, (std::vector<std::string>{"+420 222 333 444", "+420 601 111 222"}));
  EXPECT_EQ(c.emails, std::vector<std::string>{"jiri@example.cz"});
  ASSERT_EQ(c.addresses.size(), 1u);
  EXPECT_EQ(c.addresses[0].street, "Školní 5");
  EXPECT_EQ(c.addresses[0].city, "Brno");
  EXPECT_EQ(c.addresses[0].postCode, "602 00");
  // Quoted-printable =0D=0A stays CR LF in the note, while the escape \n of version 3.0 gives a
  // bare LF in the folded card's test.
  EXPECT_EQ(c.note, "první\r\ndruhá");
  // NOTE names no CHARSET, yet its decoded bytes are valid UTF-8, so no fallback character set is
  // used and nothing is reported.
  EXPECT_TRUE(c.notices.empty()) << testing::PrintToString(Texts(c.notices));
}

// Bytes that are not UTF-8 get their character set from the CHARSET parameter, from the caller's
// option or from the Windows-1250 fallback. Only the fallback and a character set that can't be
// converted leave a notice.
TEST(VcardReaderTest, ReadsLegacyCharsetsNamedOrGiven) {
  const std::string named =
      Crlf({"BEGIN:VCARD", "VERSION:2.1", "N;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=A9t=ECp=E1nek;Old=F8ich",
            "END:VCARD"});
  // In ISO-8859-2 the bytes A9, EC, E1 and F8 are Š, ě, á and ř. A9 is the telling one:
  // Windows-1250 has © there, so the fallback would give a wrong surname.
  const auto fromParameter = ReadAllVcards(named);
  ASSERT_EQ(fromParameter.contacts.size(), 1u);
  EXPECT_EQ(fromParameter.contacts[0].surname, "Štěpánek");
  EXPECT_EQ(fromParameter.contacts[0].firstName, "Oldřich");
  EXPECT_TRUE(fromParameter.contacts[0].notices.empty());

  // Windows-1250 bytes with no CHARSET: read as the option says, or as
  // Windows-1250 with a notice; ISO-8859-2 given as the option reads the
  // same bytes differently.
  const std::string unnamed = Crlf({"BEGIN:VCARD", "VERSION:2.1", "N:\x8Akoda;Lud\xECk", "TEL:1", "END:VCARD"});
  const auto guessed = ReadAllVcards(unnamed);
  ASSERT_EQ(guessed.contacts.size(), 1u);
  EXPECT_EQ(guessed.contacts[0].surname, "Škoda");
  EXPECT_EQ(
      Texts(guessed.contacts[0].notices),
      std::vector<std::string>{"3: text není v UTF-8, čten jako WINDOWS-1250 (jinou znakovou sadu určí --charset)"});
  // The same bytes and the same character set as the guess, but stated by the caller, so the
  // notice goes away.
  const auto given = ReadAllVcards(unnamed, {"WINDOWS-1250"});
  EXPECT_EQ(given.contacts[0].firstName, "Luděk");
  EXPECT_TRUE(given.contacts[0].notices.empty());
  // A9 is Š in ISO-8859-2 and © in Windows-1250, so this passes only if the option replaces the
  // fallback.
  const auto other = ReadAllVcards(Crlf({"BEGIN:VCARD", "N:\xA9koda", "END:VCARD"}), {"ISO-8859-2"});
  EXPECT_EQ(other.contacts[0].surname, "Škoda");

  // An unknown CHARSET doesn't lose the value: E1 still comes out as á. Only the first notice is
  // compared, so the check doesn't say whether others follow it.
  const auto unknown = ReadAllVcards(Crlf({"BEGIN:VCARD", "N;CHARSET=NO-SUCH:Nov\xE1k", "END:VCARD"}));
  EXPECT_EQ(unknown.contacts[0].surname, "Novák");
  EXPECT_EQ(Texts(unknown.contacts[0].notices)[0], "2: text v N nelze převést ze znakové sady „NO-SUCH“");
}

// Covers what address books of version 3.0 add around the plain values: group prefixes such as
// "item1.", backslash escapes, folded lines and preferences given as type=pref.
TEST(VcardReaderTest, ReadsAGroupedEscapedFoldedCardWithAPhoto) {
  std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:";
  photo.append(70, 'A');
  // Each folded line adds 64 base64 characters, 3,200,000 in all, far over the 65536 bytes at
  // which a NOTE line is reported as too long. The empty notice list at the end of the test shows
  // that a photo of this size is passed over without a word.
  for (int i = 0; i < 50000; ++i) photo += "\r\n /9j/4AAQSkZJRgABAQEASABIAAD/4QBYRXhpZgAATU0AKgAAAAgAAgESAAMAAAAB";
  const auto read = ReadAllVcards(Crlf({
      "BEGIN:VCARD",
      "VERSION:3.0",
      "PRODID:-//Vzorek//CS",
      "N:Svobodová;Marie;Anna;Ing.;",
      "FN:Ing. Marie Anna Svobodová",
      "ORG:Akme s.r.o.;Účtárna",
      "EMAIL;type=INTERNET;type=WORK:m.svobodova@example.com",
      "item1.EMAIL;type=INTERNET;type=pref:marie@akme.cz",
      "item1.X-ABLabel:_$!<Other>!$_",
      "TEL;type=CELL;type=VOICE:+420 777 000 111",
      photo,
      "item2.ADR;type=HOME:;;Dlouhá 12\\, byt 4;Praha;;110 00;Česká republika",
      "item3.ADR;type=WORK;type=pref:;2. patro;Na Příkopě 1;Praha 1;;110 00;",
      "NOTE:Řádek 1\\nŘádek 2 \\\\ a\\, b\\; c",
      "URL;type=pref:http\\://www.akme.cz",
      "BDAY;value=date:1985-03-05",
      "END:VCARD",
  }));
  ASSERT_EQ(read.contacts.size(), 1u);
  const Contact& c = read.contacts[0];
  EXPECT_EQ(c.surname, "Svobodová");
  // The additional name, N's third part, is appended to the given name. The prefix "Ing." is kept
  // out of both name fields.
  EXPECT_EQ(c.firstName, "Marie Anna");
  EXPECT_EQ(c.organisation, "Akme s.r.o.");
  // The address with type=pref comes first although it is written second. Its "item1." prefix
  // doesn't hide that the property is EMAIL.
  EXPECT_EQ(c.emails, (std::vector<std::string>{"marie@akme.cz", "m.svobodova@example.com"}));
  EXPECT_EQ(c.phones, std::vector<std::string>{"+420 777 000 111"});
  ASSERT_EQ(c.addresses.size(), 2u);
  // The preferred address moves to the front here too. Its extended part "2. patro" follows the
  // street after a comma, so neither is lost in the single street field.
  EXPECT_EQ(c.addresses[0].street, "Na Příkopě 1, 2. patro");
  EXPECT_EQ(c.addresses[0].city, "Praha 1");
  EXPECT_EQ(c.addresses[1].street, "Dlouhá 12, byt 4");
  // Escapes are undone in one pass: "\\\\" in the source literal is an escaped backslash and gives
  // one backslash, which must not then act as the start of another escape.
  EXPECT_EQ(c.note, "Řádek 1\nŘádek 2 \\ a, b; c");
  EXPECT_EQ(c.webs, std::vector<std::string>{"http://www.akme.cz"});
  EXPECT_EQ(c.birthday, "1985-03-05");
  EXPECT_TRUE(c.notices.empty()) << testing::PrintToString(Texts(c.notices));
}

// Version 4.0 writes numbers and addresses as URIs and ranks them with PREF, where the lowest
// number wins. Property and parameter names match in any letter case, as the second own field
// shows.
TEST(VcardReaderTest, ReadsVersionFourUrisPreferencesAndOwnFields) {
  const auto read = ReadAllVcards(Crlf({
      "BEGIN:VCARD",
      "VERSION:4.0",
      "FN:Petr Malý",
      "N:Malý;Petr;;;",
      "TEL;VALUE=uri;TYPE=\"voice,cell\";PREF=2:tel:+420-602-000-002",
      "TEL;VALUE=uri:tel:+420-602-000-003",
      "TEL;VALUE=uri;PREF=1:tel:+420-602-000-001",
      "EMAIL:mailto:petr@example.cz",
      "X-DORANO-FIELD3;X-CAPTION=\"Stav: ^'VIP^';^^\":ano\\, vždy",
      "x-dorano-field1;x-caption=Oddělení:Sklad",
      "X-DORANO-FIELD4;X-CAPTION=Navíc:ne",
      "END:VCARD",
  }));
  ASSERT_EQ(read.contacts.size(), 1u);
  const Contact& c = read.contacts[0];
  // PREF=1 comes before PREF=2, and the number without PREF goes last although it stands between
  // them in the source. The "tel:" scheme is removed, and so is "mailto:" below.
  EXPECT_EQ(c.phones, (std::vector<std::string>{"+420-602-000-001", "+420-602-000-002", "+420-602-000-003"}));
  EXPECT_EQ(c.emails, std::vector<std::string>{"petr@example.cz"});
  EXPECT_EQ(c.freeFields[0], "Sklad");
  EXPECT_EQ(c.freeFieldCaptions[0], "Oddělení");
  // A field the card doesn't mention is nullopt, not an empty string, so a caller can tell absent
  // from empty.
  EXPECT_EQ(c.freeFields[1], std::nullopt);
  EXPECT_EQ(c.freeFields[2], "ano, vždy");
  // Inside a quoted parameter ^' stands for a double quote and ^^ for a caret, so the caption can
  // hold characters that would otherwise end or break the quoting. The semicolon inside the quotes
  // doesn't start a new parameter.
  EXPECT_EQ(c.freeFieldCaptions[2], "Stav: \"VIP\";^");
}

TEST(VcardReaderTest, TakesNamesFromTheFormattedNameWhenNHasNone) {
  // An N whose parts are all empty counts as no N. Without one, the last word of FN is the
  // surname, a single word is a surname alone, and a comma puts the surname first. Titles on
  // either side are taken off before the split, and an FN equal to ORG names a company, not a
  // person. One filled part of N is enough to leave FN unused: "Pan Nový" adds no first name.
  const struct {
    std::vector<std::string_view> lines;  // between VERSION and END
    std::string surname, firstName, organisation;
  } cases[] = {
      {{"FN:Karel Havlíček Borovský"}, "Borovský", "Karel Havlíček", ""},
      {{"N:;;;;", "FN:Akme", "ORG:Akme"}, "", "", "Akme"},
      {{"N:;;;;", "FN:Cher"}, "Cher", "", ""},
      {{"N:Nový;;;;", "FN:Pan Nový"}, "Nový", "", ""},
      {{"FN:Novák\\, Jan"}, "Novák", "Jan", ""},
      {{"FN:Mgr. Jana Nováková\\, Ph.D."}, "Nováková", "Jana", ""},
      // A company's name with a comma is still no person's.
      {{"FN:Akme\\, s.r.o.", "ORG:Akme\\, s.r.o."}, "", "", "Akme, s.r.o."},
  };
  // All in one source, so that nothing of a card stays for the next.
  std::string text;
  for (const auto& c : cases) {
    text += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    for (const std::string_view line : c.lines) (text += line) += "\r\n";
    text += "END:VCARD\r\n";
  }
  const auto read = ReadAllVcards(text);
  // The loop below indexes contacts by case, so a missing one has to stop the test here.
  ASSERT_EQ(read.contacts.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string_view lastLine = cases[i].lines.back();
    EXPECT_EQ(read.contacts[i].surname, cases[i].surname) << lastLine;
    EXPECT_EQ(read.contacts[i].firstName, cases[i].firstName) << lastLine;
    EXPECT_EQ(read.contacts[i].organisation, cases[i].organisation) << lastLine;
  }
}

// The three cards end their lines in CR CR LF, lone CR and LF, and each of these counts as one
// line end. The last line has no end at all.
TEST(VcardReaderTest, ReadsAnyLineEndCaseBomAndBlankLinesBetweenCards) {
  const std::string text =
      "\xEF\xBB\xBF"
      "begin:vcard\r\r\nversion:3.0\r\r\nn:Adam;Jan\r\r\nend:vcard\r\r\n\r\n\n"
      "Begin:vCard\rN:Bém;Eva\rEnd:VCard\r"
      "\n\nBEGIN:VCARD\nN:Cibulka;Ota\nEND:VCARD";
  const auto read = ReadAllVcards(text);
  ASSERT_EQ(read.result.status, VcardReadStatus::kOk);
  EXPECT_EQ(read.result.contacts, 3);
  ASSERT_EQ(read.contacts.size(), 3u);
  EXPECT_EQ(read.contacts[0].surname, "Adam");
  EXPECT_EQ(read.contacts[1].surname, "Bém");
  EXPECT_EQ(read.contacts[1].line, 7);
  EXPECT_EQ(read.contacts[2].firstName, "Ota");
  EXPECT_EQ(read.contacts[2].line, 11);
  EXPECT_TRUE(read.notices.empty());
  for (const auto& c : read.contacts) EXPECT_TRUE(c.notices.empty()) << testing::PrintToString(Texts(c.notices));
}

// Damage costs no more than the line or card it is in. Reading goes on after each fault, and the
// status stays kOk because there are cards to hand over.
TEST(VcardReaderTest, ReportsMalformedLinesWithTheirNumbers) {
  const auto read = ReadAllVcards(Crlf({
      "stray text before",  // 1
      "more stray text",    // 2
      "BEGIN:VCARD",        // 3
      "VERSION:2.1",
      "N:Dvořák;Antonín",
      "this line has no colon",  // 6
      "NOTE;ENCODING=QUOTED-PRINTABLE:50=ZZ hotov=C4=9B",
      "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQSkZJRgABAQ",  // 8, base64 lines of 2.1 unindented
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==",
      "",
      "TEL:+420 1",
      "BEGIN:VCARD",  // 12: the card before never ended
      "N:Suk;Josef",
      "END:VCARD",
      "between",  // 15
      "BEGIN:VCARD",
      "VERSION:3.0",
  }));
  EXPECT_EQ(read.result.status, VcardReadStatus::kOk);
  ASSERT_EQ(read.contacts.size(), 2u);
  EXPECT_EQ(read.contacts[0].surname, "Dvořák");
  // The broken "=ZZ" stays as written while the valid "=C4=9B" after it is still decoded, so one
  // bad sequence doesn't spoil the rest of the value.
  EXPECT_EQ(read.contacts[0].note, "50=ZZ hotově");
  // The blank line ends the base64 data, so TEL after it is read as a property again.
  EXPECT_EQ(read.contacts[0].phones, std::vector<std::string>{"+420 1"});
  EXPECT_EQ(Texts(read.contacts[0].notices),
            (std::vector<std::string>{"6: řádek bez dvojtečky vynechán",
                                      "7: chybná sekvence quoted-printable v NOTE ponechána, jak je",
                                      "12: záznam nekončí END:VCARD; převzato, co bylo přečteno"}));
  EXPECT_EQ(read.contacts[1].surname, "Suk");
  EXPECT_TRUE(read.contacts[1].notices.empty());
  EXPECT_EQ(Texts(read.notices),
            (std::vector<std::string>{"1: řádek mimo záznam vCard vynechán", "15: řádek mimo záznam vCard vynechán",
                                      "16: záznam bez END:VCARD a bez jména vynechán"}));
}

TEST(VcardReaderTest, TakesACardCutShortAtTheEndWhenItsNameIsReadable) {
  const auto read = ReadAllVcards("BEGIN:VCARD\nN:Malá;Eva\nTEL:1\n");
  EXPECT_EQ(read.result.status, VcardReadStatus::kOk);
  ASSERT_EQ(read.contacts.size(), 1u);
  EXPECT_EQ(Texts(read.contacts[0].notices),
            std::vector<std::string>{"3: záznam nekončí END:VCARD; převzato, co bylo přečteno"});
}

TEST(VcardReaderTest, ReportsALongLineButSkipsALongPhotoSilently) {
  // "NOTE:" and 65536 letters make a line of 65541 bytes, just over the limit.
  const std::string longNote = "NOTE:" + std::string(kMaxVcardLineBytes, 'x');
  const auto read = ReadAllVcards(Crlf({"BEGIN:VCARD", "N:Dlouhý;Jan", longNote, "END:VCARD"}));
  ASSERT_EQ(read.contacts.size(), 1u);
  // A line that is too long is left out whole, not cut to the limit, and END:VCARD after it is
  // still recognised.
  EXPECT_EQ(read.contacts[0].note, "");
  EXPECT_EQ(Texts(read.contacts[0].notices), std::vector<std::string>{"3: řádek delší než 65536 bajtů vynechán"});
}

// Values of one property and notices of one card are both capped, so a source that repeats itself
// can't make a single contact grow without end.
TEST(VcardReaderTest, HoldsABoundedCardWhateverTheInputRepeats) {
  std::string text = "BEGIN:VCARD\nN:Mnohý;Jan\n";
  for (int i = 0; i < 150; ++i) text += "TEL:" + std::to_string(i) + "\n";  // lines 3-152
  for (int i = 0; i < 300; ++i) text += "no colon\n";
  text += "END:VCARD\n";
  const auto read = ReadAllVcards(text);
  ASSERT_EQ(read.contacts.size(), 1u);
  const Contact& c = read.contacts[0];
  EXPECT_EQ(c.phones.size(), 100u);
  EXPECT_EQ(c.phones.back(), "99");
  // 100 notices are kept, the one about TEL and 99 of the lines without a colon, and a closing one
  // says that more were left out.
  ASSERT_EQ(c.notices.size(), 101u);
  EXPECT_EQ(Texts({c.notices.front()}), std::vector<std::string>{"103: více než 100 hodnot TEL, další vynechány"});
  EXPECT_EQ(c.notices.back().text, "další upozornění k záznamu vynechána");
}

TEST(VcardReaderTest, RefusesSourcesWithoutAReadableCard) {
  // The two binary sources pass their lengths, 18 and 12, because they contain NUL bytes at which
  // a plain literal would end. The UTF-16 literal is split after FE, since the B that follows
  // would be read as another hex digit of the escape.
  const struct {
    std::string bytes;
    VcardReadStatus status;
  } cases[] = {
      {"", VcardReadStatus::kEmpty},
      {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xD8", 18), VcardReadStatus::kNotVcard},
      {"Jméno;Příjmení\nJan;Novák\n", VcardReadStatus::kNotVcard},
      {std::string("\xFF\xFE"
                   "B\0E\0G\0I\0N\0",
                   12),
       VcardReadStatus::kUtf16},
      {"BEGIN:VCARD\nVERSION:3.0\nTEL:1\n", VcardReadStatus::kNothingReadable},
  };
  for (const auto& c : cases) {
    const auto read = ReadAllVcards(c.bytes);
    // PrintToString escapes bytes that can't be shown, such as those of the PNG case.
    EXPECT_EQ(read.result.status, c.status) << testing::PrintToString(c.bytes);
    EXPECT_TRUE(read.contacts.empty());
    // Every failing status has a text for the user.
    EXPECT_FALSE(VcardReadErrorText(c.status).empty());
  }
  // A complete card without a name is still read: the converter decides.
  EXPECT_EQ(ReadAllVcards("BEGIN:VCARD\nTEL:1\nEND:VCARD\n").result.status, VcardReadStatus::kOk);
}

TEST(VcardReaderTest, TellsWhatAReadingOfPartOfASourceNeedsToKnow) {
  // endsAfterCard is true when nothing but blank lines follows the last END:VCARD. In the last
  // case the soft break after "a" takes END:VCARD into the note, so the card is still open at the
  // end, though its physical lines still count as 3.
  const struct {
    std::string bytes;
    bool endsAfterCard;
    long lines;
  } cases[] = {
      {"BEGIN:VCARD\nN:A\nEND:VCARD\n", true, 3},
      {"BEGIN:VCARD\nN:A\nEND:VCARD\n\n  \r\n", true, 5},
      {"BEGIN:VCARD\nN:A\nEND:VCARD\nsmeti\n", false, 4},
      {"BEGIN:VCARD\nN:A\n", false, 2},
      {"BEGIN:VCARD\nN:A\nEND:VCARD\nBEGIN:VCARD\n", false, 4},
      {"BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\nEND:VCARD\n", false, 3},
  };
  for (const auto& c : cases) {
    const auto read = ReadAllVcards(c.bytes);
    EXPECT_EQ(read.result.endsAfterCard, c.endsAfterCard) << c.bytes;
    EXPECT_EQ(read.result.lines, c.lines) << c.bytes;
  }
  // The notice of the fallback character set is given once, and not at all
  // where an earlier reading gave it.
  const std::string legacy =
      "BEGIN:VCARD\nN:\x8A"
      "afr\xE1"
      "nek\nEND:VCARD\nBEGIN:VCARD\nN:\x8A"
      "imek\nEND:VCARD\n";
  // Byte 8A is Š in Windows-1250, so both cards need the fallback, and only the first one reports
  // it.
  const auto first = ReadAllVcards(legacy);
  EXPECT_TRUE(first.result.fallbackNoticed);
  EXPECT_EQ(first.contacts[0].notices.size(), 1u);
  EXPECT_TRUE(first.contacts[1].notices.empty());
  VcardReadOptions told;
  // What one reading returned as fallbackNoticed is given to the next as an option. It silences
  // the notice alone: the surname below is still decoded.
  told.fallbackNoticed = true;
  const auto later = ReadAllVcards(legacy, told);
  EXPECT_TRUE(later.contacts[0].notices.empty());
  EXPECT_EQ(later.contacts[0].surname, "Šafránek");
  EXPECT_FALSE(ReadAllVcards("BEGIN:VCARD\nN:A\nEND:VCARD\n").result.fallbackNoticed);
}

// An ifstream can open a directory on Linux and fail only when it reads, so the status has to come
// from the reading and not from the opening.
TEST(VcardReaderTest, RefusesADirectory) {
  test::TempDir dir;
  std::ifstream in(dir.path());
  const auto result = ReadVcards(
      in, {}, [](const Contact&) {}, [](ContactNotice&&) {});
  EXPECT_EQ(result.status, VcardReadStatus::kUnreadable);
  EXPECT_EQ(VcardReadErrorText(result.status), "soubor nelze přečíst");
}

TEST(VcardReaderTest, ReadsBirthdaysWithoutAYearInThePhonesForms) {
  // A year is dropped when X-APPLE-OMIT-YEAR names that same year, so 1985 beside a parameter of
  // 1604 stays. 1604 is a leap year, which lets 29 February be written as a full date.
  const struct {
    const char* line;
    std::optional<BirthdayDate> birthday;
  } cases[] = {
      {"BDAY;X-APPLE-OMIT-YEAR=1604:1604-12-24", BirthdayDate{24, 12, std::nullopt}},
      {"BDAY;X-APPLE-OMIT-YEAR=1604;VALUE=date:16040229", BirthdayDate{29, 2, std::nullopt}},
      {"BDAY:--1224", BirthdayDate{24, 12, std::nullopt}},
      {"BDAY:--12-24", BirthdayDate{24, 12, std::nullopt}},
      // A year the parameter does not name is the birthday's own.
      {"BDAY:1604-12-24", BirthdayDate{24, 12, 1604}},
      {"BDAY;X-APPLE-OMIT-YEAR=1604:1985-12-24", BirthdayDate{24, 12, 1985}},
      {"BDAY;X-APPLE-OMIT-YEAR=1604:den D", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = ReadAllVcards(Crlf({"BEGIN:VCARD", "VERSION:3.0", "N:Malá;Eva;;;", c.line, "END:VCARD"}));
    ASSERT_EQ(read.contacts.size(), 1u) << c.line;
    // The contact holds the birthday as text, so this checks the reader and the parser together. A
    // value that is no date, like "den D", parses to nullopt.
    EXPECT_EQ(ParseExchangedBirthday(read.contacts[0].birthday), c.birthday) << c.line;
  }
}

TEST(VcardReaderTest, PutsTheMobileFirstWhenNoPhoneIsPreferred) {
  // Wraps the TEL lines in a named card and returns its phones in the reader's order. A card that
  // wasn't read gives an empty list, which fails the comparison instead of indexing past the end.
  const auto phones = [](std::initializer_list<std::string_view> lines) {
    std::vector<std::string> card = {"BEGIN:VCARD", "VERSION:3.0", "N:Malá;Eva;;;"};
    card.insert(card.end(), lines.begin(), lines.end());
    card.emplace_back("END:VCARD");
    std::string text;
    for (const std::string& line : card) text += line + "\r\n";
    const auto read = ReadAllVcards(text);
    return read.contacts.empty() ? std::vector<std::string>{} : read.contacts[0].phones;
  };
  // The order another address book writes them in.
  EXPECT_EQ(phones({"TEL;TYPE=HOME:1", "TEL;TYPE=WORK:2", "TEL;TYPE=CELL:3"}),
            (std::vector<std::string>{"3", "1", "2"}));
  // The type is recognised as a bare 2.1 parameter, in a TYPE list and in a quoted list. Numbers
  // other than the mobile keep their order.
  EXPECT_EQ(phones({"TEL;HOME:1", "TEL;CELL:3"}), (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(phones({"TEL;TYPE=home,voice:1", "TEL;TYPE=\"cell,voice\":3"}), (std::vector<std::string>{"3", "1"}));
  // A stated preference still decides.
  EXPECT_EQ(phones({"TEL;TYPE=HOME;PREF=1:1", "TEL;TYPE=CELL:3"}), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(phones({"TEL;TYPE=WORK,PREF:2", "TEL;TYPE=CELL:3", "TEL:4"}), (std::vector<std::string>{"2", "3", "4"}));
}

// Values with no field of their own on a card reach the contact in separate text fields, and those
// the reader has no place for go to unmapped with their property's name.
TEST(VcardReaderTest, KeepsWhatACardCanHoldOnlyInACaptionedFreeFieldAndNamesTheRest) {
  const auto read = ReadAllVcards(Crlf({
      "BEGIN:VCARD",
      "VERSION:3.0",
      "PRODID:-//Example//Phone//EN",
      "UID:urn:uuid:1",
      "N:Nováková;Jana;;Mgr.;Ph.D.",
      "NICKNAME:Janička,Jana",
      "TITLE:ředitelka",
      "ROLE:vedení",
      "CATEGORIES:rodina,škola\\, kroužek",
      "X-ANNIVERSARY:2010-06-15",
      "ORG:Akme;Vývoj;Brno",
      "ADR:;;Dlouhá 5;Praha;Středočeský;110 00;Česko",
      "IMPP:xmpp:jana@example.cz",
      "X-ANDROID-CUSTOM:vnd.android.cursor.item/relation;Petr;1",
      "item1.X-ABLABEL:_$!<Other>!$_",
      "END:VCARD",
  }));
  ASSERT_EQ(read.contacts.size(), 1u);
  const Contact& c = read.contacts[0];
  EXPECT_EQ(c.titles, "Mgr., Ph.D.");
  EXPECT_EQ(c.nickname, "Janička, Jana");
  // TITLE and ROLE share one field, in that order.
  EXPECT_EQ(c.jobTitle, "ředitelka, vedení");
  // Commas separate categories unless escaped. Once joined with ", ", the escaped comma of "škola,
  // kroužek" looks the same as a separator.
  EXPECT_EQ(c.categories, "rodina, škola, kroužek");
  EXPECT_EQ(c.anniversary, "2010-06-15");
  EXPECT_EQ(c.organisation, "Akme");
  ASSERT_EQ(c.addresses.size(), 1u);
  EXPECT_EQ(c.addresses[0].region, "Středočeský");
  EXPECT_EQ(c.addresses[0].country, "Česko");
  std::vector<std::string> unmapped;
  unmapped.reserve(c.unmapped.size());
  for (const UnmappedValue& value : c.unmapped) unmapped.push_back(value.name + "=" + value.text);
  // The list is compared whole, so it also shows that PRODID, UID and X-ABLABEL are passed over
  // and not reported as values left behind. ORG's first part became the organisation, and only the
  // later parts are listed.
  EXPECT_EQ(unmapped, (std::vector<std::string>{"ORG (další části)=Vývoj; Brno", "IMPP=xmpp:jana@example.cz",
                                                "X-ANDROID-CUSTOM=vnd.android.cursor.item/relation;Petr;1"}));

  // Titles in a formatted name count as N's would; other anniversary names.
  const auto fn = ReadAllVcards(
      Crlf({"BEGIN:VCARD", "VERSION:3.0", "FN:doc. Ing. Petr Černý\\, CSc.", "ANNIVERSARY:--0615", "END:VCARD"}));
  ASSERT_EQ(fn.contacts.size(), 1u);
  EXPECT_EQ(fn.contacts[0].surname, "Černý");
  // Titles before the name stay joined by a space, and the one after it follows a comma. An
  // anniversary without a year is kept in the form it was written.
  EXPECT_EQ(fn.contacts[0].titles, "doc. Ing., CSc.");
  EXPECT_EQ(fn.contacts[0].anniversary, "--0615");
  EXPECT_TRUE(fn.contacts[0].unmapped.empty());
}

}  // namespace
}  // namespace dorano
