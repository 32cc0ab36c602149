/*
 * Runs a small key loop that grows or shortens a prefix and moves window.current to the first card
 * found for it. One finder serves the whole loop. The loop ends by timeout, by an empty prefix or
 * by a foreign key, and each way out puts the hint bar back first.
 */
#include "browser/typed_jump.h"

#include <string>

#include "backdrop/list_frame.h"
#include "store/surname_prefix_search.h"
#include "text/cp852.h"
#include "text/czech_text.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

constexpr uint8_t kBell = 7;

// The label in the hint bar's key colour, the prefix as typed in its text
// colour.
void ShowPrefix(Console& console, const std::string& prefix) {
  ShowListHintText(console, std::string(" Příjmení začíná na¤ "_cp) + prefix);
}

}  // namespace

bool StartsTypedJump(KeyCode pressed) {
  // Without this test the cast would cut a larger code to its low byte: 321 would pass as 65, the
  // letter A.
  if (pressed > 255) return false;
  const auto ch = static_cast<uint8_t>(pressed);
  if (ch >= '0' && ch <= '9') return true;
  const uint8_t base = CzechBaseLetter(ch);
  return base >= 'A' && base <= 'Z';
}

std::optional<KeyCode> TypeToJump(Console& console, OpenCardFile& file, KeyCode first,
                                  const std::function<void()>& drawList) {
  // The file does not change while the user types, so what one search read
  // helps the next.
  SurnamePrefixFinder finder(file.cards);
  std::string prefix;
  const auto select = [&](const std::string& typed) {
    const std::optional<int32_t> found = finder.Find(typed).index;
    if (found) file.window.current = *found + 1;
    return found.has_value();
  };
  for (KeyCode pressed = first;;) {
    if (StartsTypedJump(pressed)) {
      const std::string longer = prefix + static_cast<char>(pressed);
      if (select(longer)) {
        prefix = longer;
      } else {
        // If this was the first key, the prefix is still empty and the loop ends below without
        // waiting.
        console.PutChar(kBell);
      }
    } else if (pressed == key::kBackspace) {
      // The prefix has a character here: the first key has to be a letter or digit, and an empty
      // prefix leaves the loop before another key is read.
      prefix.pop_back();
      if (!prefix.empty()) select(prefix);
    } else {
      ShowListHintBar(console, file);
      return pressed;
    }
    if (prefix.empty()) break;
    ShowPrefix(console, prefix);
    drawList();
    const std::optional<KeyCode> next = ReadKeyWithin(console, kTypedJumpPauseMs);
    if (!next) break;
    pressed = *next;
  }
  ShowListHintBar(console, file);
  return std::nullopt;
}

}  // namespace dorano
