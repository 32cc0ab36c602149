/*
 * Checks how the text of one e-mail cell is parted into addresses, by a table of cells and the
 * pieces expected in order.
 */
#include "exchange/csv/csv_email_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dorano {
namespace {

TEST(CsvEmailCellTest, PartsACellIntoItsAddresses) {
  using Addresses = std::vector<std::string_view>;
  const struct {
    std::string_view cell;
    Addresses addresses;
  } cases[] = {
      {"jan@novak.cz", {"jan@novak.cz"}},
      {"  jan@novak.cz  ", {"jan@novak.cz"}},
      {"", {}},
      {" ; , ", {}},
      {"a@x.cz; b@y.cz", {"a@x.cz", "b@y.cz"}},
      {"a@x.cz, b@y.cz", {"a@x.cz", "b@y.cz"}},
      {"a@x.cz,b@y.cz;c@z.cz", {"a@x.cz", "b@y.cz", "c@z.cz"}},
      {"a@x.cz b@y.cz", {"a@x.cz", "b@y.cz"}},
      {"a@x.cz\tb@y.cz  c@z.cz", {"a@x.cz", "b@y.cz", "c@z.cz"}},
      {"a@x.cz;; ;b@y.cz;", {"a@x.cz", "b@y.cz"}},
      // A name with its address is one address, a comma in the name too.
      {"Jan Novák <jan@x.cz>", {"Jan Novák <jan@x.cz>"}},
      {"\"Novák, Jan\" <jan@x.cz>", {"\"Novák, Jan\" <jan@x.cz>"}},
      {"Novák, Jan <jan@x.cz>", {"Novák, Jan <jan@x.cz>"}},
      {"\"Novák, Jan\" <jan@x.cz>, \"Nová; Eva\" <eva@y.cz>",
       {"\"Novák, Jan\" <jan@x.cz>", "\"Nová; Eva\" <eva@y.cz>"}},
      {"<a@x.cz>, b@y.cz", {"<a@x.cz>", "b@y.cz"}},
      {"\"a@x.cz, b@y.cz\" <c@z.cz>", {"\"a@x.cz, b@y.cz\" <c@z.cz>"}},
      // Words that are no addresses stay with the address they are written with.
      {"jan@x.cz (práce)", {"jan@x.cz (práce)"}},
      {"jan@x.cz, jen v pondělí", {"jan@x.cz, jen v pondělí"}},
      {"a@x.cz; b@y.cz, jen v pondělí", {"a@x.cz", "b@y.cz, jen v pondělí"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressesInCell(c.cell), c.addresses) << c.cell;
}

}  // namespace
}  // namespace dorano
