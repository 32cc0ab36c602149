// ShortStr<N>: a length byte and exactly N bytes of CP852 text, the shape of
// every text in the program's records. Bytes past the length carry no meaning;
// the program keeps them zero so that records it writes are deterministic.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorano {

template <std::size_t N>
struct ShortStr {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t kCapacity = N;

  uint8_t length = 0;
  std::array<char, N> chars{};

  ShortStr() = default;
  ShortStr(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose

  constexpr std::string_view view() const { return {chars.data(), length}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  bool empty() const { return length == 0; }
  std::size_t size() const { return length; }
  char operator[](std::size_t i) const { return chars[i]; }
  char& operator[](std::size_t i) { return chars[i]; }

  // Takes text, cut to the capacity; clears the bytes past it.
  void Assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), N));
    std::copy_n(text.data(), length, chars.begin());
    std::fill(chars.begin() + length, chars.end(), '\0');
  }
  void Clear() { Assign({}); }
  // Appends one byte; false (and nothing changes) when full.
  bool Append(char c) {
    if (length >= N) return false;
    chars[length++] = c;
    return true;
  }
  void RemoveLast() {
    if (length > 0) chars[--length] = '\0';
  }
  void CutTo(std::size_t maxLength) {
    if (length > maxLength) Assign(view().substr(0, maxLength));
  }

  friend bool operator==(const ShortStr& a, const ShortStr& b) { return a.view() == b.view(); }
};

}  // namespace dorano
