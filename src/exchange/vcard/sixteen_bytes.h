// Bytes of a vCard line looked at sixteen at a time: its lines and heads are a
// few dozen bytes, where a library search per byte looked for costs more in
// its calls than in its scan, and a loop over single bytes more than both.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dorano {

using SixteenBytes = unsigned char __attribute__((vector_size(16)));

// The sixteen bytes from at, which must all be readable.
inline SixteenBytes LoadSixteen(const char* at) {
  SixteenBytes bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// The index of the first byte that marks (the result of comparisons: 0xFF for
// a byte looked for, 0 for others) marks, in memory order; 16 for none.
template <typename Marks>
int FirstMarked(Marks marks) {
  static_assert(sizeof marks == 16);
  uint64_t halves[2];
  std::memcpy(halves, &marks, sizeof halves);
  // The first byte in memory is the lowest of a word on a little-endian
  // machine, the highest on a big-endian one.
  const auto zerosBefore = [](uint64_t word) {
    return std::endian::native == std::endian::little ? std::countr_zero(word) : std::countl_zero(word);
  };
  if (halves[0] != 0) return zerosBefore(halves[0]) / 8;
  if (halves[1] != 0) return 8 + zerosBefore(halves[1]) / 8;
  return 16;
}

// Where the first of the bytes Bytes lies in text from from on; text's size
// for none. Sixteen bytes at a time while text has them, as most lines have
// past what is looked for.
template <char... Bytes>
std::size_t FindFirstOf(std::string_view text, std::size_t from) {
  for (; from + sizeof(SixteenBytes) <= text.size(); from += sizeof(SixteenBytes)) {
    const SixteenBytes bytes = LoadSixteen(text.data() + from);
    const int index = FirstMarked(((bytes == static_cast<unsigned char>(Bytes)) | ...));
    if (index < 16) return from + static_cast<std::size_t>(index);
  }
  // A table, so that each byte left costs one look.
  static constexpr auto kLookedFor = [] {
    std::array<bool, 256> lookedFor{};
    ((lookedFor[static_cast<unsigned char>(Bytes)] = true), ...);
    return lookedFor;
  }();
  while (from < text.size() && !kLookedFor[static_cast<unsigned char>(text[from])]) ++from;
  return from;
}

}  // namespace dorano
