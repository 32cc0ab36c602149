// The import and the export at 10,000 cards against a floor measured in the
// same run: writing the 3.78 MB card file once (write, fsync, rename, fsync of
// the directory). The cards are realistic ones (make_contacts, from the
// sample); the import reads their vCards, dressed as a phone exports them
// (about 4 MB), into a new card file with its durable commit, the export writes vCard and CSV to a file. The disk's
// syncs vary from run to run far more than the work does, so each figure is
// the fastest of its repetitions, floor included. The peak resident memory of
// each is the real program's, run as a child. Prints the ratios (and
// bench/run.sh's figure lines) and ends with 1 where one is over its limit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/modes.h"
#include "platform/calendar.h"
#include "platform/file_system.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "text/cp852.h"

namespace dorano {
namespace {

constexpr int32_t kCards = 10000;
constexpr double kTimeLimit = 3.0;
constexpr long kMemoryLimitKb = 16L * 1024;

class FixedCalendar : public Calendar {
 public:
  CalendarDate Today() override { return {2024, 3, 1, 5}; }
};

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::exit(1);
}

// Runs program with args, its standard error thrown away; the peak resident
// memory it reached, in kB. A program that fails ends the benchmark.
long RunChild(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> copies = args;
  copies.insert(copies.begin(), program);
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) Die("wait4");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", program.c_str());
    std::exit(1);
  }
  return usage.ru_maxrss;
}

void WriteCardFile(PosixFileSystem& fs, const char* name) {
  RunChild(DORANO_MAKE_CONTACTS, {DORANO_SAMPLE_CARDS, std::to_string(kCards), name});
  using namespace literals;
  if (SaveCaptions(fs, name, {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp}) != 0) Die("caption file");
}

void SyncDirectory() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) Die("directory fsync");
}

int RunMode(const std::vector<std::string>& args) {
  PosixFileSystem fs;
  FixedCalendar calendar;
  std::istringstream in;
  std::ostringstream out, err;
  CliEnv env{fs, calendar, in, out, err};
  const auto parsed = ParseCommandLine(args, CommandLineModes());
  const auto& accepted = std::get<ParsedArgs>(parsed);
  const int code = accepted.mode->run(accepted, env);
  if (code != 0) std::fprintf(stderr, "%s", err.str().c_str());
  return code;
}

// The export's vCards as a phone's contacts export carries them: PRODID, REV
// and UID on every card, TYPE parameters on TEL, ADR and EMAIL, a NOTE on
// every fourth. Lines end as the export ends them (CRLF).
// Streamed line by line, so that the benchmark's own memory, which a child
// starts out with, stays as small as before.
void AsPhoneExport(std::istream& in, std::ostream& out) {
  int card = 0;
  int phones = 0;
  std::string text;
  while (std::getline(in, text)) {
    text += '\n';
    const std::string_view line = text;
    const auto typed = [&](std::string_view name, std::string_view params) {
      out << name << params << line.substr(name.size());
    };
    if (line.starts_with("TEL:")) {
      typed("TEL", phones++ % 2 == 0 ? ";TYPE=CELL,VOICE,pref" : ";TYPE=HOME,VOICE");
    } else if (line.starts_with("ADR:")) {
      typed("ADR", ";TYPE=HOME");
    } else if (line.starts_with("EMAIL;TYPE=INTERNET:")) {
      typed("EMAIL;TYPE=INTERNET", ",HOME");
    } else if (line.starts_with("END:VCARD")) {
      if (card % 4 == 0) out << "NOTE:Volat po 17. hodině\\, v pátek jen dopoledne. Kód od brány 2481.\r\n";
      out << line;
      ++card;
      phones = 0;
    } else {
      out << line;
      if (line.starts_with("VERSION:")) {
        char extra[160];
        std::snprintf(extra, sizeof extra,
                      "PRODID:-//Telefon//Kontakty 5.2//CS\r\nREV:2024-%02d-%02dT%02d:%02d:%02dZ\r\n"
                      "UID:urn:uuid:%08x-%04x-4%03x-a%03x-%012x\r\n",
                      card % 12 + 1, card % 28 + 1, card % 24, card % 60, (card * 7) % 60,
                      static_cast<unsigned>(card) * 2654435761u, card & 0xffff, card & 0xfff, (card >> 3) & 0xfff,
                      static_cast<unsigned>(card) * 40503u);
        out << extra;
      }
    }
  }
}

void WriteVcards(const char* cardFile, const char* name) {
  RunChild(DORANO_PROGRAM, {"--export", "vcard", cardFile, "--output", "exported.vcf"});
  {
    std::ifstream in("exported.vcf", std::ios::binary);
    std::ofstream out(name, std::ios::binary);
    AsPhoneExport(in, out);
    if (!out.flush()) Die(name);
  }
  std::filesystem::remove("exported.vcf");
}

void BM_Floor(benchmark::State& state) {
  std::ifstream in("cards.krt", std::ios::binary);
  const std::vector<char> contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (contents.size() != static_cast<std::size_t>(kCards) * kCardSize) Die("cards.krt");
  for (auto _ : state) {
    const int fd = ::open("floor.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Die("open");
    if (::write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) Die("write");
    if (::fsync(fd) != 0 || ::close(fd) != 0) Die("fsync");
    if (::rename("floor.tmp", "floor.krt") != 0) Die("rename");
    SyncDirectory();
  }
}

void BM_ImportVcards(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove("imported.krt");
    std::filesystem::remove("imported.ksp");
    state.ResumeTiming();
    if (RunMode({"--import", "cards.vcf", "imported.krt"}) != 0) {
      state.SkipWithError("the import failed");
      break;
    }
  }
}

void BM_ExportVcard(benchmark::State& state) {
  for (auto _ : state)
    if (RunMode({"--export", "vcard", "cards.krt", "--output", "out.vcf"}) != 0) state.SkipWithError("failed");
}

void BM_ExportCsv(benchmark::State& state) {
  for (auto _ : state)
    if (RunMode({"--export", "csv", "cards.krt", "--output", "out.csv"}) != 0) state.SkipWithError("failed");
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

#define IMPORT_EXPORT_BENCHMARK(name)     \
  BENCHMARK(name)                         \
      ->UseRealTime()                     \
      ->Unit(benchmark::kMillisecond)     \
      ->Repetitions(9)                    \
      ->ComputeStatistics("min", Fastest) \
      ->ReportAggregatesOnly(true)
IMPORT_EXPORT_BENCHMARK(BM_Floor);
IMPORT_EXPORT_BENCHMARK(BM_ImportVcards);
IMPORT_EXPORT_BENCHMARK(BM_ExportVcard);
IMPORT_EXPORT_BENCHMARK(BM_ExportCsv);

class FastestCollector : public benchmark::ConsoleReporter {
 public:
  FastestCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        fastest[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> fastest;
};

// Everything but the report of an exception, which main makes.
int Run(int argc, char** argv) {
  char pattern[] = "import_export_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Die("mkdtemp");
  const std::filesystem::path directory = std::filesystem::absolute(pattern);
  if (::chdir(pattern) != 0) Die("chdir");
  std::printf("working in %s\n", directory.c_str());
  PosixFileSystem fs;
  WriteCardFile(fs, "cards.krt");
  WriteVcards("cards.krt", "cards.vcf");
  std::printf("%d cards: card file %ju bytes, vCards %ju bytes\n", static_cast<int>(kCards),
              static_cast<std::uintmax_t>(std::filesystem::file_size("cards.krt")),
              static_cast<std::uintmax_t>(std::filesystem::file_size("cards.vcf")));

  // Before anything runs in this process: a child starts out with the
  // resident memory of the process it was forked from, which the in-process
  // runs would have grown.
  bool over = false;
  std::printf("peak resident memory of the program (limit %ld kB)\n", kMemoryLimitKb);
  for (const auto& [args, what] :
       {std::pair{std::vector<std::string>{"--import", "cards.vcf", "child.krt"}, "import of 10,000 vCards"},
        std::pair{std::vector<std::string>{"--export", "vcard", "cards.krt", "--output", "child.vcf"},
                  "export as vCard"},
        std::pair{std::vector<std::string>{"--export", "csv", "cards.krt", "--output", "child.csv"},
                  "export as CSV"}}) {
    const long peak = RunChild(DORANO_PROGRAM, args);
    const bool bad = peak >= kMemoryLimitKb;
    over = over || bad;
    std::printf("memory %-43s %8ld kB%s\n", what, peak, bad ? "  OVER THE LIMIT" : "");
    std::printf("figure\tpeak memory, %s\t%ld\tkB\t0\tvalue %ld\n", what, peak, kMemoryLimitKb - 1);
  }
  std::printf("\n");

  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  FastestCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double floor = reporter.fastest["BM_Floor"];
  std::printf("\nfastest runs against the fastest floor of writing the card file once (%.2f ms); limit %.1f x\n", floor,
              kTimeLimit);
  for (const auto& [name, what] : {std::pair{"BM_ImportVcards", "import of 10,000 vCards into a new file"},
                                   std::pair{"BM_ExportVcard", "export of 10,000 cards as vCard to a file"},
                                   std::pair{"BM_ExportCsv", "export of 10,000 cards as CSV to a file"}}) {
    const double measured = reporter.fastest[name];
    const double ratio = floor > 0 ? measured / floor : 0;
    const bool bad = measured <= 0 || ratio > kTimeLimit;
    over = over || bad;
    std::printf("ratio %-44s %8.2f ms = %5.2f x floor%s\n", what, measured, ratio, bad ? "  OVER THE LIMIT" : "");
    std::printf("figure\t%s\t%.2f\tms\t%.2f\tratio %.1f\n", what, measured, floor, kTimeLimit);
  }
  if (::chdir("..") != 0) Die("chdir");
  std::filesystem::remove_all(directory);
  return over ? 1 : 0;
}

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  try {
    return dorano::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "import_export_bench: %s\n", error.what());
    return 1;
  }
}
