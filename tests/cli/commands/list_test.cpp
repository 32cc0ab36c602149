/*
 * Runs the --list mode on card files written anew for each test and checks output, error lines and
 * exit status. SetUp stores one card with awkward texts and two nearly empty ones, so a single
 * listing shows column order, blank columns and cleaned texts. Cards hold code page 852 and the
 * expected strings are UTF-8, so the conversion on output is covered too.
 */
#include <gtest/gtest.h>

#include "cli/mode_rig.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::ModeRig;

class ListModeTest : public testing::Test {
 protected:
  void SetUp() override {
    Card full = ModeRig::Person("Černá", "Šárka", "sarka@example.cz", "Brno");
    full.street.Assign(Cp852FromUtf8("Údolní 5"));
    full.postCode.Assign("60200");
    full.phone1.Assign("+420 541 000 111");
    full.web.Assign("www.example.cz");
    // The tab has to come out as a space, or it would open a thirteenth column.
    full.custom1.Assign(Cp852FromUtf8("Pekárna") + "\t" + Cp852FromUtf8("U Šárky"));
    full.custom2.Assign("5. 3. 1980");
    // Carriage return and line feed become a space each, hence the two spaces in "dva  řádky".
    full.custom3.Assign(Cp852FromUtf8("dva") + "\r\n" + Cp852FromUtf8("řádky"));
    // File order is kept as it is, even where it is not the Czech order.
    rig.WriteCards("adresy.krt", {full, ModeRig::Person("Novák", "Jan"), ModeRig::Person("Adámek", "")});
    rig.WriteCaptions("adresy.krt", {"Firma", "Narozeniny", "Poznámka"});
  }

  ModeRig rig;
};

TEST_F(ListModeTest, TsvHeaderOfTheCaptionsThenOneLinePerCard) {
  const auto run = rig.Run({"--list", "adresy.krt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Empty fields keep their tabs: Adámek, a surname alone, is followed by eleven of them to fill
  // twelve columns.
  EXPECT_EQ(
      run.out,
      "Příjmení\tJméno\tUlice a č.p.\tMěsto\tPSČ\tTelefon 1\tTelefon 2\tE-mail\tWWW\tFirma\tNarozeniny\tPoznámka\n"
      "Černá\tŠárka\tÚdolní 5\tBrno\t60200\t+420 541 000 111\t\tsarka@example.cz\twww.example.cz\t"
      "Pekárna U Šárky\t5. 3. 1980\tdva  řádky\n"
      "Novák\tJan\t\t\t\t\t\t\t\t\t\t\n"
      "Adámek\t\t\t\t\t\t\t\t\t\t\t\n");
  EXPECT_EQ(rig.Run({"--list", "adresy.krt", "--format", "tsv"}).out, run.out);
}

TEST_F(ListModeTest, TextIsTheNamesAlone) {
  const auto run = rig.Run({"--list", "adresy.krt", "--format=text"});
  EXPECT_EQ(run.status, 0);
  // Adámek has no first name, and no space may trail the surname.
  EXPECT_EQ(run.out, "Černá Šárka\nNovák Jan\nAdámek\n");
}

TEST_F(ListModeTest, WithoutACaptionFileTheDefaultCaptionsHeadTheFreeFields) {
  // No caption file goes with this one, and a file of no cards still gets its header line.
  rig.WriteCards("bez.krt", {});
  EXPECT_EQ(rig.Run({"--list", "bez.krt"}).out,
            "Příjmení\tJméno\tUlice a č.p.\tMěsto\tPSČ\tTelefon 1\tTelefon 2\tE-mail\tWWW\tVlastní 1\tVlastní 2\t"
            "Vlastní 3\n");
}

TEST_F(ListModeTest, AnUnknownFormatOrAMissingFile) {
  const auto format = rig.Run({"--list", "adresy.krt", "--format", "csv"});
  EXPECT_EQ(format.status, 2);
  EXPECT_EQ(format.out, "");
  EXPECT_EQ(format.err, "dorano: neznámá podoba výpisu „csv“ (tsv nebo text); nápověda: dorano --help\n");
  const auto missing = rig.Run({"--list", "chybi.krt"});
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(missing.err, "dorano: kartotéka „chybi.krt“ neexistuje\n");
}

}  // namespace
}  // namespace dorano
