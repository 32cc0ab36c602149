#include "store/surname_prefix_search.h"

#include <algorithm>
#include <map>
#include <vector>

#include "store/card.h"
#include "store/czech_compare.h"
#include "text/czech_text.h"

namespace dorano {
namespace {

// The collation weights of the first positions of a card's key.
using Weights = std::vector<int16_t>;

// The weights of the stored bytes that a typed byte finds, ascending. A
// plain letter finds runs that lie apart: "n" finds N, which sorts before O,
// and Ň, which sorts after N but before O, while "d" finds D and Ď, which
// sorts after Ž.
std::vector<int16_t> AcceptedWeights(uint8_t typed) {
  std::vector<int16_t> weights;
  for (int stored = 0; stored < 256; ++stored) {
    if (CzechTypedMatches(typed, static_cast<uint8_t>(stored)))
      weights.push_back(CzechCollationWeight(static_cast<uint8_t>(stored)));
  }
  std::sort(weights.begin(), weights.end());
  weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
  return weights;
}

// The weights of the first positions of a key, a space's weight past its end.
Weights WeightsOf(std::string_view key, std::size_t positions) {
  Weights weights;
  for (std::size_t i = 0; i < positions; ++i)
    weights.push_back(CzechCollationWeight(i < key.size() ? static_cast<uint8_t>(key[i]) : ' '));
  return weights;
}

bool SurnameMatches(std::string_view surname, std::string_view prefix) {
  if (surname.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (!CzechTypedMatches(static_cast<uint8_t>(prefix[i]), static_cast<uint8_t>(surname[i]))) return false;
  }
  return true;
}

}  // namespace

// The cards whose keys start with one sequence of weights lie together in a
// sorted file, so the cards that can match form runs, one for each sequence
// the accepted weights allow. The search reads the card at the lower bound of
// the first run; where it does not match, it jumps to the lower bound of the
// first run after that card, and so on. Each binary search starts between the
// nearest records already read, by this search or an earlier one.
PrefixSearchResult SurnamePrefixFinder::Find(std::string_view prefix) {
  std::vector<std::vector<int16_t>> accepted;
  for (const char typed : prefix) accepted.push_back(AcceptedWeights(static_cast<uint8_t>(typed)));
  const auto isAccepted = [&accepted](const Weights& weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (!std::binary_search(accepted[i].begin(), accepted[i].end(), weights[i])) return false;
    }
    return true;
  };
  // The smallest accepted sequence above weights, which is not accepted.
  const auto nextAccepted = [&accepted](const Weights& weights) -> std::optional<Weights> {
    std::size_t differs = 0;
    while (std::binary_search(accepted[differs].begin(), accepted[differs].end(), weights[differs])) ++differs;
    for (std::size_t i = differs + 1; i-- > 0;) {
      const auto above = std::upper_bound(accepted[i].begin(), accepted[i].end(), weights[i]);
      if (above == accepted[i].end()) continue;
      Weights next(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(i));
      next.push_back(*above);
      for (std::size_t j = i + 1; j < accepted.size(); ++j) next.push_back(accepted[j].front());
      return next;
    }
    return std::nullopt;
  };
  int recordsRead = 0;
  const auto weightsAt = [&](int32_t index) { return WeightsOf(NamesAt(index, recordsRead).key, prefix.size()); };
  // The first record from low on whose key's weights are not below target.
  const auto lowerBound = [&](const Weights& target, int32_t low, int32_t high) {
    for (const auto& [index, names] : read_) {
      if (index < low) continue;
      if (WeightsOf(names.key, prefix.size()) < target) {
        low = index + 1;
      } else {
        high = std::min(high, index);
        break;
      }
    }
    while (low < high) {
      const int32_t middle = low + (high - low) / 2;
      if (weightsAt(middle) < target) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  };

  const int32_t count = cards_.Count();
  if (std::any_of(accepted.begin(), accepted.end(), [](const auto& weights) { return weights.empty(); })) return {};
  Weights first;
  for (const auto& weights : accepted) first.push_back(weights.front());
  int32_t position = lowerBound(first, 0, count);
  while (position < count) {
    const Weights weights = weightsAt(position);
    if (isAccepted(weights)) {
      if (SurnameMatches(NamesAt(position, recordsRead).surname, prefix)) return {position, recordsRead};
      // Ő and ő weigh the same, yet a typed ő finds only ő: step past.
      ++position;
      continue;
    }
    const std::optional<Weights> next = nextAccepted(weights);
    if (!next) break;
    position = lowerBound(*next, position + 1, count);
  }
  return {std::nullopt, recordsRead};
}

const SurnamePrefixFinder::Names& SurnamePrefixFinder::NamesAt(int32_t index, int& recordsRead) {
  const auto found = read_.find(index);
  if (found != read_.end()) return found->second;
  Card card;
  cards_.Read(index, card);
  ++recordsRead;
  return read_.emplace(index, Names{CardKey(card), std::string(card.surname.view())}).first->second;
}

PrefixSearchResult FindSurnamePrefix(CardFile& cards, std::string_view prefix) {
  return SurnamePrefixFinder(cards).Find(prefix);
}

}  // namespace dorano
