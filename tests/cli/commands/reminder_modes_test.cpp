/*
 * Runs --birthdays and --namedays with today's date set by hand in the rig's calendar, so day
 * counts and ages can be written out as fixed text. Each run reads the card files named, takes
 * birthdays from the free field captioned Narozeniny or names from the calendar, and lists what
 * falls in the window, soonest first. Files that cannot be used go to standard error, and the exit
 * status depends on whether some file could answer.
 */
#include <gtest/gtest.h>

#include "cli/mode_rig.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::ModeRig;

// The birthday goes into the second free field, so a file of these cards is read for birthdays
// only if its second caption says so.
Card Born(std::string_view surname, std::string_view firstName, std::string_view birthday) {
  Card card = ModeRig::Person(surname, firstName);
  card.custom2.Assign(Cp852FromUtf8(birthday));
  return card;
}

class BirthdaysModeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Weekdays count from Sunday as 0; 25 December 2003 is a Thursday. A date this late puts the
    // year's end inside the window.
    rig.calendar.date = {.year = 2003, .month = 12, .day = 25, .weekday = 4};
    rig.WriteCards("adresy.krt",
                   {Born("Kos", "Petr", "1985-12-26"), Born("Malý", "Ota", "31.12.1999"), Born("Novák", "Jan", "1. 1."),
                    Born("Prázdná", "Eva", ""), Born("Rychlá", "Iva", "12/4/1985"),
                    Born("Svoboda", "Josef", "8. 1. 1970"), Born("Veselá", "Šárka", "25. 12. 1962")});
    // Lower case and a stray í here, capitals in the other file: the caption is matched without
    // regard to case or accents.
    rig.WriteCaptions("adresy.krt", {"Firma", "narozeníny", "Poznámka"});
    // Another file keeps its birthdays in another free field.
    Card dvorak = ModeRig::Person("Dvořák", "Kamil");
    dvorak.custom1.Assign("29. 12. 2000");
    rig.WriteCards("rodina.krt", {dvorak});
    rig.WriteCaptions("rodina.krt", {"NAROZENINY", "", ""});
  }

  ModeRig rig;
};

TEST_F(BirthdaysModeTest, SoonestFirstOverAllFilesAcrossTheYearEnd) {
  const auto run = rig.Run({"--birthdays", "adresy.krt", "rodina.krt"});
  EXPECT_EQ(run.status, 0);
  // The age is the one reached on the day listed: Veselá, born in 1962, is 41 in 2003. Novák's
  // birthday has no year, so no age follows. Svoboda, 14 days off, lies beyond the default window,
  // and Prázdná's empty field is passed over without a notice.
  EXPECT_EQ(run.out,
            "25. 12. (dnes)  Veselá Šárka  41 let\n"
            "26. 12. (zítra)  Kos Petr  18 let\n"
            "29. 12. (za 4 dny)  Dvořák Kamil  3 roky\n"
            "31. 12. (za 6 dní)  Malý Ota  4 roky\n"
            "1. 1. (za 7 dní)  Novák Jan\n");
  // A date that cannot be read is reported with its file and card, yet the status stays 0.
  EXPECT_EQ(run.err, "dorano: adresy.krt: Rychlá Iva: datum „12/4/1985“ nemá tvar D. M. RRRR, D. M. ani RRRR-MM-DD\n");
}

TEST_F(BirthdaysModeTest, DaysWidenOrNarrowTheWindow) {
  // The count includes today, so 1 means today alone and 15 reaches the birthday 14 days away.
  // That one falls in 2004, which makes Svoboda 34.
  EXPECT_EQ(rig.Run({"--birthdays", "adresy.krt", "--days", "1"}).out, "25. 12. (dnes)  Veselá Šárka  41 let\n");
  EXPECT_NE(
      rig.Run({"--birthdays", "adresy.krt", "--days", "15"}).out.find("8. 1. (za 14 dní)  Svoboda Josef  34 let\n"),
      std::string::npos);
  // Both bounds are tried from just outside, then values that are not plain whole numbers; "1e3"
  // must not pass as 1.
  for (const char* days : {"0", "367", "x", "-1", "1e3"}) {
    const auto run = rig.Run({"--birthdays", "adresy.krt", "--days=" + std::string(days)});
    EXPECT_EQ(run.status, 2) << days;
    EXPECT_EQ(run.err, "dorano: volba „--days“ čeká počet dní od 1 do 366, ne „" + std::string(days) +
                           "“; nápověda: dorano --help\n");
  }
}

// A birthday on 29 February is kept on the 28th in a common year. From 27 February that is one day
// away in 2003 and two in 2004, and 3 March moves from four days to five. The word for days
// changes with it, from "dny" to "dní".
TEST_F(BirthdaysModeTest, LeapDayBirthdaysInCommonAndLeapYears) {
  rig.WriteCards("prestupne.krt", {Born("Skočdopole", "Petr", "29. 2. 1996"), Born("Jarní", "Věra", "3. 3.")});
  rig.WriteCaptions("prestupne.krt", {"", "Narozeniny", ""});
  rig.calendar.date = {.year = 2003, .month = 2, .day = 27, .weekday = 4};
  EXPECT_EQ(rig.Run({"--birthdays", "prestupne.krt"}).out,
            "28. 2. (zítra)  Skočdopole Petr  7 let\n"
            "3. 3. (za 4 dny)  Jarní Věra\n");
  rig.calendar.date = {.year = 2004, .month = 2, .day = 27, .weekday = 5};
  EXPECT_EQ(rig.Run({"--birthdays", "prestupne.krt"}).out,
            "29. 2. (za 2 dny)  Skočdopole Petr  8 let\n"
            "3. 3. (za 5 dní)  Jarní Věra\n");
}

// A file without the caption, or one that cannot be read, is named on its
// own line and the others answer; the line about the caption says where it
// is set. Exit 3 only when no file read has the caption, 4 when none is read.
TEST_F(BirthdaysModeTest, FilesWithoutTheCaptionAreNamedAndTheOthersAnswer) {
  // This birthday is tomorrow and well within the window, so an empty list shows that no field is
  // taken for birthdays without the caption.
  rig.WriteCards("bez.krt", {Born("Kos", "Petr", "1985-12-26")});
  const std::string noCaption =
      "dorano: kartotéka „bez.krt“ nemá volné pole „Narozeniny“; pojmenujte tak jedno z volných polí klávesou F10 "
      "v seznamu karet\n";
  const std::string missing = "dorano: kartotéka „chybi.krt“ neexistuje\n";
  const struct {
    std::vector<std::string> files;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"bez.krt", "rodina.krt", "chybi.krt"}, 0, "29. 12. (za 4 dny)  Dvořák Kamil  3 roky\n", noCaption + missing},
      {{"bez.krt"}, 3, "", noCaption},
      {{"chybi.krt", "bez.krt"}, 3, "", missing + noCaption},
      {{"chybi.krt"}, 4, "", missing},
  };
  for (const auto& c : cases) {
    // Five days from the 25th end on the 29th, just far enough for Dvořák. The option stands
    // before the files here, after them in other tests.
    std::vector<std::string> args = {"--birthdays", "--days", "5"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const auto run = rig.Run(args);
    EXPECT_EQ(run.status, c.status) << c.files.front();
    EXPECT_EQ(run.out, c.out) << c.files.front();
    EXPECT_EQ(run.err, c.err) << c.files.front();
  }
}

// Unlike --query, which exits 1 when nothing is found, an empty window is a success.
TEST_F(BirthdaysModeTest, NothingInTheWindowIsAnEmptyListAndExitZero) {
  rig.calendar.date = {.year = 2003, .month = 6, .day = 1, .weekday = 0};
  const auto run = rig.Run({"--birthdays", "rodina.krt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");
}

TEST(NameDaysModeTest, TheCalendarsNamesOverAllFilesAcrossTheYearEnd) {
  ModeRig rig;
  rig.calendar.date = {.year = 2003, .month = 12, .day = 30, .weekday = 2};
  // Karin is there to stay unlisted: a first name has to equal the calendar's name whole, not just
  // begin it. KARINA does match, and is printed as stored.
  rig.WriteCards("adresy.krt", {ModeRig::Person("Dvořák", "Silvestr"), ModeRig::Person("Novák", "Karina"),
                                ModeRig::Person("Nová", "Karin")});
  rig.WriteCards("prace.krt", {ModeRig::Person("Bílá", "KARINA")});
  // Four days from 30 December end on 2 January. Cards sharing a name day share one line, in the
  // order of the files, so Novák precedes Bílá.
  const auto run = rig.Run({"--namedays", "adresy.krt", "prace.krt", "--days", "4"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "31. 12. (zítra)  Silvestr  Dvořák Silvestr\n"
            "2. 1. (za 3 dny)  Karina  Novák Karina, Bílá KARINA\n");
  rig.calendar.date = {.year = 2003, .month = 3, .day = 4, .weekday = 2};
  const auto none = rig.Run({"--namedays", "adresy.krt"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
}

// One readable file is enough for status 0; only when none can be read is it 4. The error lines
// follow the order of the arguments.
TEST(NameDaysModeTest, FilesThatCannotBeReadAreNamedAndTheOthersAnswer) {
  ModeRig rig;
  rig.calendar.date = {.year = 2003, .month = 12, .day = 30, .weekday = 2};
  rig.WriteCards("adresy.krt", {ModeRig::Person("Dvořák", "Silvestr")});
  const auto some = rig.Run({"--namedays", "chybi.krt", "adresy.krt", "--days", "2"});
  EXPECT_EQ(some.status, 0);
  EXPECT_EQ(some.out, "31. 12. (zítra)  Silvestr  Dvořák Silvestr\n");
  EXPECT_EQ(some.err, "dorano: kartotéka „chybi.krt“ neexistuje\n");
  const auto none = rig.Run({"--namedays", "chybi.krt", "nic.krt"});
  EXPECT_EQ(none.status, 4);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "dorano: kartotéka „chybi.krt“ neexistuje\ndorano: kartotéka „nic.krt“ neexistuje\n");
}

}  // namespace
}  // namespace dorano
