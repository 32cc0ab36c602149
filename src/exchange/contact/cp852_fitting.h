// A UTF-8 text made to fit a CP852 field of a card: characters the code page
// lacks replaced by their base letters or one "?" for each picture, those that
// show nothing left out, the text cut to the field's capacity, and every
// change the user could see reported in Czech naming the field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact/contact.h"
#include "text/short_str.h"

namespace dorano {

// The CP852 bytes of utf8 for the field fieldName (as the user knows it, e.g.
// "Příjmení"), at most capacity bytes, with the spaces around it trimmed; tabs
// and line breaks become spaces. Notices go to notices with line.
std::string FitToCp852(std::string_view utf8, std::size_t capacity, std::string_view fieldName, long line,
                       std::vector<ContactNotice>& notices);

// What FitToCp852 makes of utf8, written into out, when it would report
// nothing: every character has a byte of its own and the trimmed text fits
// out. Its length then; otherwise nothing, and out holds anything.
std::optional<std::size_t> FitUnchanged(std::string_view utf8, std::span<char> out);

// FitToCp852 into field, the bytes past its text cleared. Nearly every text of
// an import fits unchanged, and then it is written straight into the field:
// no string, and none of the bookkeeping that only a notice needs.
template <std::size_t N>
void FitToField(ShortStr<N>& field, std::string_view utf8, std::string_view fieldName, long line,
                std::vector<ContactNotice>& notices) {
  if (const auto length = FitUnchanged(utf8, field.chars)) {
    field.length = static_cast<uint8_t>(*length);
    std::fill(field.chars.begin() + static_cast<std::ptrdiff_t>(*length), field.chars.end(), '\0');
    return;
  }
  field.Assign(FitToCp852(utf8, N, fieldName, line, notices));
}

// The CP852 bytes of a text the program's own export wrote, as they were: the
// spaces around it kept, and the glyphs that show control bytes taken back to
// those bytes. Nothing when a character has no byte (the text was changed on
// the way) or the text is longer than capacity.
std::optional<std::string> OwnCp852Bytes(std::string_view utf8, std::size_t capacity);

// FitToField for a text of the program's own export: OwnCp852Bytes where it
// gives the bytes, otherwise as any other text.
template <std::size_t N>
void FitOwnTextToField(ShortStr<N>& field, std::string_view utf8, std::string_view fieldName, long line,
                       std::vector<ContactNotice>& notices) {
  if (const auto bytes = OwnCp852Bytes(utf8, N)) return field.Assign(*bytes);
  FitToField(field, utf8, fieldName, line, notices);
}

}  // namespace dorano
