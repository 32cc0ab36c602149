// The address query as a mail client runs it, on every completion: the whole
// process of the built program, from exec to exit, on a card file of 10,000
// cards, against `cat` of the same file as the floor (a process that only
// reads the file). Prints the median times and their ratio, one "figure" line
// each for bench/run.sh, and fails when the query takes 10 ms or more.
// Usage: query_process_bench [RUNS [PROGRAM]]   (options of other benchmarks
// are ignored); PROGRAM is another build of the program, the package's one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kLimitMs = 10.0;

// Runs the program with its output into /dev/null; the time from spawn to the
// end of the wait, in milliseconds, or a negative number when it failed.
double RunOnce(const std::vector<std::string>& args, int wantedStatus) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != wantedStatus) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double MedianMs(const std::vector<std::string>& args, int wantedStatus, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = RunOnce(args, wantedStatus);
    if (ms < 0) {
      std::fprintf(stderr, "query_process_bench: %s did not end with %d\n", args[0].c_str(), wantedStatus);
      std::exit(2);
    }
    times.push_back(ms);
  }
  std::ranges::sort(times);
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool ownArguments = argc > 1 && argv[1][0] != '-';
  const int runs = ownArguments ? std::max(1, std::atoi(argv[1])) : 101;
  const std::string program = ownArguments && argc > 2 ? argv[2] : DORANO_PROGRAM;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("query_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string cards = (dir / "karty.krt").string();
  if (RunOnce({DORANO_MAKE_CARDS, "10000", cards}, 0) < 0) {
    std::fprintf(stderr, "query_process_bench: make_cards failed\n");
    return 2;
  }
  const double floor = MedianMs({"/bin/cat", cards}, 0, runs);
  const struct {
    const char* what;
    const char* text;
  } queries[] = {{"a few addresses", "karta 0999"}, {"every address", ""}};
  bool over = false;
  std::printf("floor: cat of the 10,000-card file  %.2f ms (median of %d runs)\n", floor, runs);
  for (const auto& query : queries) {
    const double ms = MedianMs({program, "--query", query.text, cards}, 0, runs);
    over = over || ms >= kLimitMs;
    std::printf("query process, 10,000 cards, %-16s %.2f ms  ratio to cat %.1f  limit %.0f ms  %s\n", query.what, ms,
                ms / floor, kLimitMs, ms < kLimitMs ? "pass" : "FAIL");
    std::printf("figure\tquery process, 10,000 cards, %s\t%.2f\tms\t%.2f\tvalue %.0f\n", query.what, ms, floor,
                kLimitMs);
  }
  std::filesystem::remove_all(dir);
  return over ? 1 : 0;
}
