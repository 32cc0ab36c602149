// The card output at 10,000 cards: viewing the last card of a full file, and
// exporting it over an existing text file (the listing, the question and the
// synced replacement), and pasting a card that sorts last into a file one card
// short of full (a scan of every card and the commit of the whole file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "backdrop/app.h"
#include "backdrop/list_frame.h"
#include "output/card_export.h"
#include "output/card_view.h"
#include "output/clipboard.h"

namespace {

// Shows nothing, takes no time, and hands out the keys it was given; Enter
// once they are used up.
class QueuedKeyTerminal : public dorano::Terminal {
 public:
  void Present(const dorano::CellGrid&) override {}
  bool KeyWaiting() override { return false; }
  uint8_t ReadRawKey() override {
    if (keys.empty()) return 13;
    const uint8_t key = keys.front();
    keys.pop_front();
    return key;
  }
  void DelayMs(uint16_t) override {}
  void Bell() override {}

  std::deque<uint8_t> keys;
};

class WednesdayCalendar : public dorano::Calendar {
 public:
  dorano::CalendarDate Today() override { return {2003, 3, 5, 3}; }
};

// The bytes of a card file of count cards "Karta 00000", "Karta 00001", ...
std::string CardFileBytes(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    char surname[24];
    std::snprintf(surname, sizeof surname, "Karta %05d", i);
    dorano::Card card;
    card.surname.Assign(surname);
    card.city.Assign("Brno");
    const dorano::CardBytes record = dorano::EncodeCard(card);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// A temporary working directory with an App on it, removed afterwards.
struct Bench {
  Bench() {
    directory = (std::filesystem::temp_directory_path() / "dorano-bench-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) std::abort();
    previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    app.file.name.Assign("plny.krt");
  }
  ~Bench() {
    app.file.cards.Close();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
  }
  void WriteCards(int count) const { std::ofstream("plny.krt", std::ios::binary) << CardFileBytes(count); }
  bool Open() { return app.file.cards.Open(fs, "plny.krt", dorano::OpenMode::ReadWrite) == 0; }

  std::string directory;
  std::filesystem::path previous;
  QueuedKeyTerminal terminal;
  dorano::Console console{terminal};
  dorano::PosixFileSystem fs;
  WednesdayCalendar calendar;
  dorano::App app{console, fs, calendar, ""};
};

void BM_ShowLastCardOfFullFile(benchmark::State& state) {
  Bench bench;
  bench.WriteCards(dorano::kMaxCards);
  if (!bench.Open()) return state.SkipWithError("cannot open the card file");
  for (auto _ : state) {
    dorano::ShowCard(bench.console, bench.app.file.cards, bench.app.captions, dorano::kMaxCards);
    dorano::DrawListFrame(bench.console, bench.app.calendar, bench.app.file);
    benchmark::DoNotOptimize(bench.console.grid());
  }
}
BENCHMARK(BM_ShowLastCardOfFullFile);

void BM_ExportLastCardOverAnExistingFile(benchmark::State& state) {
  Bench bench;
  bench.WriteCards(dorano::kMaxCards);
  std::ofstream("vypis.txt") << "old";
  if (!bench.Open()) return state.SkipWithError("cannot open the card file");
  for (auto _ : state) {
    // The name, Enter, and yes to the overwrite question.
    bench.terminal.keys = {'v', 'y', 'p', 'i', 's', 13, 'a'};
    dorano::ExportCard(bench.app, dorano::kMaxCards);
  }
  if (std::filesystem::file_size("vypis.txt") < 100) state.SkipWithError("the export was not written");
}
BENCHMARK(BM_ExportLastCardOverAnExistingFile)->Unit(benchmark::kMillisecond);

void BM_PasteLastCardIntoAlmostFullFile(benchmark::State& state) {
  Bench bench;
  bench.app.clipboard = dorano::Card{};
  bench.app.clipboard->surname.Assign("Zeman");
  for (auto _ : state) {
    state.PauseTiming();
    bench.app.file.cards.Close();
    bench.WriteCards(dorano::kMaxCards - 1);
    if (!bench.Open()) return state.SkipWithError("cannot open the card file");
    state.ResumeTiming();
    dorano::PasteClipboard(bench.console, bench.app.file, *bench.app.clipboard);
    dorano::DrawListFrame(bench.console, bench.app.calendar, bench.app.file);
  }
  if (bench.app.file.cards.Count() != dorano::kMaxCards) state.SkipWithError("the paste was not committed");
}
BENCHMARK(BM_PasteLastCardIntoAlmostFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
