// The modes that read or change a card file take its name as the shell gave
// it: letters the code page has, and letters it lacks, reach the same file on
// disk, and nothing is made under another name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/mode_rig.h"

namespace dorano {
namespace {

using test::ModeRig;

TEST(CardFileNamesTest, EveryModeReachesTheFileOfTheGivenName) {
  for (const std::string name : {"adresář.krt", "日本.krt"}) {
    SCOPED_TRACE(name);
    ModeRig rig;
    rig.WriteCards(name, {ModeRig::Person("Novák", "Jan", "jan@example.cz", "Brno")});
    const std::vector<std::string> before = rig.dir.Names();

    const auto query = rig.Run({"--query", "novak", name});
    EXPECT_EQ(query.status, 0) << query.err;
    EXPECT_EQ(query.out, "Dorano: 1 nalezeno\njan@example.cz\tJan Novák\tBrno\n");
    const auto list = rig.Run({"--list", name, "--format", "text"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "Novák Jan\n");
    const auto check = rig.Run({"--check", name});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(rig.dir.Names(), before);

    const auto added = rig.Run({"--add-email", name, "--quiet"}, "From: Eva Malá <eva@example.cz>\n\nbody\n");
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(rig.Cards(name).size(), 2u);
  }
}

}  // namespace
}  // namespace dorano
