// The full-text search of a 10,000-card file for a text that no card holds,
// against a floor measured in the same run: reading the whole file and
// upper-casing every byte of every field through a 256-entry table. Prints
// the search's cost as a multiple of the floor; the search should stay
// within twice the floor. The two take turns over several repetitions and
// the fastest of each counts, so that a busy machine weighs on both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backdrop/app.h"
#include "editing/form_fields.h"
#include "editing/search_scan.h"
#include "platform/file_system.h"
#include "platform/headless_terminal.h"
#include "text/cp852.h"
#include "text/czech_text.h"

namespace dorano {
namespace {

using namespace literals;

constexpr const char* kFileName = "search_bench.krt";

class SystemDateCalendar : public Calendar {
 public:
  CalendarDate Today() override { return {2024, 1, 1, 1}; }
};

// Cards of realistic lengths: most fields filled, a few free fields empty.
std::string MakeCardFileBytes(int count) {
  const std::string_view surnames[] = {"Novák"_cp,  "Svoboda"_cp, "Dvořák"_cp,   "Černý"_cp,   "Procházka"_cp,
                                       "Kučera"_cp, "Veselý"_cp,  "Horáková"_cp, "Němcová"_cp, "Pokorný"_cp};
  const std::string_view firstNames[] = {"Jan"_cp, "Petr"_cp, "Jana"_cp, "Marie"_cp, "Tomáš"_cp, "Eva"_cp};
  const std::string_view cities[] = {"Praha"_cp, "Brno"_cp, "Ostrava"_cp, "Plzeň"_cp, "České Budějovice"_cp};
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * kCardSize);
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    Card card;
    SetFormFieldText(card, 1, std::string(surnames[i % 10]) + n);
    SetFormFieldText(card, 2, firstNames[i % 6]);
    SetFormFieldText(card, 3, std::string("Dlouhá třída "_cp) + n);
    SetFormFieldText(card, 4, cities[i % 5]);
    SetFormFieldText(card, 5, "110 00");
    SetFormFieldText(card, 6, "+420 602 " + n);
    SetFormFieldText(card, 7, i % 3 ? "" : "+420 731 " + n);
    SetFormFieldText(card, 8, "kontakt" + n + "@example.cz");
    SetFormFieldText(card, 9, "www.example" + n + ".cz");
    SetFormFieldText(card, 10, std::string("Firma s.r.o., oddělení "_cp) + n);
    SetFormFieldText(card, 11, i % 2 ? "" : "narozen 1. 1. 1970");
    SetFormFieldText(card, 12, std::string("Poznámka k zákazníkovi číslo "_cp) + n);
    const CardBytes record = EncodeCard(card);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

struct BenchFile {
  BenchFile() {
    std::FILE* out = std::fopen(kFileName, "wb");
    const std::string bytes = MakeCardFileBytes(kMaxCards);
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
      std::fprintf(stderr, "cannot write %s\n", kFileName);
      std::exit(1);
    }
  }
  ~BenchFile() { std::filesystem::remove(kFileName); }
};

void BM_FullTextSearchWithoutHits(benchmark::State& state) {
  PosixFileSystem fs;
  HeadlessTerminal terminal;
  Console console(terminal);
  SystemDateCalendar calendar;
  App app(console, fs, calendar, "");
  if (app.file.cards.Open(fs, kFileName, OpenMode::ReadOnly) != 0) {
    state.SkipWithError("cannot open the card file");
    return;
  }
  std::optional<std::vector<int32_t>> hits;
  for (auto _ : state) {
    hits = ScanCardFile(app.file.cards, SearchMode::FullText, "žluťoučký"_cp);
    benchmark::DoNotOptimize(hits);
  }
  if (!hits || !hits->empty()) state.SkipWithError("the text was found");
  app.file.cards.Close();
}

void BM_FloorReadAndUpperCase(benchmark::State& state) {
  std::array<uint8_t, 256> upper{};
  for (int b = 0; b < 256; ++b) upper[static_cast<std::size_t>(b)] = CzechUpCase(static_cast<uint8_t>(b));
  // Each field's capacity in record order; the length byte comes first.
  constexpr std::array<std::size_t, 12> kCapacities = {30, 30, 30, 30, 6, 20, 20, 40, 40, 40, 40, 40};
  PosixFileSystem fs;
  std::unique_ptr<OpenFile> file;
  if (fs.Open(kFileName, OpenMode::ReadOnly, file) != 0) {
    state.SkipWithError("cannot open the card file");
    return;
  }
  std::vector<uint8_t> contents(static_cast<std::size_t>(kMaxCards) * kCardSize);
  std::array<uint8_t, 40> field{};
  for (auto _ : state) {
    std::size_t got = 0;
    if (file->ReadAt(0, contents, got) != 0 || got != contents.size()) {
      state.SkipWithError("short read");
      break;
    }
    for (std::size_t record = 0; record < got; record += kCardSize) {
      std::size_t at = record;
      for (const std::size_t capacity : kCapacities) {
        const std::size_t length = std::min<std::size_t>(contents[at], capacity);
        for (std::size_t i = 0; i < length; ++i) field[i] = upper[contents[at + 1 + i]];
        benchmark::DoNotOptimize(field);
        at += 1 + capacity;
      }
    }
  }
  file->Close();
}

constexpr int kRepetitions = 10;
BENCHMARK(BM_FullTextSearchWithoutHits)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_FloorReadAndUpperCase)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// Keeps the fastest and the slowest real time per iteration of each
// benchmark's repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto [kept, added] = times.try_emplace(run.run_name.function_name, time, time);
      if (!added) kept->second = {std::min(kept->second.first, time), std::max(kept->second.second, time)};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Fastest and slowest, in seconds.
  std::map<std::string, std::pair<double, double>> times;
};

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  // The repetitions of the two benchmarks take turns unless told otherwise.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  const dorano::BenchFile file;
  dorano::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto search = reporter.times.find("BM_FullTextSearchWithoutHits");
  const auto floor = reporter.times.find("BM_FloorReadAndUpperCase");
  benchmark::Shutdown();
  if (search == reporter.times.end() || floor == reporter.times.end()) return 0;
  constexpr double kLimit = 1.5;
  const double ratio = search->second.first / floor->second.first;
  std::printf(
      "full-text search %.3f ms, floor %.3f ms (fastest of %d each): search / floor = %.2f (at most %.2f); "
      "slowest of each: %.3f / %.3f ms = %.2f\n",
      search->second.first * 1e3, floor->second.first * 1e3, dorano::kRepetitions, ratio, kLimit,
      search->second.second * 1e3, floor->second.second * 1e3, search->second.second / floor->second.second);
  std::printf("figure\tfull-text search without hits at 10,000 cards\t%.3f\tms\t%.3f\tratio %.1f\n",
              search->second.first * 1e3, floor->second.first * 1e3, kLimit);
  return ratio <= kLimit ? 0 : 1;
}
