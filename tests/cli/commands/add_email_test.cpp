/*
 * Runs the --add-email mode from end to end: a mail message comes in on standard input, and its
 * sender should become a card at the right place in a card file on disk. The rig supplies the
 * directory, the card files and the captured output. Each test checks the exit status, the text on
 * the error stream and the file afterwards. The refusals, whether for bad input, a locked, missing
 * or full file, or an address already present, also check that nothing was written. Exit 3 stands
 * for bad input, 4 for a file that cannot be used and 5 for a full one.
 */
#include <gtest/gtest.h>

#include "cli/mode_rig.h"
#include "cli/modes.h"
#include "store/card_file.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::ModeRig;

// A message as a mail client pipes it: an mbox line or not, a few fields
// around From:, a body.
std::string Message(const std::string& from) {
  return "Return-Path: <bounce@lists.example>\r\n"
         "Received: from mx.example.cz (mx.example.cz [192.0.2.7])\r\n"
         "\tby mail.example.cz; Tue, 4 Mar 2003 10:00:00 +0100\r\n"
         "Subject: =?UTF-8?Q?Pozv=C3=A1nka?=\r\n" +
         from +
         "\r\n"
         "To: eva@example.cz\r\n"
         "Content-Type: text/plain; charset=UTF-8\r\n"
         "\r\n"
         "From: body@example.cz is not a header\r\n"
         "Dobrý den,\r\n";
}

std::string Names(const std::vector<Card>& cards) {
  std::string names;
  for (const Card& card : cards)
    names += Utf8FromCp852(card.surname) + "|" + Utf8FromCp852(card.firstName) + "|" + Utf8FromCp852(card.email) + "\n";
  return names;
}

class AddEmailModeTest : public testing::Test {
 protected:
  // The cards are written already in sorted order, and each test gets its own fixture, so one
  // test's additions are not seen by another.
  void SetUp() override {
    rig.WriteCards("adresy.krt", {ModeRig::Person("Adámek", "Petr", "petr@adamek.example"),
                                  ModeRig::Person("Novák", "Jan", "Jan.Novak@Example.cz"),
                                  ModeRig::Person("Zelený", "Karel", "karel@example.cz")});
  }

  ModeRig rig;
};

TEST_F(AddEmailModeTest, SendersOfRealMailBecomeCardsInTheirSortedPlace) {
  // Places count from 1 and follow Czech order, not byte values. "Říha" goes third, between
  // "Kovář" and "Zelený", and the lower-case "info" goes second, where plain ASCII order would put
  // it behind every capital.
  const struct {
    std::string from;
    std::string card;  // surname|first name|e-mail
    int place;
  } cases[] = {
      {"From: =?UTF-8?Q?=C5=A0=C3=A1rka_Vesel=C3=A1?= <sarka@example.cz>", "Veselá|Šárka|sarka@example.cz", 3},
      {"From: \"Dvořák, Kamil\" <kamil@dvorak.example>", "Dvořák|Kamil|kamil@dvorak.example", 2},
      {"From: =?ISO-8859-2?B?qWltb24gyGVybv0=?= <simon@example.cz>", "Černý|Šimon|simon@example.cz", 2},
      {"From: =?windows-1250?Q?Ji=F8=ED_=8Eofie_Hor=E1k?= <jh@example.cz>", "Horák|Jiří Žofie|jh@example.cz", 2},
      {"From: marie@example.cz (Marie Svobodová)", "Svobodová|Marie|marie@example.cz", 3},
      {"From: Ondřej\r\n Říha <ondrej@example.cz>", "Říha|Ondřej|ondrej@example.cz", 3},
      {"From: Maminka <mama@example.cz>", "Maminka||mama@example.cz", 3},
      {"From: <info@obchod.example>", "info||info@obchod.example", 2},
      {"From: zpravodaj@obec.example", "zpravodaj||zpravodaj@obec.example", 4},
  };
  for (const auto& c : cases) {
    // The file is written anew for each sender. Otherwise cards from earlier cases would shift the
    // expected places and the count of four.
    rig.WriteCards("nova.krt", {ModeRig::Person("Adámek", "Petr", "petr@adamek.example"),
                                ModeRig::Person("Kovář", "Jan", "kovar@example.cz"),
                                ModeRig::Person("Zelený", "Karel", "karel@example.cz")});
    const auto run = rig.Run({"--add-email", "nova.krt"}, Message(c.from));
    EXPECT_EQ(run.status, 0) << c.from << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.from;
    const auto cards = rig.Cards("nova.krt");
    // This has to be an ASSERT: the next line indexes with a place of up to 4, which would run
    // past the end if the card had not been added.
    ASSERT_EQ(cards.size(), 4u) << c.from;
    const std::vector<Card> added = {cards[static_cast<std::size_t>(c.place - 1)]};
    EXPECT_EQ(Names(added), c.card + "\n") << c.from << "\n" << Names(cards);
    EXPECT_NE(run.err.find("přidána do „nova.krt“ jako " + std::to_string(c.place) + ". karta"), std::string::npos)
        << run.err;
  }
}

TEST_F(AddEmailModeTest, AnAddressAlreadyOnACardIsNotAddedAgain) {
  const std::string before = rig.dir.Read("adresy.krt");
  // The address matches the one on the card although upper and lower case differ, and the first
  // name "Honza" does not matter. The report quotes the address as the mail has it and the name as
  // the card has it.
  const auto run = rig.Run({"--add-email", "adresy.krt"}, Message("From: Honza Novák <jan.novak@example.CZ>"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "dorano: adresa jan.novak@example.CZ už je na kartě „Novák Jan“ v „adresy.krt“; nic se nepřidalo\n");
  EXPECT_EQ(rig.dir.Read("adresy.krt"), before);
  // Quiet, the same rule says nothing.
  EXPECT_EQ(rig.Run({"--add-email", "adresy.krt", "--quiet"}, Message("From: jan.novak@example.cz")).err, "");
  EXPECT_EQ(rig.dir.Read("adresy.krt"), before);
}

TEST_F(AddEmailModeTest, QuietPrintsNothingOnSuccess) {
  const auto run = rig.Run({"--add-email", "--quiet", "adresy.krt"}, Message("From: Eva Malá <eva@example.cz>"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");
  // --quiet stands before the file name here and works just as it does after it. The new card must
  // lie between "Adámek" and "Novák", and the others must keep their text.
  EXPECT_EQ(Names(rig.Cards("adresy.krt")),
            "Adámek|Petr|petr@adamek.example\nMalá|Eva|eva@example.cz\nNovák|Jan|Jan.Novak@Example.cz\n"
            "Zelený|Karel|karel@example.cz\n");
}

TEST_F(AddEmailModeTest, BadInputIsOneLineExitThreeAndNothingWritten) {
  const std::string before = rig.dir.Read("adresy.krt");
  // Comparing the directory's names as well catches a temporary or backup file left behind by a
  // refused run.
  const std::vector<std::string> namesBefore = rig.dir.Names();
  // An empty expected message means that only the form of the error is checked. The binary case
  // splits its literal because "\x7F" followed directly by "E" would be read as one longer escape,
  // and its length of 10 keeps the zero bytes. The last address has 46 characters and must be
  // refused, not shortened.
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {"", "dorano: na vstupu není žádná zpráva\n"},
      {"Subject: bez odesílatele\r\n\r\nFrom: jan@example.cz\r\n", "dorano: zpráva nemá v hlavičce pole From:\n"},
      {Message("From: Jan Novák <jan novak@example.cz>"),
       "dorano: adresa v hlavičce From: je chybná: mezera v adrese\n"},
      {Message("From: =?X-KLINGON?Q?Jan?= <jan@example.cz>"), ""},
      {std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10) +
           std::string(5000, '\xFF'),
       ""},
      {Message("From: " + std::string(41, 'a') + "@x.cz"), ""},
  };
  for (const auto& c : cases) {
    const auto run = rig.Run({"--add-email", "adresy.krt"}, c.input);
    EXPECT_EQ(run.status, 3) << c.input.substr(0, 60);
    EXPECT_EQ(run.out, "");
    // The first line feed must also be the last character, which proves that the error is exactly
    // one line.
    EXPECT_TRUE(run.err.starts_with("dorano: ") && run.err.find('\n') == run.err.size() - 1) << run.err;
    if (!c.message.empty()) {
      EXPECT_EQ(run.err, c.message);
    }
    EXPECT_EQ(rig.dir.Read("adresy.krt"), before);
    EXPECT_EQ(rig.dir.Names(), namesBefore);
  }
}

// The body is read to its end, so the mail client's pipe never breaks, and a
// stream the size of a large attachment takes no memory to speak of.
TEST_F(AddEmailModeTest, TheWholeMessageIsReadAndTheBodyNotKept) {
  // The stream is built here and RunAddEmail is called directly, because the test must look at the
  // stream after the run. The sender is known long before the end, so the mode has to read off the
  // 3 MB that follow.
  std::istringstream in(Message("From: eva@example.cz") + std::string(std::size_t{3} * 1024 * 1024, 'x'));
  std::ostringstream out;
  std::ostringstream err;
  CliEnv env{rig.fs, rig.calendar, in, out, err};
  ParsedArgs args;
  args.operands = {"adresy.krt"};
  EXPECT_EQ(RunAddEmail(args, env), 0) << err.str();
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

TEST_F(AddEmailModeTest, TheLockOfAnotherCopyAndAMissingFileAreExitFour) {
  const std::string before = rig.dir.Read("adresy.krt");
  // A short wait keeps the test quick, since the run below cannot get the file for as long as the
  // holder has it open.
  rig.lockWait = std::chrono::milliseconds(200);
  {
    // The holder must stay open during the whole run. The block ends its life before the file is
    // read back for the comparison.
    CardFile held;
    ASSERT_EQ(held.Open(rig.fs, "adresy.krt", OpenMode::ReadWrite), 0);
    const auto run = rig.Run({"--add-email", "adresy.krt"}, Message("From: eva@example.cz"));
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err,
              "dorano: kartotéka „adresy.krt“ je otevřená k úpravám v jiné kopii programu; nic se nezměnilo\n");
  }
  EXPECT_EQ(rig.dir.Read("adresy.krt"), before);
  const auto missing = rig.Run({"--add-email", "chybi.krt"}, Message("From: eva@example.cz"));
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(missing.err, "dorano: kartotéka „chybi.krt“ neexistuje\n");
  // A mistyped name must not leave a new, empty card file behind.
  EXPECT_FALSE(rig.dir.Exists("chybi.krt"));
}

// The limit counts the file as it is: one past it, or at it.
TEST_F(AddEmailModeTest, AFullFileIsRefusedWithItsOwnCount) {
  // The second count lies above the limit, so a test for equality alone would let it through. It
  // also shows that the message gives the file's real number of cards and not the limit.
  for (const int count : {kMaxCards, kMaxCards + 1}) {
    SCOPED_TRACE(count);
    std::vector<Card> cards;
    cards.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) cards.push_back(ModeRig::Person("Karta " + std::to_string(i), "Eva"));
    rig.WriteCards("plna.krt", cards);
    const std::string before = rig.dir.Read("plna.krt");
    const auto run = rig.Run({"--add-email", "plna.krt"}, Message("From: nova@example.cz"));
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err,
              "dorano: kartotéka „plna.krt“ je plná (" + std::to_string(count) + " karet); nic se nezměnilo\n");
    EXPECT_EQ(rig.dir.Read("plna.krt"), before);
  }
}

}  // namespace
}  // namespace dorano
