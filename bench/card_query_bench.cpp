// A mail client's address query over 10,000 cards: an accent-free text that
// most cards nearly match (so every byte is looked at) and one that no card
// holds. The whole query should take well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/commands/query_matching.h"
#include "store/card.h"
#include "text/cp852.h"

namespace dorano {
namespace {

std::vector<Card> MakeCards(int count) {
  const char* surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý", "Horáková"};
  const char* firstNames[] = {"Jan", "Petr", "Jana", "Marie", "Tomáš", "Eva", "Jiří", "Šárka"};
  std::vector<Card> cards(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Card& card = cards[static_cast<std::size_t>(i)];
    card.surname.Assign(Cp852FromUtf8(std::string(surnames[i % 8]) + std::to_string(i)));
    card.firstName.Assign(Cp852FromUtf8(firstNames[i % 8]));
    card.email.Assign("uzivatel" + std::to_string(i) + "@posta.example.cz");
  }
  return cards;
}

void BM_QueryCards(benchmark::State& state, const char* text) {
  const std::vector<Card> cards = MakeCards(10000);
  for (auto _ : state) {
    const CardQuery query(text);
    int found = 0;
    for (const Card& card : cards) found += query.Matches(card.surname, card.firstName, card.email);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK_CAPTURE(BM_QueryCards, nearly_everywhere, "novakova")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QueryCards, nowhere, "xyzzy")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorano

BENCHMARK_MAIN();
