// The cards a mail client's address query finds: the typed text anywhere in a
// card's surname, first name or e-mail, by the Czech typing rule of
// CzechTypedMatches. The text is folded once, so that each card costs one pass
// over its bytes and no allocation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dorano {

class CardQuery {
 public:
  // text is UTF-8, as typed in a terminal; an empty text finds every card, a
  // character that code page 852 lacks none.
  explicit CardQuery(std::string_view text);

  // The fields a card is matched on, as CP852 text.
  bool Matches(std::string_view surname, std::string_view firstName, std::string_view email) const;

 private:
  bool FoundIn(std::string_view cp852) const;

  // Bit i of masks_[b] is set when the stored byte b matches the text's byte i.
  std::array<uint64_t, 256> masks_{};
  // The bit of the text's last byte; zero for an empty text.
  uint64_t lastBit_ = 0;
  bool findsNothing_ = false;
};

}  // namespace dorano
