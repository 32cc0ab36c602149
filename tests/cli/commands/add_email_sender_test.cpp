/*
 * Checks how the sender of a raw mail message is turned into a contact with a surname, a first
 * name and one address. ReadSenderContact takes a stream and returns either a Contact or a
 * MailError with a Czech message. The cases feed it whole messages through string streams and
 * compare the fields or the exact error text. Further tests cover words that only resemble encoded
 * ones, the line number of the field, how far the stream is read, and the limits on header size.
 */
#include "cli/commands/add_email_sender.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "exchange/mail/mail_header.h"

namespace dorano {
namespace {

// Gives each message a fresh stream, so no read position or error state passes from one case to
// the next.
std::variant<Contact, MailError> Read(const std::string& message) {
  std::istringstream in(message);
  return ReadSenderContact(in);
}

std::string Message(const std::string& from) {
  return "Return-Path: <bounce@lists.example.org>\r\n"
         "Received: from mx.example.cz (mx.example.cz [192.0.2.1])\r\n"
         "\tby mail.example.org; Tue, 4 Mar 2025 10:00:00 +0100\r\n" +
         from +
         "\r\n"
         "To: Eva Svobodová <eva@example.org>\r\n"
         "Subject: =?UTF-8?Q?Pozv=C3=A1nka?=\r\n"
         "\r\n"
         "From: Body Line <not@the.header>\r\n";
}

// The last word of a name is the surname, unless a comma puts the surname first. Titles are
// dropped in "doc. Ing. Petr Černý, CSc.", whose comma does not swap the names, but a closing
// "Ing." without a comma is taken as the surname. If no usable name is left, as with "Ph.D." or a
// lone comma, the part of the address before the at sign becomes the surname.
TEST(SenderContactTest, FromFieldsOfRealMail) {
  // Split words show that bytes are joined before the character set is applied: =C5 ends one word
  // and =98 begins the next, and only together do they make "Ř". Where the field lists several
  // addresses, the first real one counts, so the empty group "nikdo:;" is passed over. In the last
  // case the encoded line break and escape leave just one space between "Jan" and "[2J".
  const struct {
    std::string from;
    std::string surname, firstName, email;
  } cases[] = {
      {"From: Jan Novák <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: \"Novák, Jan\" <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: \"Novák Jan Ing.\" <jan@example.cz>", "Ing.", "Novák Jan", "jan@example.cz"},
      {"From: \"doc. Ing. Petr Černý, CSc.\" <petr@example.cz>", "Černý", "Petr", "petr@example.cz"},
      {"From: \"Ph.D.\" <jan@example.cz>", "jan", "", "jan@example.cz"},
      {"From: jan@example.cz", "jan", "", "jan@example.cz"},
      {"From: <jan.novak@example.cz>", "jan.novak", "", "jan.novak@example.cz"},
      {"From: jan@example.cz (Jan Novák)", "Novák", "Jan", "jan@example.cz"},
      {"From: jan@example.cz (=?ISO-8859-2?Q?=C8ern=FD?= Petr)", "Petr", "Černý", "jan@example.cz"},
      {"From: =?UTF-8?B?SmFuIE5vdsOhaw==?= <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: =?utf-8?b?Tm92w6FrLCBKYW4=?= <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: =?ISO-8859-2?Q?Petr_=C8ern=FD?= <petr@example.cz>", "Černý", "Petr", "petr@example.cz"},
      {"From: =?windows-1250?Q?=8A=E1rka_Vesel=E1?= <sarka@example.cz>", "Veselá", "Šárka", "sarka@example.cz"},
      {"From: =?iso-8859-2?B?Uvm+ZW5h?= Dvořáková <r@example.cz>", "Dvořáková", "Růžena", "r@example.cz"},
      // Adjacent encoded words lose the white space between them, even
      // through a fold and when one character is split between the two.
      {"From: =?UTF-8?Q?=C5?=\r\n =?UTF-8?Q?=98eho=C5=99?= =?UTF-8?Q?_Kr=C3=A1l?= <r@example.cz>", "Král", "Řehoř",
       "r@example.cz"},
      {"From: =?UTF-8?Q?Jan?= =?ISO-8859-2?Q?_Nov=E1k?= <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      // ... but not the space between an encoded word and a plain one.
      {"From: =?UTF-8?Q?Jan?= Novák <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: \"=?UTF-8?B?SmFuIE5vdsOhaw==?=\" <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: \"Jan \\\"Honza\\\" Novák\" <jan@example.cz>", "Novák", "Jan \"Honza\"", "jan@example.cz"},
      {"From: Jan P. Novák <jan@example.cz>", "Novák", "Jan P.", "jan@example.cz"},
      {"From: Jan Novák (práce) <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: 'Jan Novák' <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: \"jan@example.cz\" <jan@example.cz>", "jan", "", "jan@example.cz"},
      {"From: Jan Novák\r\n <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From:\r\n\tJan\r\n\tNovák\r\n\t<jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"FROM: Jan Novák <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"from : Jan Novák <jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: Madonna <m@example.com>", "Madonna", "", "m@example.com"},
      {"From: Přátelé: Jan Novák <jan@example.cz>, eva@example.cz;", "Novák", "Jan", "jan@example.cz"},
      {"From: nikdo:;, Eva Svobodová <eva@example.cz>", "Svobodová", "Eva", "eva@example.cz"},
      {"From: Jan Novák <jan@example.cz>, Eva Svobodová <eva@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: Jan Novák <@relay.example.cz:jan@example.cz>", "Novák", "Jan", "jan@example.cz"},
      {"From: \"jan novak\"@example.cz", "\"jan novak\"", "", "\"jan novak\"@example.cz"},
      {"From: jan@[192.0.2.1]", "jan", "", "jan@[192.0.2.1]"},
      {"From: \",\" <jan@example.cz>", "jan", "", "jan@example.cz"},
      {"From: \", Jan\" <jan@example.cz>", "Jan", "", "jan@example.cz"},
      // An encoded line break or escape never reaches the card.
      {"From: =?UTF-8?Q?Jan=0A=1B[2J_Nov=C3=A1k?= <jan@example.cz>", "Nov\xC3\xA1k", "Jan [2J", "jan@example.cz"},
  };
  for (const auto& c : cases) {
    const auto result = Read(Message(c.from));
    // The streamed part is evaluated only when the assertion fails, which is when the variant
    // holds a MailError. On success std::get<MailError> would throw.
    ASSERT_TRUE(std::holds_alternative<Contact>(result)) << c.from << "\n  " << std::get<MailError>(result).message;
    const Contact& contact = std::get<Contact>(result);
    EXPECT_EQ(contact.surname, c.surname) << c.from;
    EXPECT_EQ(contact.firstName, c.firstName) << c.from;
    // Comparing the whole vector also proves that no second address was collected, for example
    // from a field that lists two senders.
    EXPECT_EQ(contact.emails, std::vector<std::string>{c.email}) << c.from;
    // The number is that of the line where the field begins, so the cases folded over several
    // lines expect 4 as well.
    EXPECT_EQ(contact.line, 4) << c.from;
  }
}

TEST(SenderContactTest, MessagesGivingNoSender) {
  // The message with a zero byte is built with an explicit length, since a plain C string would
  // end at that byte. A header may end with the input instead of a blank line: a lone "To:" line
  // is still a message, just one without a sender. A broken encoded word is quoted in the error
  // only when it is plain text, so the word with the byte A9 is left out. "Nov=E1k" fails as UTF-8
  // because E1 opens a three-byte character and "k" cannot continue it.
  const struct {
    std::string message;
    std::string error;
  } cases[] = {
      {"", "na vstupu není žádná zpráva"},
      {"To: eva@example.cz\r\nSubject: x\r\n\r\nFrom: jan@example.cz\r\n", "zpráva nemá v hlavičce pole From:"},
      {"To: eva@example.cz\n", "zpráva nemá v hlavičce pole From:"},
      {"\r\nFrom: jan@example.cz\r\n", "vstup není zpráva elektronické pošty (nezačíná hlavičkou)"},
      {"Ahoj Jano,\nposílám fotky.\n", "vstup není zpráva elektronické pošty (nezačíná hlavičkou)"},
      {"\x89PNG\r\n\x1a\n", "vstup není zpráva elektronické pošty (nezačíná hlavičkou)"},
      {std::string("To: eva@example.cz\nX-Data: a\0b\nFrom: jan@example.cz\n", 46),
       "vstup není textová zpráva (obsahuje nulové bajty)"},
      {"From: Jan Novák\n", "adresa v hlavičce From: je chybná: chybí zavináč"},
      {"From:\n", "adresa v hlavičce From: je chybná: chybí adresa"},
      {"From: Jan <jan@example.cz\n", "adresa v hlavičce From: je chybná: chybí „>“"},
      {"From: Jan <>\n", "adresa v hlavičce From: je chybná: prázdná adresa <>"},
      {"From: \"Jan Novák <jan@example.cz>\n", "adresa v hlavičce From: je chybná: neukončené uvozovky"},
      {"From: jan@example.cz (Jan\n", "adresa v hlavičce From: je chybná: neukončená závorka"},
      {"From: jan@\n", "adresa v hlavičce From: je chybná: chybná doména"},
      {"From: jan@example..cz\n", "adresa v hlavičce From: je chybná: chybná doména"},
      {"From: @example.cz\n", "adresa v hlavičce From: je chybná: adresa nemá část před zavináčem"},
      {"From: nikdo:;\n", "adresa v hlavičce From: je chybná: chybí adresa"},
      {"From: =?X-NO-SUCH-SET?Q?Jan?= <jan@example.cz>\n",
       "neznámá znaková sada „X-NO-SUCH-SET“ v kódovaném slově hlavičky"},
      {"From: =?UTF-8?B?SmFu*E5v?= <jan@example.cz>\n", "poškozené kódované slovo v hlavičce: =?UTF-8?B?SmFu*E5v?="},
      {"From: =?UTF-8?Q?Jan=C?= <jan@example.cz>\n", "poškozené kódované slovo v hlavičce: =?UTF-8?Q?Jan=C?="},
      // Bytes of the input that are not plain text stay out of the message.
      {"From: =?UTF-8?B?Sm\xA9u?= <jan@example.cz>\n", "poškozené kódované slovo v hlavičce"},
      {"From: [192.0.2.1] <jan@example.cz>\n", "adresa v hlavičce From: je chybná: nečekaný text v adrese"},
      {"From: Jan; <jan@example.cz>\n", "adresa v hlavičce From: je chybná: nečekaný znak „;“"},
      {"From: =?UTF-8?Q?Nov=E1k?= <jan@example.cz>\n", "kódované slovo hlavičky neplatí ve znakové sadě „UTF-8“"},
      {"From: Nov\xE1k <jan@example.cz>\n", "hlavička obsahuje osmibitové znaky mimo UTF-8"},
      {"From: Jan Novák <jan novak@example.cz>\n", "adresa v hlavičce From: je chybná: mezera v adrese"},
      {"From: jan@example.cz\x01\n", "adresa v hlavičce From: je chybná: adresa obsahuje řídicí znak"},
      {"From: nov\xE1k@example.cz\n", "adresa v hlavičce From: je chybná: adresa obsahuje osmibitové znaky mimo UTF-8"},
  };
  for (const auto& c : cases) {
    const auto result = Read(c.message);
    ASSERT_TRUE(std::holds_alternative<MailError>(result)) << testing::PrintToString(c.message);
    // PrintToString escapes control and zero bytes, so a failing binary case stays readable in the
    // test's output.
    EXPECT_EQ(std::get<MailError>(result).message, c.error) << testing::PrintToString(c.message);
  }
}

TEST(SenderContactTest, WordsThatOnlyLookEncodedStayAsWritten) {
  // In turn these have an encoding other than B or Q, no closing mark, an empty character set and
  // a slash in the set's name. Such words are kept as plain text, unlike a well-formed word with
  // an unknown set, which is an error.
  for (const char* name : {"=?UTF-8?X?Jan?=", "=?UTF-8?Q?Jan", "=??Q?Jan?=", "=?UTF/8?Q?Jan?="}) {
    // The odd word stands last in the name, so it must come back unchanged as the surname.
    const auto result = Read(std::string("From: Novák ") + name + " <jan@example.cz>\n");
    ASSERT_TRUE(std::holds_alternative<Contact>(result)) << name;
    EXPECT_EQ(std::get<Contact>(result).surname, name);
  }
}

TEST(SenderContactTest, MailboxFileSeparatorAndBareLineFeeds) {
  const auto result = Read("From jan@example.cz Tue Mar  4 10:00:00 2025\nFrom: Jan Novák <jan@example.cz>\n\n");
  ASSERT_TRUE(std::holds_alternative<Contact>(result));
  EXPECT_EQ(std::get<Contact>(result).surname, "Novák");
  EXPECT_EQ(std::get<Contact>(result).line, 2);
}

// The body is never read: the stream stops right after the From: field.
TEST(SenderContactTest, ReadsNoFurtherThanTheField) {
  std::istringstream in("From: jan@example.cz\nSubject: x\n\n" + std::string(std::size_t{50} * 1024 * 1024, 'x'));
  ASSERT_TRUE(std::holds_alternative<Contact>(ReadSenderContact(in)));
  // The reader has to take one line past the field, because only that line shows whether the field
  // is folded further. The position is therefore 21 + 11 = 32 bytes, and the 50 MB body is
  // untouched.
  EXPECT_EQ(in.tellg(), std::streampos(std::string_view("From: jan@example.cz\nSubject: x\n").size()));
}

TEST(SenderContactTest, OversizeHeaders) {
  // The name, colon and space take 8 bytes, so this line is 8 bytes over the limit. The valid
  // From: after it must not rescue the message.
  const std::string longLine = "X-Long: " + std::string(kMaxMailHeaderLineBytes, 'a') + "\nFrom: jan@example.cz\n";
  auto result = Read(longLine);
  ASSERT_TRUE(std::holds_alternative<MailError>(result));
  EXPECT_EQ(std::get<MailError>(result).message, "řádek 1 hlavičky zprávy je delší než 8000 bajtů");

  // A filler line is 111 bytes long, well within the limit for one line, so only the limit on the
  // whole header can be what refuses this message.
  std::string manyLines;
  while (manyLines.size() <= kMaxMailHeaderBytes) manyLines += "X-Filler: " + std::string(100, 'a') + "\n";
  result = Read(manyLines + "From: jan@example.cz\n");
  ASSERT_TRUE(std::holds_alternative<MailError>(result));
  EXPECT_EQ(std::get<MailError>(result).message, "hlavička zprávy je delší než 1 MB");

  // A line just within the limit is read.
  result = Read("X-Long: " + std::string(kMaxMailHeaderLineBytes - 8, 'a') + "\nFrom: jan@example.cz\n");
  // The 8 bytes of "X-Long: " and the shortened filler add up to exactly the limit, which also
  // shows that the line feed is not counted.
  EXPECT_TRUE(std::holds_alternative<Contact>(result));
}

}  // namespace
}  // namespace dorano
