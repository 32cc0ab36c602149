#include "exchange/vcard/vcard_uid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dorano {
namespace {

TEST(VcardUid, IsANameBasedUuidOfTheNamesAndTheirPlace) {
  const std::string uid = CardUid("Novák", "Jan", 1);
  ASSERT_EQ(uid.size(), 9u + 36u) << uid;
  EXPECT_TRUE(uid.starts_with("urn:uuid:")) << uid;
  // Version 5 (SHA-1, name-based), RFC 4122 variant.
  EXPECT_EQ(uid[9 + 14], '5') << uid;
  EXPECT_NE(std::string("89ab").find(uid[9 + 19]), std::string::npos) << uid;
  EXPECT_EQ(CardUid("Novák", "Jan", 1), uid);

  // Any other pair of names, or another place among equal names, is another
  // UID; a name split differently between the two fields too.
  const std::set<std::string> uids = {uid,
                                      CardUid("Novák", "Jan", 2),
                                      CardUid("Novák", "Jan", 3),
                                      CardUid("Novak", "Jan", 1),
                                      CardUid("Novák", "", 1),
                                      CardUid("", "Novák", 1),
                                      CardUid("Novák Jan", "", 1),
                                      CardUid("Novák", "Jan 2", 1)};
  EXPECT_EQ(uids.size(), 8u);
}

}  // namespace
}  // namespace dorano
