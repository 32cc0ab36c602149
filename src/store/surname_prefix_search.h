// Finding the first card whose surname starts with a typed prefix, by the
// rule with which typed text finds stored text (a plain letter finds its
// accented forms too), in a few record reads: the collation keeps the cards
// that can match in runs that binary searches over the sorted file find.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/card_file.h"

namespace dorano {

struct PrefixSearchResult {
  // 0-based record of the first card whose surname starts with the prefix;
  // nothing when no card's does.
  std::optional<int32_t> index;
  // How many records the search read.
  int recordsRead = 0;
};

// Searches one card file for prefix after prefix, as they are typed: the
// records read for one search narrow the next, so the file must not change
// while the finder is used. The file must be in collation order, as every
// card file the program writes is.
class SurnamePrefixFinder {
 public:
  explicit SurnamePrefixFinder(CardFile& cards) : cards_(cards) {}

  // prefix: CP852, not empty.
  PrefixSearchResult Find(std::string_view prefix);

 private:
  struct Names {
    std::string key;
    std::string surname;
  };
  const Names& NamesAt(int32_t index, int& recordsRead);

  CardFile& cards_;
  std::map<int32_t, Names> read_;
};

// One search with a finder of its own.
PrefixSearchResult FindSurnamePrefix(CardFile& cards, std::string_view prefix);

}  // namespace dorano
