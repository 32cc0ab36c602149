#include "exchange/vcard/vcard_captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/captions.h"

namespace dorano {
namespace {

using test::Captions;

// The captions are read from the lines the reader of the cards takes them
// from, however they are written, each with the line of its card; the source
// is ready to be read again from its start.
TEST(VcardCaptionsTest, ReadsTheOwnFieldsCaptionsOfTheWholeSourceAndRewindsIt) {
  const std::string source =
      "BEGIN:VCARD\r\nN:A;;;;\r\nNOTE;X-CAPTION=Nic:x\r\nX-DORANO-FIELD4;X-CAPTION=Nic:x\r\n"
      "X-DORANO-FIELD2:bez popisu\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nN:B;;;;\r\nitem1.x-dorano-field2;x-caption=\"Pozn\xC3\xA1mka k zak\r\n \xC3\xA1zce\":y\r\n"
      "END:VCARD\r\n"
      "begin:vcard\nX-DORANO-FIELD3;X-CAPTION=\"^'Pes^'\":z\nX-DORANO-FIELD2;X-CAPTION=Jin\xC3\xBD:z\nend:vcard\n";
  StringByteSource bytes(source, 7);
  NewFileCaptions captions;
  ASSERT_EQ(ReadVcardCaptions(bytes, captions), 0);
  EXPECT_FALSE(captions.complete());
  std::vector<ContactNotice> notices;
  EXPECT_EQ(captions.Captions(notices), Captions("", "Poznámka k zak", "\"Pes\""));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].line, 7);
  std::vector<char> first(11);
  std::size_t count = 0;
  ASSERT_EQ(bytes.Read(first, count), 0);
  EXPECT_EQ(std::string(first.data(), count), "BEGIN:V");
}

}  // namespace
}  // namespace dorano
