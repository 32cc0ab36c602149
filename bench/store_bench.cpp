// The card store's changes at 10,000 cards (3.78 MB), each with its commit,
// against a floor measured in the same run: writing 3.78 MB to a new file in
// the same directory, fsync, rename over the card file, fsync of the
// directory. Also prints the resident memory of a process holding an App with
// a 10,000-card file open. Runs in a fresh directory below the current one,
// so that the disk, not a memory file system, takes the syncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backdrop/app.h"
#include "platform/calendar.h"
#include "platform/file_system.h"
#include "platform/headless_terminal.h"
#include "platform/terminal.h"
#include "store/card_file_operations.h"

namespace dorano {
namespace {

constexpr int32_t kCards = 10000;
constexpr std::size_t kChunkRecords = 256;
const char* const kFileName = "bench.krt";

class FixedCalendar : public Calendar {
 public:
  CalendarDate Today() override { return {2024, 3, 1, 5}; }
};

// What the program holds while a card file is open.
struct Program {
  HeadlessTerminal terminal;
  Console console{terminal};
  PosixFileSystem fs;
  FixedCalendar calendar;
  App app{console, fs, calendar, ""};
};

// Card i of a sorted file: surnames M00000, M00001, ...
Card NumberedCard(int32_t i) {
  char surname[16];
  std::snprintf(surname, sizeof surname, "M%05d", static_cast<int>(i));
  Card card;
  card.surname.Assign(surname);
  card.firstName.Assign("Jan");
  card.city.Assign("Praha");
  card.phone1.Assign("+420 123 456 789");
  card.email.Assign("jan@example.cz");
  return card;
}

Card CardNamed(const char* surname) {
  Card card;
  card.surname.Assign(surname);
  return card;
}

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::exit(1);
}

void WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) Die("write");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The sorted card file of the given size, written and synced, so that no
// dirty page of it is left for a measured sync to write.
void WriteCardFile(int32_t cards) {
  const int fd = ::open(kFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Die("open");
  std::vector<uint8_t> chunk;
  for (int32_t i = 0; i < cards; ++i) {
    const CardBytes bytes = EncodeCard(NumberedCard(i));
    chunk.insert(chunk.end(), bytes.begin(), bytes.end());
    if (chunk.size() >= kChunkRecords * kCardSize || i + 1 == cards) {
      WriteAll(fd, chunk.data(), chunk.size());
      chunk.clear();
    }
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) Die("fsync");
}

void SyncCurrentDirectory() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) Die("directory fsync");
}

void BM_Floor(benchmark::State& state) {
  std::vector<uint8_t> contents;
  for (int32_t i = 0; i < kCards; ++i) {
    const CardBytes bytes = EncodeCard(NumberedCard(i));
    contents.insert(contents.end(), bytes.begin(), bytes.end());
  }
  for (auto _ : state) {
    state.PauseTiming();
    WriteCardFile(kCards);
    state.ResumeTiming();
    const int fd = ::open("floor.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Die("open");
    WriteAll(fd, contents.data(), contents.size());
    if (::fsync(fd) != 0 || ::close(fd) != 0) Die("fsync");
    if (::rename("floor.tmp", kFileName) != 0) Die("rename");
    SyncCurrentDirectory();
  }
}

// One change of a file of `cards` cards and its commit per iteration; the
// file is written anew and opened outside the measured time.
void MeasureChange(benchmark::State& state, int32_t cards, int32_t countAfter,
                   const std::function<void(CardFile&)>& change) {
  auto program = std::make_unique<Program>();
  CardFile& file = program->app.file.cards;
  for (auto _ : state) {
    state.PauseTiming();
    WriteCardFile(cards);
    if (file.Open(program->fs, kFileName, OpenMode::ReadWrite) != 0) Die("card file open");
    state.ResumeTiming();
    change(file);
    const int error = file.Commit();
    state.PauseTiming();
    if (error != 0 || file.Count() != countAfter) {
      state.SkipWithError("the commit failed");
      break;
    }
    file.Close();
    state.ResumeTiming();
  }
}

// A refused insertion stages nothing, and the count check then fails the run.
void InsertCard(CardFile& file, const char* surname) { static_cast<void>(InsertCardSorted(file, CardNamed(surname))); }

// Insertions fill the last free place of a file, as the largest file a
// change can still grow is one card short of the limit.
void BM_InsertBeforeAll(benchmark::State& state) {
  MeasureChange(state, kCards - 1, kCards, [](CardFile& file) { InsertCard(file, "A"); });
}
void BM_DeleteRecord0(benchmark::State& state) {
  MeasureChange(state, kCards, kCards - 1, [](CardFile& file) { DeleteCardAt(file, 0); });
}
void BM_Append(benchmark::State& state) {
  MeasureChange(state, kCards - 1, kCards, [](CardFile& file) { InsertCard(file, "Z"); });
}
void BM_InsertIntoOneCardFile(benchmark::State& state) {
  MeasureChange(state, 1, 2, [](CardFile& file) { InsertCard(file, "A"); });
}

#define STORE_BENCHMARK(name) \
  BENCHMARK(name)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)
STORE_BENCHMARK(BM_Floor);
STORE_BENCHMARK(BM_InsertBeforeAll);
STORE_BENCHMARK(BM_DeleteRecord0);
STORE_BENCHMARK(BM_Append);
STORE_BENCHMARK(BM_InsertIntoOneCardFile);

// Keeps the median real time of each benchmark while the console reports.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  MedianCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return std::stol(line.substr(length + 1));
    }
  }
  return -1;
}

// Before any benchmark allocates its buffers: the process with a 10,000-card
// file open, then its peak after the worst deletion and insertion with their
// commits and a read of every card.
void ReportMemory() {
  WriteCardFile(kCards);
  auto program = std::make_unique<Program>();
  App& app = program->app;
  if (app.file.cards.Open(program->fs, kFileName, OpenMode::ReadWrite) != 0) Die("card file open");
  const long openRss = StatusKilobytes("VmRSS");
  CardFile& file = app.file.cards;
  DeleteCardAt(file, 0);
  if (file.Commit() != 0) Die("commit");
  InsertCard(file, "A");
  if (file.Commit() != 0) Die("commit");
  Card card;
  for (int32_t i = 0; i < app.file.cards.Count(); ++i) app.file.cards.Read(i, card);
  std::printf("resident memory with a %d-card file open: %ld kB; peak after changes and a full read: %ld kB\n",
              static_cast<int>(app.file.cards.Count()), openRss, StatusKilobytes("VmHWM"));
  app.file.cards.Close();
}

// A limit adds a figure line for bench/run.sh.
void PrintRatio(const std::map<std::string, double>& medians, const char* name, const char* what,
                const char* limit = nullptr) {
  const auto floor = medians.find("BM_Floor");
  const auto measured = medians.find(name);
  if (floor == medians.end() || measured == medians.end() || floor->second <= 0) return;
  std::printf("%-44s %8.2f ms = %5.2f x floor (%.2f ms)\n", what, measured->second, measured->second / floor->second,
              floor->second);
  if (limit) std::printf("figure\t%s\t%.2f\tms\t%.2f\t%s\n", what, measured->second, floor->second, limit);
}

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  char pattern[] = "store_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) dorano::Die("mkdtemp");
  const std::filesystem::path directory = std::filesystem::absolute(pattern);
  if (::chdir(pattern) != 0) dorano::Die("chdir");
  std::printf("working in %s\n", directory.c_str());

  dorano::ReportMemory();

  // Repetitions of the benchmarks take turns, so that a drift of the disk's
  // speed during the run weighs on the floor and the changes alike. A flag
  // given on the command line comes later and wins.
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  dorano::MedianCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nmedians against the floor (target: at most 1.5 x for the two worst cases)\n");
  dorano::PrintRatio(reporter.medians, "BM_InsertBeforeAll", "insertion before all 10,000 cards + flush", "ratio 1.5");
  dorano::PrintRatio(reporter.medians, "BM_DeleteRecord0", "deletion of record 0 of 10,000 + flush", "ratio 1.5");
  dorano::PrintRatio(reporter.medians, "BM_Append", "insertion after all 10,000 cards + flush");
  dorano::PrintRatio(reporter.medians, "BM_InsertIntoOneCardFile", "insertion into a one-card file + flush");

  if (::chdir("..") != 0) dorano::Die("chdir");
  std::filesystem::remove_all(directory);
  return 0;
}
