// The real program as a user meets it, through an 80 x 25 pseudo-terminal
// (TERM=xterm-256color, a UTF-8 locale), against floors measured in the same
// run:
// - start: from the fork of `dorano FILE` to the last byte of its first full
//   list, less the program's 500 ms start-up wait, at 1,000 and 10,000 cards;
//   floor: the same for screen_floor, which opens the file, reads one
//   screen's records and writes one screen of text. Fastest of kRuns each,
//   the runs taking turns, so that a busy machine weighs on both alike.
// - peak memory (VmHWM) of the program showing the 10,000-card list; floor:
//   screen_floor's.
// - the first full list's bytes against FreshScreenFloorBytes, and the bytes
//   per Down within the shown rows, per Down that scrolls and per PgDn that
//   scrolls, against UpdateFloorBytes of the cells each key changes (see
//   support/update_floor.h).
// Prints one "figure" line per figure for bench/run.sh.
// Usage: program_bench DORANO SCREEN_FLOOR DIRECTORY (holding tisic.krt with
// 1,000 cards and velky.krt with 10,000)
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/terminal_grid.h"
#include "support/update_floor.h"

namespace dorano::bench {
namespace {

constexpr int kRuns = 10;
constexpr double kStartWaitMs = 500;
// Long enough for a loaded machine to finish a screen, short against the
// start-up wait.
constexpr int kQuietMs = 200;

struct Paths {
  std::string program, floorProgram, directory;
};

struct Start {
  double ms;
  long peakKb;
};

Start TimeFloor(const Paths& paths, const std::string& file) {
  PtySession session(paths.floorProgram, {file}, paths.directory);
  const PtySession::Output screen = session.ReadUntilQuiet(kQuietMs);
  return {screen.lastByteMs, session.PeakMemoryKb()};
}

// Runs the program up to its first full list; the grid shows that list.
Start TimeProgram(PtySession& session, TerminalGrid& grid, std::size_t& listBytes) {
  grid.Feed(session.ReadUntilQuiet(kQuietMs).bytes);
  const PtySession::Output list = session.ReadUntilQuiet(kQuietMs, kStartWaitMs);
  grid.Feed(list.bytes);
  listBytes = list.bytes.size();
  return {list.lastByteMs - kStartWaitMs, session.PeakMemoryKb()};
}

void PrintFigure(const char* name, double value, const char* unit, double floor, const char* limit) {
  std::printf("figure\t%s\t%.2f\t%s\t%.2f\t%s\n", name, value, unit, floor, limit);
}

struct KeyFigures {
  std::size_t bytes = 0, floor = 0, most = 0;
  int keys = 0;
};

KeyFigures SendKeys(PtySession& session, TerminalGrid& grid, const char* key, int times) {
  KeyFigures figures;
  for (int i = 0; i < times; ++i) {
    const TerminalGrid before = grid;
    session.Send(key);
    const std::string bytes = session.ReadUntilQuiet(kQuietMs / 2).bytes;
    grid.Feed(bytes);
    figures.bytes += bytes.size();
    figures.most = std::max(figures.most, bytes.size());
    figures.floor += UpdateFloorBytes(before, grid);
    ++figures.keys;
  }
  return figures;
}

void PrintKeys(const char* name, const KeyFigures& f) {
  std::fprintf(stderr, "%s: %zu bytes in %d keys (most %zu), floor %zu\n", name, f.bytes, f.keys, f.most, f.floor);
  PrintFigure(name, static_cast<double>(f.bytes) / f.keys, "B", static_cast<double>(f.floor) / f.keys, "ratio 1.5");
}

void Run(const Paths& paths) {
  std::printf("# %s\n", kUpdateFloorDefinition);
  struct Best {
    double program = 1e9, floor = 1e9;
    long programKb = 0, floorKb = 0;
  };
  const std::vector<std::string> files = {"tisic.krt", "velky.krt"};
  std::vector<Best> best(files.size());
  std::size_t listBytes = 0, listFloor = 0;
  for (int run = 0; run < kRuns; ++run) {
    for (std::size_t f = 0; f < files.size(); ++f) {
      const Start floor = TimeFloor(paths, files[f]);
      PtySession session(paths.program, {files[f]}, paths.directory);
      TerminalGrid grid;
      const Start program = TimeProgram(session, grid, listBytes);
      best[f].program = std::min(best[f].program, program.ms);
      best[f].floor = std::min(best[f].floor, floor.ms);
      best[f].programKb = std::max(best[f].programKb, program.peakKb);
      best[f].floorKb = std::max(best[f].floorKb, floor.peakKb);
      listFloor = FreshScreenFloorBytes(grid);
    }
  }
  PrintFigure("start at 1,000 cards", best[0].program, "ms", best[0].floor, "ratio 3");
  PrintFigure("start at 10,000 cards", best[1].program, "ms", best[1].floor, "ratio 3");
  PrintFigure("peak memory at 10,000 cards", static_cast<double>(best[1].programKb), "kB",
              static_cast<double>(best[1].floorKb), "value 6144");
  PrintFigure("first full list", static_cast<double>(listBytes), "B", static_cast<double>(listFloor), "ratio 1.2");

  // The list opens on its first card; 20 Downs reach the last shown row.
  PtySession session(paths.program, {files[1]}, paths.directory);
  TerminalGrid grid;
  std::size_t ignored = 0;
  TimeProgram(session, grid, ignored);
  PrintKeys("Down within the rows", SendKeys(session, grid, "\x1b[B", 20));
  PrintKeys("Down that scrolls", SendKeys(session, grid, "\x1b[B", 20));
  PrintKeys("PgDn that scrolls", SendKeys(session, grid, "\x1b[6~", 10));
}

}  // namespace
}  // namespace dorano::bench

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: program_bench DORANO SCREEN_FLOOR DIRECTORY\n");
    return 2;
  }
  try {
    dorano::bench::Run({argv[1], argv[2], argv[3]});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "program_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
