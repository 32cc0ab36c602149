// The vCards of a file read in stretches on several threads against the same
// file read in one pass: for every source, stretch size and thread count the
// notices, their line numbers and the cards come out the same and in the
// same order, including where a stretch cannot stand on its own.
#include "exchange/vcard/vcard_stretches.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "support/vcard_stretch_readings.h"

namespace dorano {
namespace {

using namespace literals;

using test::InOnePass;
using test::InStretches;
using test::Reading;

std::string Card(const std::string& surname, const std::string& body = "") {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + surname + ";Jan;;;\r\n" + body + "END:VCARD\r\n";
}

std::string ManyCards(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    std::string body = "TEL:+420 600 000 " + std::to_string(100 + i) + "\r\n";
    // A third phone is not taken, a long note is cut: notices all along.
    if (i % 3 == 0) body += "TEL:1\r\nTEL:2\r\n";
    if (i % 4 == 0) body += "NOTE:" + std::string(60, 'p') + "\r\n";
    bytes += Card(i % 7 == 0 ? "Novák" : "Svoboda" + std::to_string(i), body);
    if (i % 5 == 0) bytes += "\r\n";
  }
  return bytes;
}

TEST(VcardStretchesTest, ReadLikeOnePassWhateverTheStretchesAndThreads) {
  const std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:" + std::string(3000, 'A') + "\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"plain cards with notices and duplicates", ManyCards(40)},
      {"a card without END:VCARD before the next", Card("Prvni") + "BEGIN:VCARD\r\nN:Bez;Konce\r\n" + ManyCards(6)},
      {"a stray quoted-printable soft break before BEGIN",
       Card("Prvni") + "X;ENCODING=QUOTED-PRINTABLE:abc=\r\n" + ManyCards(6)},
      {"a soft break at the end of a card's last value",
       "BEGIN:VCARD\r\nN:A;B\r\nNOTE;ENCODING=QUOTED-PRINTABLE:x=\r\nEND:VCARD\r\n" + ManyCards(6)},
      {"legacy bytes in several cards", Card("\x8A"
                                             "afr\xE1"
                                             "nek") +
                                            ManyCards(4) +
                                            Card("\x8A"
                                                 "imek") +
                                            ManyCards(4) +
                                            Card("\x8A\xED"
                                                 "ma")},
      {"stray lines, lowercase, lone CRs", "smeti\r\n" + Card("A") +
                                               "mezi\r\nkartami\r\nbegin:vcard\rN:Mala;Pismena\rend:vcard\r" +
                                               ManyCards(5) + "BEGIN:VCARD\nN:Jen;LF\nEND:VCARD\n" + "konec"},
      {"photos across the stretches", Card("Foto", photo) + ManyCards(3) + Card("Foto2", photo + photo) + Card("Z")},
      {"a card cut off at the end", ManyCards(6) + "BEGIN:VCARD\r\nN:Useknuta;Karta\r\nTEL:1"},
      {"a card nested in another", ManyCards(3) + "BEGIN:VCARD\r\nN:Vnejsi;A\r\nAGENT:\r\n" + Card("Vnitrni") +
                                       "TEL:5\r\nEND:VCARD\r\n" + ManyCards(3)},
      {"no line end after the last BEGIN", ManyCards(3) + "BEGIN:VCARD"},
      {"own free fields captioned otherwise than the file",
       Card("Pes", "X-DORANO-FIELD1;X-CAPTION=Pes:Al\xC3\xADk\r\n") + ManyCards(5) +
           Card("Firma", "X-DORANO-FIELD1;X-CAPTION=FIRMA:Akme\r\nX-DORANO-FIELD3;X-CAPTION=Pes:Rex\r\n") +
           ManyCards(3)},
  };
  for (const auto& c : cases) {
    const Reading whole = InOnePass(c.bytes);
    for (const uint64_t stretchBytes : {1, 37, 200, 1000, 100000}) {
      for (const unsigned threads : {1u, 3u}) {
        const Reading parts = InStretches(c.bytes, stretchBytes, threads);
        const std::string where = std::string(c.what) + ", stretches of " + std::to_string(stretchBytes) + ", " +
                                  std::to_string(threads) + " threads";
        EXPECT_EQ(parts.events, whole.events) << where;
        EXPECT_EQ(parts.result.status, whole.result.status) << where;
        EXPECT_EQ(parts.result.contacts, whole.result.contacts) << where;
        EXPECT_EQ(parts.result.lines, whole.result.lines) << where;
      }
    }
  }
}

TEST(VcardStretchesTest, StretchesThatStandAloneAreReadApart) {
  // Not everything read again in one pass: the runs come from many stretches.
  const Reading parts = InStretches(ManyCards(40), 500, 4);
  EXPECT_GE(parts.stretches, 5u);
  EXPECT_EQ(parts.lineBases.size(), parts.stretches);
  EXPECT_EQ(parts.events, InOnePass(ManyCards(40)).events);
}

// A stretch of tiny cards or of nothing but notices would hold far more than
// its bytes: it is given up and the file read on from it in one pass, with
// the same result.
TEST(VcardStretchesTest, AStretchThatWouldHoldTooMuchIsReadInOnePass) {
  std::string tiny;
  for (int i = 0; i < 8000; ++i) tiny += "BEGIN:VCARD\nN:a" + std::to_string(i) + "\nEND:VCARD\n";
  std::string notices = Card("Prvni");
  for (int i = 0; i < 20000; ++i) notices += "smeti\n\n";
  notices += Card("Posledni");
  for (const std::string& bytes : {tiny, notices}) {
    const Reading whole = InOnePass(bytes);
    const Reading parts = InStretches(bytes, 100000, 3);
    ASSERT_GE(parts.stretches, 2u);
    // Handed on a contact or a notice at a time, not as one run a stretch.
    EXPECT_GT(parts.lineBases.size(), 1000u);
    EXPECT_EQ(parts.events, whole.events);
    EXPECT_EQ(parts.result.lines, whole.result.lines);
  }
}

TEST(VcardStretchesTest, StartsAtCardsAfterALineFeedAcrossTheSearchWindows) {
  for (std::size_t padding = 16350; padding < 16400; ++padding) {
    const std::string first = "BEGIN:VCARD\r\nNOTE:" + std::string(padding, 'n') + "\r\nEND:VCARD\r\n";
    const std::string bytes = first + "begin:vcard\nFN:B\nEND:VCARD\n" + "xBEGIN:VCARD\n" + "BEGIN:VCARDx\n";
    test::TempDir dir;
    dir.Write("zdroj.vcf", bytes);
    PosixFileSystem fs;
    std::unique_ptr<OpenFile> file;
    ASSERT_EQ(fs.Open(dir.path() + "/zdroj.vcf", OpenMode::ReadOnly, file), 0);
    std::vector<uint64_t> starts;
    ASSERT_EQ(VcardStretchStarts(*file, bytes.size(), 1, starts), 0);
    EXPECT_EQ(starts, (std::vector<uint64_t>{0, first.size()})) << padding;
  }
}

}  // namespace
}  // namespace dorano
