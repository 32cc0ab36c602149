/*
 * Runs the whole CSV import on bytes held in memory, from character set and delimiter through
 * header and records to contacts. ReadBytes feeds the reader and collects what its callback is
 * given; Summary turns a contact into one line of text, and Summaries does so for a whole read, so
 * most tests compare plain lists of lines. The samples follow the column sets of Excel, Google,
 * Outlook and Thunderbird exports. Further tests cover line numbers, ragged records, refused input
 * and input that arrives in small pieces.
 */
#include "exchange/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dorano {
namespace {

struct Read {
  CsvReadResult result;
  std::vector<Contact> contacts;
};

// An empty charset leaves the choice to the reader, and piece sets how many bytes the source hands
// over at a time. The callback gets a reference, so the contact is copied to outlive the call.
// Contacts delivered before an error stay in the list beside it.
Read ReadBytes(std::string_view bytes, const std::string& charset = "", std::size_t piece = 65536) {
  Read out;
  StringByteSource input(bytes, piece);
  out.result = ReadCsv(input, charset, [&](const Contact& contact) { out.contacts.push_back(contact); });
  return out;
}

// The separator depends on the text so far, not on the index, so an empty first value leaves no
// trace in the result.
std::string Joined(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : " / ") + value;
  return joined;
}

// One line per contact, every non-empty part named, so a failure shows what
// went where.
std::string Summary(const Contact& c) {
  // Surname and first name are written even when empty, so a contact without either still shows as
  // "4: , ".
  std::string s = std::to_string(c.line) + ": " + c.surname + ", " + c.firstName;
  if (!c.organisation.empty()) s += " | org " + c.organisation;
  for (const ContactAddress& a : c.addresses) {
    s += " | addr " + a.street + "; " + a.city + "; " + a.postCode;
    // Region and country appear together once either is set: with a country alone the address ends
    // in "; ; Česko".
    if (!a.region.empty() || !a.country.empty()) s += "; " + a.region + "; " + a.country;
  }
  if (!c.phones.empty()) s += " | tel " + Joined(c.phones);
  if (!c.emails.empty()) s += " | mail " + Joined(c.emails);
  if (!c.webs.empty()) s += " | web " + Joined(c.webs);
  if (!c.birthday.empty()) s += " | born " + c.birthday;
  if (!c.note.empty()) s += " | note " + c.note;
  const std::pair<std::string_view, const std::string*> roles[] = {{"titles", &c.titles},
                                                                   {"nick", &c.nickname},
                                                                   {"job", &c.jobTitle},
                                                                   {"anniversary", &c.anniversary},
                                                                   {"groups", &c.categories}};
  for (const auto& [name, value] : roles)
    if (!value->empty()) s += " | " + std::string(name) + " " + *value;
  for (const UnmappedValue& value : c.unmapped) s += " | unmapped " + value.name + "=" + value.text;
  for (std::size_t i = 0; i < 3; ++i) {
    // A free field that is present but empty still prints its number; an absent one prints
    // nothing.
    const std::optional<std::string>& free = c.freeFields[i];
    if (free) s += " | free" + std::to_string(i + 1) + " " + *free;
  }
  for (const ContactNotice& notice : c.notices) s += " | notice " + std::to_string(notice.line) + " " + notice.text;
  return s;
}

std::vector<std::string> Summaries(const Read& read) {
  // An error can come after good contacts, which alone might match the expected list, so it has to
  // fail the test here. The failure is not fatal, and the contacts are still compared.
  if (read.result.error) ADD_FAILURE() << read.result.error->text;
  std::vector<std::string> summaries;
  summaries.reserve(read.contacts.size());
  for (const Contact& contact : read.contacts) summaries.push_back(Summary(contact));
  return summaries;
}

using Lines = std::vector<std::string>;

TEST(CsvReaderTest, ReadsCzechExcelInWindows1250WithSemicolons) {
  // A hex escape takes in every hex digit that follows, so the literals are cut after such bytes:
  // \xC8 followed directly by the e of "esk" would be read as one longer escape.
  const Read read = ReadBytes(
      "Jm\xE9no;P\xF8\xEDjmen\xED;Ulice;M\xECsto;PS\xC8;Telefon;E-mail;Pozn\xE1mka\r\n"
      "Ji\xF8\xED;Dvo\xF8\xE1k;\x8Ei\x9Ekova 12;\xC8"
      "esk\xE9 Bud\xECjovice;370 01;+420 387 111 222;jiri@dvorak.cz;\"\x8A\x9D"
      "astn\xFD; \"\"\xCF\xE1"
      "bel\"\"\"\r\n"
      "\xD8"
      "eho\xF8;\x8A\x9Dov\xED\xE8"
      "ek;;\xDAst\xED nad Labem;;;;\r\n");
  EXPECT_EQ(read.result.charset, "WINDOWS-1250");
  EXPECT_EQ(read.result.delimiter, ';');
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Dvořák, Jiří | addr Žižkova 12; České Budějovice; 370 01 | tel +420 387 111 222 | mail "
                   "jiri@dvorak.cz | note Šťastný; \"Ďábel\"",
                   "3: Šťovíček, Řehoř | addr ; Ústí nad Labem; "}));
}

TEST(CsvReaderTest, ReadsGoogleContacts) {
  const Read read = ReadBytes(
      "First Name,Middle Name,Last Name,Nickname,Organization Name,Organization Title,Birthday,Notes,Labels,"
      "E-mail 1 - Label,E-mail 1 - Value,E-mail 2 - Label,E-mail 2 - Value,Phone 1 - Label,Phone 1 - Value,"
      "Phone 2 - Label,Phone 2 - Value,Address 1 - Label,Address 1 - Formatted,Address 1 - Street,"
      "Address 1 - City,Address 1 - Postal Code,Address 1 - Country,Address 2 - Label,Address 2 - Street,"
      "Address 2 - City,Address 2 - Postal Code,Website 1 - Label,Website 1 - Value\n"
      "Eva,Marie,Svobodová,Evička,Pekárna Svoboda,majitelka,1979-11-30,\"Peče dorty,\nvolat ráno\",* myContacts,"
      "Home,eva@svobodova.cz,Work,eva@pekarna.cz,Mobile,+420 777 123 456,Work,222 333 444,Home,"
      "\"Dlouhá 5\nPraha\",Dlouhá 5,Praha 1,110 00,Česko,Work,Na Poříčí 10,Praha 2,120 00,,"
      "https://pekarna.cz\n"
      "Adam,,Král,,,,--02-14,,,,adam@kral.cz,,,,,,,,,,,,,,,,,,\n");
  EXPECT_EQ(read.result.delimiter, ',');
  // The formatted address is not repeated beside its own street and city columns, and the labels
  // leave nothing behind. A birthday without a year passes through as written.
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Svobodová, Eva | org Pekárna Svoboda | addr Dlouhá 5; Praha 1; 110 00; ; Česko | addr Na "
                   "Poříčí 10; Praha 2; 120 00 | tel +420 777 123 456 / 222 333 444 | mail eva@svobodova.cz / "
                   "eva@pekarna.cz | web https://pekarna.cz | born 1979-11-30 | note Peče dorty,\nvolat ráno | nick "
                   "Evička | job majitelka | unmapped Middle Name=Marie",
                   "5: Král, Adam | mail adam@kral.cz | born --02-14"}));
}

TEST(CsvReaderTest, ReadsTheOlderGoogleFormWithPreferredMarksAndSeveralValuesInACell) {
  const Read read = ReadBytes(
      "Name,Given Name,Additional Name,Family Name,Birthday,Notes,Group Membership,E-mail 1 - Type,"
      "E-mail 1 - Value,E-mail 2 - Type,E-mail 2 - Value,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,"
      "Phone 2 - Value,Address 1 - Type,Address 1 - Street,Address 1 - Extended Address,Address 1 - City,"
      "Address 1 - Postal Code,Organization 1 - Name,Website 1 - Value\n"
      "Petr Malý,Petr,,Malý,1990-01-02,,* My Contacts,Home,petr@maly.cz,* Work,petr@firma.cz,Home,"
      "603 111 222 ::: 604 333 444,* Mobile,777 000 111,Home,Krátká 1,byt 3,Brno,602 00,Malý s.r.o.,"
      "http://maly.cz ::: http://blog.maly.cz\n"
      "Jana Nová,,,,,,,,jana@nova.cz,,,,,,,,,,,,,\n");
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Malý, Petr | org Malý s.r.o. | addr Krátká 1, byt 3; Brno; 602 00 | tel 777 000 111 / 603 "
                   "111 222 / 604 333 444 | mail petr@firma.cz / petr@maly.cz | web http://maly.cz / "
                   "http://blog.maly.cz | born 1990-01-02",
                   "3: Nová, Jana | mail jana@nova.cz"}));
}

TEST(CsvReaderTest, ReadsOutlookWithHomeAddressAndPrimaryValuesFirst) {
  const Read read = ReadBytes(
      "Title,First Name,Middle Name,Last Name,Suffix,Company,Department,Job Title,Business Street,"
      "Business City,Business Postal Code,Home Street,Home Street 2,Home City,Home Postal Code,Business Fax,"
      "Business Phone,Home Phone,Mobile Phone,Primary Phone,Birthday,E-mail Address,E-mail Type,"
      "E-mail Display Name,E-mail 2 Address,Notes,Web Page\r\n"
      "Ing.,Karel,,Novotný,,Stavby Novotný,,ředitel,Průmyslová 3,Plzeň,301 00,Lipová 8,2. patro,Plzeň,"
      "312 00,377 999 999,377 111 111,377 222 222,605 333 333,800 100 100,12.4.1965,karel@stavby.cz,SMTP,"
      "Karel Novotný,karel@seznam.cz,,www.stavby.cz\r\n");
  // Column order does not decide here: the home address precedes the business one, and Primary
  // Phone, the last phone column, leads the numbers. The fax is no phone and stays unmapped, while
  // e-mail type and display name are dropped.
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Novotný, Karel | org Stavby Novotný | addr Lipová 8, 2. patro; Plzeň; 312 00 | addr "
                   "Průmyslová 3; Plzeň; 301 00 | tel 800 100 100 / 377 111 111 / 377 222 222 / 605 333 333 | "
                   "mail karel@stavby.cz / karel@seznam.cz | web www.stavby.cz | born 12.4.1965 | titles Ing. | job "
                   "ředitel | unmapped Business Fax=377 999 999"}));
}

TEST(CsvReaderTest, ReadsThunderbirdWithTheBirthdayInThreeColumns) {
  const Read read = ReadBytes(
      "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,Work Phone,"
      "Home Phone,Fax Number,Pager Number,Mobile Number,Home Address,Home Address 2,Home City,Home State,"
      "Home ZipCode,Home Country,Work Address,Work Address 2,Work City,Work State,Work ZipCode,Work Country,"
      "Job Title,Department,Organization,Web Page 1,Web Page 2,Birth Year,Birth Month,Birth Day,Custom 1,"
      "Custom 2,Custom 3,Custom 4,Notes,\n"
      "Lucie,Bílá,Lucie Bílá,,lucie@bila.cz,bila@skola.cz,,,466 123 456,,,731 222 333,,,,,,,Školní 4,,"
      "Pardubice,,530 02,,učitelka,,ZŠ Pardubice,http://bila.cz,,1982,3,7,,,,,,\n"
      ",,Ondřej Veselý,,ondrej@vesely.cz,,,,,,,,,,,,,,,,,,,,,,,,,,12,24,,,,,,\n");
  // Year, month and day are put together with leading zeros, so 1982, 3, 7 becomes 1982-03-07;
  // with no year, 12 and 24 become --12-24. The second record has only a display name, which is
  // parted into first name and surname.
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Bílá, Lucie | org ZŠ Pardubice | addr Školní 4; Pardubice; 530 02 | tel 466 123 456 / "
                   "731 222 333 | mail lucie@bila.cz / bila@skola.cz | web http://bila.cz | born 1982-03-07 | job "
                   "učitelka",
                   "3: Veselý, Ondřej | mail ondrej@vesely.cz | born --12-24"}));
}

TEST(CsvReaderTest, ReadsCzechHeadersTabDelimited) {
  // The byte order mark must not stick to the first header, and PRIJMENI has to be recognised
  // without its accents and in capitals.
  const Read read = ReadBytes(
      "\xEF\xBB\xBFPRIJMENI\tJméno\tFirma\tUlice a č.p.\tMěsto\tPSČ\tTelefon 1\tTelefon 2\tMobil\tEmail\t"
      "Webová stránka\tDatum narození\tPoznámky\n"
      "Horák\tMilan\tHorák & syn\tNádražní 2\tKolín\t280 02\t321 111 222\t\t606 111 222\tmilan@horak.cz\t"
      "horak.cz\t5. 6. 1970\tklíče u souseda\n");
  EXPECT_EQ(read.result.charset, "UTF-8");
  EXPECT_EQ(read.result.delimiter, '\t');
  EXPECT_EQ(Summaries(read), (Lines{"2: Horák, Milan | org Horák & syn | addr Nádražní 2; Kolín; 280 02 | tel 321 "
                                    "111 222 / 606 111 222 | mail milan@horak.cz | web horak.cz | born 5. 6. "
                                    "1970 | note klíče u souseda"}));
}

TEST(CsvReaderTest, PartsANameColumnAsEveryWholeNameIsParted) {
  const Read read = ReadBytes(
      "Name,E-mail\n"
      "\"Novák, Jan\",jan@novak.cz\n"
      "\"Mgr. Jana Nováková, Ph.D.\",jana@novakova.cz\n"
      "  Karel   Havlíček Borovský ,\n");
  // A comma puts the surname first in "Novák, Jan", but before Ph.D. it only sets off a title.
  // Without a comma the last word is the surname, the words before it are first names, and runs of
  // spaces shrink to one.
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Novák, Jan | mail jan@novak.cz",
                   "3: Nováková, Jana | mail jana@novakova.cz | titles Mgr., Ph.D.", "4: Borovský, Karel Havlíček"}));
}

TEST(CsvReaderTest, NumbersLaterRecordsAfterLineBreaksInQuotes) {
  const Read read = ReadBytes(
      "Příjmení,Poznámka\r\n"
      "První,\"řádek 2\r\nřádek 3\r\nřádek 4\"\r\n"
      "\r\n"
      "Druhý,\"\"\"citát\"\"\nkonec\"\r\n"
      "Třetí,\r\n");
  EXPECT_EQ(Summaries(read),
            (Lines{"2: První,  | note řádek 2\nřádek 3\nřádek 4", "6: Druhý,  | note \"citát\"\nkonec", "8: Třetí, "}));
}

TEST(CsvReaderTest, ReportsRaggedRecordsAndTakesWhatTheyHold) {
  const Read read = ReadBytes(
      "Jméno,Příjmení,E-mail\n"
      "Jan,Kos\n"
      "Iva,Sojková,iva@sojka.cz,navíc\n"
      ",,\n");
  // A surplus cell is dropped and shows only in the count, not as an unmapped value. The record
  // ",," has the right width, so it gives a contact with empty names and no notice.
  EXPECT_EQ(Summaries(read),
            (Lines{"2: Kos, Jan | notice 2 záznam má 2 pole, záhlaví 3",
                   "3: Sojková, Iva | mail iva@sojka.cz | notice 3 záznam má 4 pole, záhlaví 3", "4: , "}));
}

TEST(CsvReaderTest, RefusesHeadersAndFilesItCannotUse) {
  const struct {
    std::string_view bytes;
    CsvReadError::Kind kind;
    long line;
    std::vector<std::string> understood;
  } cases[] = {
      {"\n\nTelefon, Město ,Barva\n123,Praha,modrá\n", CsvReadError::Kind::UnknownHeader, 3, {"Telefon", "Město"}},
      {"a,b,c\n", CsvReadError::Kind::UnknownHeader, 1, {}},
      {"", CsvReadError::Kind::NoHeader, 0, {}},
      {"\xEF\xBB\xBF\r\n\r\n", CsvReadError::Kind::NoHeader, 0, {}},
      {"Jméno,Poznámka\nJan,ok\nEva,\"bez konce\nřádek\n", CsvReadError::Kind::UnterminatedQuote, 3, {}},
      {"\"Jméno,Poznámka\n", CsvReadError::Kind::UnterminatedQuote, 1, {}},
  };
  for (const auto& c : cases) {
    const Read read = ReadBytes(c.bytes);
    // The error is dereferenced below, so a read that succeeds must end the test here.
    ASSERT_TRUE(read.result.error) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.result.error->kind, c.kind) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.result.error->line, c.line) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.result.error->understoodColumns, c.understood) << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(ReadBytes("Telefon,Město\n").result.error->text,
            "záhlaví nemá sloupec se jménem ani s e-mailem; rozpoznané sloupce: Telefon, Město");
}

TEST(CsvReaderTest, ReadsTheCharacterSetItIsToldOrDecides) {
  const std::string sarka = "2: Čermáková, Šárka";
  // All five encodings must give the same contact. Š is 0x8A in Windows-1250 but 0xA9 in
  // ISO-8859-2, and 0xA9 is a valid Windows-1250 character as well, so the last two cases name
  // their character set instead of leaving it to the reader.
  const struct {
    std::string_view bytes;
    std::string charset;
    std::string used;
  } cases[] = {
      {"Jméno,Příjmení\nŠárka,Čermáková\n", "", "UTF-8"},
      {"\xEF\xBB\xBFJméno,Příjmení\nŠárka,Čermáková\n", "", "UTF-8"},
      {"Jm\xE9no,P\xF8\xEDjmen\xED\n\x8A\xE1rka,\xC8"
       "erm\xE1kov\xE1\n",
       "", "WINDOWS-1250"},
      {"Jm\xE9no,P\xF8\xEDjmen\xED\n\xA9\xE1rka,\xC8"
       "erm\xE1kov\xE1\n",
       "ISO-8859-2", "ISO-8859-2"},
      {"Jm\x82no,P\xFD\xA1jmen\xA1\n\xE6\xA0rka,\xAC"
       "erm\xA0kov\xA0\n",
       "CP852", "CP852"},
  };
  for (const auto& c : cases) {
    // Pieces of one byte cut every character in two somewhere.
    for (const std::size_t piece : {std::size_t{65536}, std::size_t{1}}) {
      const Read read = ReadBytes(c.bytes, c.charset, piece);
      EXPECT_EQ(read.result.charset, c.used) << testing::PrintToString(c.bytes);
      EXPECT_EQ(Summaries(read), Lines{sarka}) << testing::PrintToString(c.bytes) << " in pieces of " << piece;
    }
  }
}

TEST(CsvReaderTest, RefusesCharacterSetsAndBytesItCannotRead) {
  const struct {
    std::string_view bytes;
    std::string charset;
    CsvReadError::Kind kind;
    long line;
  } cases[] = {
      {"Jméno\nJan\n", "NO-SUCH-CHARSET", CsvReadError::Kind::UnknownCharset, 0},
      {"Jméno\nJan\n", "UTF-16", CsvReadError::Kind::UnsuitableCharset, 0},
      {"Jméno\nJan\nNov\xE1k\n", "UTF-8", CsvReadError::Kind::InvalidBytes, 3},
      // 0x98 is no character of Windows-1250.
      {"Jm\xE9no\nJan\nX\x98\n", "", CsvReadError::Kind::InvalidBytes, 3},
  };
  for (const auto& c : cases) {
    const Read read = ReadBytes(c.bytes, c.charset);
    ASSERT_TRUE(read.result.error) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.result.error->kind, c.kind) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.result.error->line, c.line) << testing::PrintToString(c.bytes);
  }
}

TEST(CsvReaderTest, GivesTheSameContactsHoweverTheInputArrives) {
  // Long enough to span several read pieces of the reader.
  std::string csv = "\xEF\xBB\xBFPříjmení;Jméno;Poznámka\r\n";
  for (int i = 0; i < 3000; ++i) csv += "Čech" + std::to_string(i) + ";Jiří;\"dva\r\nřádky; \"\"a\"\"\"\r\n";
  const Read whole = ReadBytes(csv);
  ASSERT_EQ(whole.contacts.size(), 3000u);
  EXPECT_EQ(whole.contacts.back().line, 2 + 2 * 2999);
  // Pieces of one byte cut every CRLF, doubled quote and accented letter in two; pieces of seven
  // end at shifting places within the records.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    const Read cut = ReadBytes(csv, "", piece);
    ASSERT_EQ(cut.contacts.size(), whole.contacts.size());
    // A fatal assertion stops at the first difference, where a plain expectation could report
    // thousands.
    for (std::size_t i = 0; i < cut.contacts.size(); ++i)
      ASSERT_EQ(Summary(cut.contacts[i]), Summary(whole.contacts[i])) << "pieces of " << piece;
  }
}

}  // namespace
}  // namespace dorano
