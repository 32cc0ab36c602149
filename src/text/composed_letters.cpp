#include "text/composed_letters.h"

#include <array>

#include "text/cp852.h"
#include "text/latin_base_letters.h"

namespace dorano {
namespace {

// The combining marks of CP852's accented letters, each with the letters that
// carry it. Ł, ł, Đ and đ carry a stroke, which Unicode does not decompose.
struct MarkedLetters {
  char32_t mark;
  std::u32string_view letters;
};
constexpr std::array<MarkedLetters, 10> kMarkedLetters = {{
    {0x0301, U"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź"},  // acute
    {0x030C, U"ČčĎďĚěĽľŇňŘřŠšŤťŽž"},        // caron
    {0x0308, U"ÄËÖÜäëöü"},                  // diaeresis
    {0x030A, U"Ůů"},                        // ring above
    {0x0302, U"ÂÎÔâîô"},                    // circumflex
    {0x0306, U"Ăă"},                        // breve
    {0x030B, U"ŐőŰű"},                      // double acute
    {0x0328, U"ĄąĘę"},                      // ogonek
    {0x0327, U"ÇçŞşŢţ"},                    // cedilla
    {0x0307, U"Żż"},                        // dot above
}};

constexpr bool IsCombiningMark(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

}  // namespace

char32_t ComposedCp852Letter(char32_t base, char32_t mark) {
  if (base >= 0x80) return 0;
  for (const MarkedLetters& marked : kMarkedLetters) {
    if (marked.mark != mark) continue;
    for (const char32_t letter : marked.letters) {
      const std::string_view bases = BaseLetters(letter);
      if (bases.size() == 1 && static_cast<char32_t>(bases[0]) == base) return letter;
    }
  }
  return 0;
}

std::string ComposeCp852Letters(std::string_view utf8) {
  std::string composed;
  composed.reserve(utf8.size());
  // The code point copied last when it was an ASCII byte, which a mark may
  // still join; 0 otherwise.
  char32_t base = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (const char32_t letter = base != 0 && IsCombiningMark(cp) ? ComposedCp852Letter(base, cp) : 0) {
      const Utf8Glyph glyph = Utf8GlyphOf(letter);
      composed.pop_back();
      composed.append(glyph.bytes.data(), glyph.length);
      base = 0;
      continue;
    }
    composed.append(utf8.substr(start, pos - start));
    base = cp < 0x80 ? cp : 0;
  }
  return composed;
}

}  // namespace dorano
