// A UTF-8 text made to fit a CP852 field of a card: characters the code page
// lacks replaced by their base letters or "?", the text cut to the field's
// capacity, and every such change reported in Czech naming the field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/contact.h"

namespace dorano {

// The CP852 bytes of utf8 for the field fieldName (as the user knows it, e.g.
// "Příjmení"), at most capacity bytes, with the spaces around it trimmed; tabs
// and line breaks become spaces. Notices go to notices with line.
std::string FitToCp852(std::string_view utf8, std::size_t capacity, std::string_view fieldName, long line,
                       std::vector<ContactNotice>& notices);

}  // namespace dorano
