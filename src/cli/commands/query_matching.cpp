#include "cli/commands/query_matching.h"

#include <string>

#include "text/cp852.h"
#include "text/czech_text.h"

namespace dorano {

CardQuery::CardQuery(std::string_view text) {
  std::string needle;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = Cp852FromUnicode(DecodeUtf8(text, pos));
    // A character no card can hold (or a broken UTF-8 sequence) is not
    // dropped: the text with it left out would find cards it does not name.
    if (!byte) {
      findsNothing_ = true;
      return;
    }
    needle.push_back(static_cast<char>(*byte));
  }
  if (needle.size() > 64) {
    // Longer than any field, so it cannot occur in one.
    findsNothing_ = true;
    return;
  }
  for (std::size_t i = 0; i < needle.size(); ++i)
    for (int stored = 0; stored < 256; ++stored)
      if (CzechTypedMatches(static_cast<uint8_t>(needle[i]), static_cast<uint8_t>(stored)))
        masks_[static_cast<std::size_t>(stored)] |= uint64_t{1} << i;
  if (!needle.empty()) lastBit_ = uint64_t{1} << (needle.size() - 1);
}

bool CardQuery::Matches(std::string_view surname, std::string_view firstName, std::string_view email) const {
  if (findsNothing_) return false;
  if (lastBit_ == 0) return true;
  return FoundIn(surname) || FoundIn(firstName) || FoundIn(email);
}

// Shift-and: bit i of state says the last i + 1 bytes matched the text's first
// i + 1 bytes.
bool CardQuery::FoundIn(std::string_view cp852) const {
  uint64_t state = 0;
  for (const char c : cp852) {
    state = ((state << 1) | 1) & masks_[static_cast<uint8_t>(c)];
    if (state & lastBit_) return true;
  }
  return false;
}

}  // namespace dorano
