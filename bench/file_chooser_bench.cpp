// The file chooser of the real program paging through a folder of 1,000 and
// of 10,000 card files, through an 80 x 25 pseudo-terminal as a user's
// terminal runs it: one iteration is one page of 72 names, from the key that
// asks for it (a key at the pause, or Enter on the menu's first row for the
// first page, which reads the folder) to the last byte of that page. Prints
// the slowest and the mean page as "figure" lines for bench/run.sh; a page
// should show in well under 100 ms.
// Usage: file_chooser_bench [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

#include "support/pty_session.h"
#include "support/terminal_grid.h"

namespace dorano::bench {
namespace {

constexpr int kNamesPerPage = 72;
// Longer than any pause between two names of a page.
constexpr int kQuietMs = 60;
constexpr int kTimeoutMs = 10000;
constexpr double kPageLimitMs = 50;

// k00000.krt, k00001.krt, ...
std::string CardFileName(int index) {
  const std::string number = std::to_string(index);
  return "k" + std::string(5 - std::min<std::size_t>(5, number.size()), '0') + number + ".krt";
}

// What ends a page: the pause after 72 names, or the prompt after the last.
constexpr std::string_view kPause = "libovoln";
constexpr std::string_view kPrompt = "no souboru: ";

// A folder of count empty card files, removed with the object.
class CardFolder {
 public:
  explicit CardFolder(int count) {
    path_ = (std::filesystem::temp_directory_path() / "dorano-chooser-XXXXXX").string();
    if (mkdtemp(path_.data()) == nullptr) std::abort();
    for (int i = 0; i < count; ++i) std::ofstream(path_ + "/" + CardFileName(i));
  }
  ~CardFolder() { std::filesystem::remove_all(path_); }
  CardFolder(const CardFolder&) = delete;
  CardFolder& operator=(const CardFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The screen's text, a line a row, with "?" for every glyph beyond ASCII.
std::string ScreenText(const TerminalGrid& grid) {
  std::string text;
  for (int row = 0; row < TerminalGrid::kRows; ++row) {
    for (int column = 0; column < TerminalGrid::kColumns; ++column) {
      const char32_t glyph = grid.at(row, column).glyph;
      text += glyph < 0x80 ? static_cast<char>(glyph) : '?';
    }
    text += '\n';
  }
  return text;
}

// The session and what its terminal shows.
struct Terminal {
  PtySession& session;
  TerminalGrid grid;
};

// Reads what the program draws after the key sent at sentMs until the screen
// shows every text and the program has gone quiet; how long that took from
// sentMs. Only the screen tells: a text already in its cells is not sent
// again.
double ShownMs(Terminal& terminal, double sentMs, std::initializer_list<std::string_view> texts) {
  for (;;) {
    const PtySession::Output output =
        terminal.session.ReadUntilQuiet(kQuietMs, sentMs, static_cast<int>(terminal.session.ElapsedMs()) + kTimeoutMs);
    terminal.grid.Feed(output.bytes);
    const std::string screen = ScreenText(terminal.grid);
    if (std::ranges::all_of(texts, [&](std::string_view text) { return screen.find(text) != std::string::npos; })) {
      return output.lastByteMs - sentMs;
    }
  }
}

double Send(Terminal& terminal, const char* keys) {
  const double sent = terminal.session.ElapsedMs();
  terminal.session.Send(keys);
  return sent;
}

// The slowest page, in ms, by the number of files.
std::map<int, double> gSlowestMs;

void BM_ChooserPage(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const int pages = (files + kNamesPerPage - 1) / kNamesPerPage;
  CardFolder folder(files);
  PtySession session(DORANO_PROGRAM, {}, folder.path());
  Terminal terminal{session, TerminalGrid()};
  // The first start: the INFO box that Enter closes, then the main menu.
  ShownMs(terminal, 0, {"INFO"});
  ShownMs(terminal, Send(terminal, "\r"), {"Hlavn"});
  // The page shown, 0 on the menu.
  int page = 0;
  double slowest = 0;
  for (auto _ : state) {
    double sent = 0;
    if (page == 0 || page == pages) {
      // From the prompt below the last page back to the menu, and the
      // chooser opened again.
      if (page == pages) ShownMs(terminal, Send(terminal, "\x1b"), {"Hlavn"});
      sent = Send(terminal, "\r");
      page = 1;
    } else {
      sent = Send(terminal, "x");
      ++page;
    }
    // A page is shown with its last name and the pause below it, or the
    // prompt below the last page.
    const std::string last = CardFileName(std::min(page * kNamesPerPage, files) - 1);
    const double ms = ShownMs(terminal, sent, {last, page == pages ? kPrompt : kPause});
    slowest = std::max(slowest, ms);
    state.SetIterationTime(ms / 1000);
  }
  gSlowestMs[files] = std::max(gSlowestMs[files], slowest);
}
BENCHMARK(BM_ChooserPage)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Keeps the mean page by the number of files beside what the console shows.
class PageReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        // With manual time, the real time is the time the benchmark set.
        meanMs[std::stoi(run.run_name.args)] = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e3;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<int, double> meanMs;
};

}  // namespace
}  // namespace dorano::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  dorano::bench::PageReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool within = true;
  for (const auto& [files, mean] : reporter.meanMs) {
    const double slowest = dorano::bench::gSlowestMs[files];
    const char* shown = files == 1000 ? "1,000" : "10,000";
    std::printf("figure\tchooser page at %s files, mean\t%.2f\tms\t0\tvalue %.0f\n", shown, mean,
                dorano::bench::kPageLimitMs);
    std::printf("figure\tchooser page at %s files, slowest\t%.2f\tms\t0\tvalue %.0f\n", shown, slowest,
                dorano::bench::kPageLimitMs * 2);
    within = within && mean <= dorano::bench::kPageLimitMs && slowest <= 2 * dorano::bench::kPageLimitMs;
  }
  return within ? 0 : 1;
}
