// The status panel is repainted before every screen of the card list is
// drawn; this measures one repaint with a full card file (10,000 cards) open
// and a search shown, against a terminal that shows nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "backdrop/app.h"
#include "backdrop/status_panel.h"
#include "platform/headless_terminal.h"

namespace {

class WednesdayCalendar : public dorano::Calendar {
 public:
  dorano::CalendarDate Today() override { return {2003, 3, 5, 3}; }
};

void BM_DrawStatusPanelWithFullFile(benchmark::State& state) {
  std::string directory = (std::filesystem::temp_directory_path() / "dorano-bench-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = directory + "/plny.krt";
  std::ofstream(path, std::ios::binary) << std::string(dorano::kMaxCards * dorano::kCardSize, '\0');

  dorano::HeadlessTerminal terminal{13};
  dorano::Console console(terminal);
  dorano::PosixFileSystem fs;
  WednesdayCalendar calendar;
  dorano::App app(console, fs, calendar, "");
  app.file.name.Assign("plny.krt");
  dorano::SearchState search;
  search.text.Assign("Novak");
  if (app.file.cards.Open(fs, path, dorano::OpenMode::ReadOnly) != 0) {
    state.SkipWithError("cannot open the card file");
  } else {
    for (auto _ : state) {
      dorano::DrawStatusPanel(console, calendar, app.file, &search);
      benchmark::DoNotOptimize(console.grid());
    }
    app.file.cards.Close();
  }
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_DrawStatusPanelWithFullFile);

}  // namespace

BENCHMARK_MAIN();
