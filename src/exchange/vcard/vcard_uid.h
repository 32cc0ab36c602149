// The UID an exported vCard carries: a name-based UUID (RFC 4122, version 5,
// SHA-1) of the card's surname and first name, and of its place among the
// cards of equal names in the file's order, in the urn:uuid form. It stays the
// same in every export while the names stay; an edit of any other field keeps
// it, and cards of equal names get distinct ones.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// surname and firstName in UTF-8; occurrence 1 for the first card of these
// names in the file, 2 for the second, and so on.
std::string CardUid(std::string_view surname, std::string_view firstName, int occurrence);

}  // namespace dorano
