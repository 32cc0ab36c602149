// The e-mail addresses of one CSV cell: spreadsheets and address books put
// several in one ("a@x.cz; b@y.cz", "a@x.cz, b@y.cz", "a@x.cz b@y.cz"), and a
// card takes each in a field of its own.
#pragma once

#include <string_view>
#include <vector>

namespace dorano {

// The addresses of text in their order, each without the blanks around it.
// A semicolon or a comma ends an address when the text on either side of it
// holds an at sign, and never inside quotes or angle brackets, so
// "\"Novák, Jan\" <jan@x.cz>", "Novák, Jan <jan@x.cz>" and "jan@x.cz, večer"
// stay one; a part whose every blank-separated word holds an at sign is parted
// at its blanks.
std::vector<std::string_view> AddressesInCell(std::string_view text);

}  // namespace dorano
