/*
 * Builds the comparison key letter by letter, copying whatever has no base letter unchanged.
 */
#include "text/latin_base_letters.h"

#include "text/ascii_case.h"
#include "text/cp852.h"
#include "text/trimmed.h"

namespace dorano {

std::string FoldForComparison(std::string_view utf8) {
  std::string folded;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t letter = DecodeUtf8(utf8, pos);
    const std::string_view base = BaseLetters(letter);
    folded.append(base.empty() ? utf8.substr(start, pos - start) : base);
  }
  // Runs after the accents are gone, because UpperAscii changes ASCII only: č becomes c, then C.
  for (char& c : folded) c = UpperAscii(c);
  return std::string(Trimmed(folded, " "));
}

}  // namespace dorano
