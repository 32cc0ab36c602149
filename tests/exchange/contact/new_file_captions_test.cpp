/*
 * Feeds contacts one by one to a NewFileCaptions and checks, between the calls, which captions the
 * three free fields get and when the set counts as complete. Naming makes contacts that carry just
 * a source line and up to three captions, and a single notice list runs through the whole test.
 */
#include "exchange/contact/new_file_captions.h"

#include <gtest/gtest.h>

#include "support/captions.h"

namespace dorano {
namespace {

using test::Captions;

Contact Naming(long line, std::array<std::optional<std::string>, 3> captions) {
  Contact contact;
  contact.line = line;
  contact.freeFieldCaptions = std::move(captions);
  return contact;
}

TEST(NewFileCaptionsTest, EachFreeFieldTakesTheCaptionOfTheFirstContactThatNamesIt) {
  NewFileCaptions captions;
  std::vector<ContactNotice> notices;
  // A source that names none gives the captions of the usual roles.
  EXPECT_EQ(captions.Captions(notices), Captions("Firma", "Narozeniny", "Poznámka"));
  captions.Take(Naming(1, {std::nullopt, std::nullopt, std::nullopt}));
  captions.Take(Naming(5, {std::nullopt, std::nullopt, "Pes"}));
  // One caption named is enough to drop the usual three: the fields nobody has named yet come out
  // empty.
  EXPECT_EQ(captions.Captions(notices), Captions("", "", "Pes"));
  captions.Take(Naming(9, {"Firma", std::nullopt, "Kočka"}));
  EXPECT_FALSE(captions.complete());
  captions.Take(Naming(14, {"Jiná", "Poznámka k zakázce", std::nullopt}));
  EXPECT_TRUE(captions.complete());
  EXPECT_EQ(captions.Captions(notices), Captions("Firma", "Poznámka k zak", "Pes"));
  ASSERT_EQ(notices.size(), 1u);
  // This 14 is the line of the contact that gave the long caption; the 14 in the text is the
  // field's length.
  EXPECT_EQ(notices[0].line, 14);
  EXPECT_EQ(notices[0].text, "pole popis vlastního pole 2 zkráceno na 14 znaků: „Poznámka k zak“");
}

}  // namespace
}  // namespace dorano
