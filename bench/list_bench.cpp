// The card list at 10,000 cards on the real terminal: the bytes the terminal
// is sent per list key (a Down within the shown rows, a Down that scrolls, a
// PgDn), and the time from the program's start to the first full list. The
// program draws through CursesTerminal onto a pseudo-terminal whose other side
// is drained and counted; keys come from a list, and delays take no time, so
// the 500 ms start-up wait is left out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "backdrop/app.h"
#include "browser/browse_cards.h"
#include "platform/calendar.h"
#include "platform/cp852.h"
#include "platform/curses_terminal.h"
#include "platform/file_system.h"
#include "shell/main_program.h"
#include "store/card.h"
#include "store/czech_compare.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

constexpr int kCards = 10000;
constexpr char kCardFile[] = "velky.krt";

// While it lives, standard input and output are the slave side of an 80 x 25
// pseudo-terminal; a thread drains the master side and counts its bytes.
class PtyCapture {
 public:
  PtyCapture() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    std::fflush(stdout);
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    drainer_ = std::thread([this] { Drain(); });
  }
  ~PtyCapture() {
    std::fflush(stdout);
    dup2(savedIn_, STDIN_FILENO);
    dup2(savedOut_, STDOUT_FILENO);
    close(savedIn_);
    close(savedOut_);
    stop_ = true;
    drainer_.join();
    close(slave_);
    close(master_);
  }

  // All bytes the program has written so far. The pseudo-terminal passes
  // bytes on to the master side some time after they were written, so a mark
  // is written behind them and waited for; the marks are not counted.
  uint64_t Settled() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t marks = marksSeen_ + 1;
    lock.unlock();
    if (write(slave_, kMark.data(), kMark.size()) != static_cast<ssize_t>(kMark.size()))
      throw std::runtime_error("mark");
    lock.lock();
    markSeen_.wait(lock, [&] { return marksSeen_ >= marks; });
    return total_ - marksSeen_ * kMark.size();
  }

 private:
  // Control bytes that no terminal output of the program contains.
  static constexpr std::string_view kMark = "\x01\x02\x03\x04";

  void Drain() {
    std::array<char, 65536> buffer;
    std::size_t matched = 0;
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 5) <= 0) continue;
      const ssize_t got = read(master_, buffer.data(), buffer.size());
      if (got <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      total_ += static_cast<uint64_t>(got);
      for (ssize_t i = 0; i < got; ++i) {
        matched = buffer[static_cast<std::size_t>(i)] == kMark[matched] ? matched + 1
                  : buffer[static_cast<std::size_t>(i)] == kMark[0]     ? 1
                                                                        : 0;
        if (matched == kMark.size()) {
          ++marksSeen_;
          matched = 0;
          markSeen_.notify_all();
        }
      }
    }
  }

  int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::thread drainer_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable markSeen_;
  uint64_t total_ = 0;
  uint64_t marksSeen_ = 0;
};

struct KeysRanOut {};

// Shows through the real terminal; key bytes come from a list, and reading
// past its end ends the run. Each key read first reports to the caller.
// Delays take no time.
class ListedKeysTerminal : public Terminal {
 public:
  ListedKeysTerminal(Terminal& shown, std::deque<uint8_t> keys, std::function<void()> beforeKey)
      : shown_(shown), keys_(std::move(keys)), beforeKey_(std::move(beforeKey)) {}

  void Present(const CellGrid& grid) override { shown_.Present(grid); }
  bool KeyWaiting() override { return false; }
  uint8_t ReadRawKey() override {
    // The scan code of a key without a character is not a key of its own.
    if (!inExtendedKey_) beforeKey_();
    if (keys_.empty()) throw KeysRanOut{};
    const uint8_t byte = keys_.front();
    keys_.pop_front();
    inExtendedKey_ = !inExtendedKey_ && byte == 0;
    return byte;
  }
  void DelayMs(uint16_t) override {}
  void Bell() override {}

 private:
  Terminal& shown_;
  std::deque<uint8_t> keys_;
  std::function<void()> beforeKey_;
  bool inExtendedKey_ = false;
};

void AddKey(std::deque<uint8_t>& keys, KeyCode key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    if (key < 256) {
      keys.push_back(static_cast<uint8_t>(key));
    } else {
      keys.push_back(0);
      keys.push_back(static_cast<uint8_t>(key - 256));
    }
  }
}

// 10,000 cards of varied Czech names in collation order, in a fresh
// temporary folder that is the working directory while it lives.
class CardFolder {
 public:
  CardFolder() {
    char pattern[] = "/tmp/dorano-list-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    WriteCards();
  }
  ~CardFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  // Every card has a name of its own, as in a real address book: 100
  // surnames (50 families in their male and female forms) times 100 first
  // names, so that neighbouring rows differ.
  static void WriteCards() {
    const std::vector<std::pair<std::string, std::string>> families = {
        {"Novák", "Nováková"},      {"Svoboda", "Svobodová"},    {"Novotný", "Novotná"},
        {"Dvořák", "Dvořáková"},    {"Černý", "Černá"},          {"Procházka", "Procházková"},
        {"Kučera", "Kučerová"},     {"Veselý", "Veselá"},        {"Horák", "Horáková"},
        {"Němec", "Němcová"},       {"Marek", "Marková"},        {"Pospíšil", "Pospíšilová"},
        {"Hájek", "Hájková"},       {"Jelínek", "Jelínková"},    {"Král", "Králová"},
        {"Růžička", "Růžičková"},   {"Beneš", "Benešová"},       {"Fiala", "Fialová"},
        {"Sedláček", "Sedláčková"}, {"Doležal", "Doležalová"},   {"Zeman", "Zemanová"},
        {"Kolář", "Kolářová"},      {"Navrátil", "Navrátilová"}, {"Čermák", "Čermáková"},
        {"Urban", "Urbanová"},      {"Vaněk", "Vaňková"},        {"Blažek", "Blažková"},
        {"Kříž", "Křížová"},        {"Kovář", "Kovářová"},       {"Bartoš", "Bartošová"},
        {"Vlček", "Vlčková"},       {"Polák", "Poláková"},       {"Musil", "Musilová"},
        {"Kopecký", "Kopecká"},     {"Šimek", "Šimková"},        {"Konečný", "Konečná"},
        {"Malý", "Malá"},           {"Holub", "Holubová"},       {"Štěpánek", "Štěpánková"},
        {"Kadlec", "Kadlecová"},    {"Dostál", "Dostálová"},     {"Soukup", "Soukupová"},
        {"Šťastný", "Šťastná"},     {"Mareš", "Marešová"},       {"Moravec", "Moravcová"},
        {"Sýkora", "Sýkorová"},     {"Tichý", "Tichá"},          {"Valenta", "Valentová"},
        {"Žák", "Žáková"},          {"Ďuriš", "Ďurišová"},
    };
    const std::vector<std::string> men = {
        "Jan",       "Petr",     "Jiří",      "Josef",     "Pavel",  "Martin",  "Tomáš",    "Jaroslav", "Miroslav",
        "Zdeněk",    "Václav",   "Michal",    "František", "Karel",  "Milan",   "Vladimír", "Lukáš",    "David",
        "Jakub",     "Ladislav", "Stanislav", "Roman",     "Ondřej", "Antonín", "Radek",    "Marek",    "Daniel",
        "Vojtěch",   "Filip",    "Aleš",      "Libor",     "Luboš",  "Bohumil", "Vít",      "Matěj",    "Přemysl",
        "Dušan",     "Kamil",    "Oldřich",   "Štěpán",    "Adam",   "Emil",    "Ivan",     "Igor",     "Hynek",
        "Rostislav", "Bořek",    "Čeněk",     "Řehoř",     "Šimon",
    };
    const std::vector<std::string> women = {
        "Marie",    "Jana",     "Eva",       "Hana",     "Anna",     "Lenka",  "Kateřina", "Věra",    "Lucie",
        "Alena",    "Petra",    "Jaroslava", "Veronika", "Martina",  "Jitka",  "Tereza",   "Ludmila", "Helena",
        "Michaela", "Zdeňka",   "Ivana",     "Monika",   "Eliška",   "Zuzana", "Markéta",  "Jarmila", "Barbora",
        "Dagmar",   "Kristýna", "Vlasta",    "Božena",   "Libuše",   "Irena",  "Marcela",  "Dana",    "Simona",
        "Klára",    "Šárka",    "Blanka",    "Renata",   "Olga",     "Radka",  "Iveta",    "Pavla",   "Žaneta",
        "Růžena",   "Alžběta",  "Štěpánka",  "Ilona",    "Dominika",
    };
    std::vector<Card> cards;
    for (const auto& [male, female] : families) {
      for (int sex = 0; sex < 2; ++sex) {
        for (const std::string& firstName : men) {
          Card card;
          card.surname.Assign(Cp852FromUtf8(sex == 0 ? male : female));
          card.firstName.Assign(Cp852FromUtf8(firstName));
          cards.push_back(card);
        }
        for (const std::string& firstName : women) {
          Card card;
          card.surname.Assign(Cp852FromUtf8(sex == 0 ? male : female));
          card.firstName.Assign(Cp852FromUtf8(firstName));
          cards.push_back(card);
        }
      }
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card& a, const Card& b) { return !CzechCompare(CardKey(b), CardKey(a)); });
    std::ofstream out(kCardFile, std::ios::binary);
    for (const Card& card : cards) {
      const CardBytes bytes = EncodeCard(card);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }

  std::filesystem::path path_;
  std::filesystem::path previous_;
};

struct Figures {
  std::vector<uint64_t> bytes;
  double Mean() const {
    return bytes.empty() ? 0
                         : static_cast<double>(std::accumulate(bytes.begin(), bytes.end(), uint64_t{0})) /
                               static_cast<double>(bytes.size());
  }
  uint64_t Max() const { return bytes.empty() ? 0 : *std::max_element(bytes.begin(), bytes.end()); }
};

// Bytes sent per key: the list opens on the first card, then 20 Downs stay
// within the shown rows, 20 Downs scroll by one, 10 PgDns scroll by a page,
// and PgUp with PgDn move between the first and the last shown row.
void BM_ListKeyBytes(benchmark::State& state) {
  CardFolder folder;
  enum Kind { kOpening, kDownWithin, kDownScroll, kPgDnScroll, kPgUpWithin, kPgDnWithin, kEscape };
  std::vector<Kind> kinds;
  std::deque<uint8_t> keys;
  const auto add = [&](KeyCode key, Kind kind, int times) {
    AddKey(keys, key, times);
    kinds.insert(kinds.end(), static_cast<std::size_t>(times), kind);
  };
  add(key::kDown, kDownWithin, 20);
  add(key::kDown, kDownScroll, 20);
  add(key::kPgDn, kPgDnScroll, 10);
  add(key::kPgUp, kPgUpWithin, 1);
  add(key::kPgDn, kPgDnWithin, 1);
  add(key::kEsc, kEscape, 1);
  std::array<Figures, 7> figures;
  for (auto _ : state) {
    for (Figures& f : figures) f.bytes.clear();
    PtyCapture pty;
    CursesTerminal curses;
    uint64_t before = pty.Settled();
    std::size_t done = 0;
    // Each key read closes the count of the key before it.
    ListedKeysTerminal terminal(curses, keys, [&] {
      const uint64_t now = pty.Settled();
      figures[done == 0 ? kOpening : kinds[done - 1]].bytes.push_back(now - before);
      before = now;
      ++done;
    });
    Console console(terminal);
    PosixFileSystem fs;
    SystemCalendar calendar;
    App app(console, fs, calendar, "");
    console.SetTextColour(Colour::White);
    console.SetBackColour(Colour::Blue);
    SaveColour(console);
    app.file.name.Assign(kCardFile);
    BrowseCards(app);
  }
  state.counters["opening"] = static_cast<double>(figures[kOpening].Max());
  state.counters["down_within_max"] = static_cast<double>(figures[kDownWithin].Max());
  state.counters["down_scroll_max"] = static_cast<double>(figures[kDownScroll].Max());
  state.counters["pgdn_scroll_max"] = static_cast<double>(figures[kPgDnScroll].Max());
  state.counters["pgdn_within"] = static_cast<double>(figures[kPgDnWithin].Max());
  const auto count = [](uint64_t bytes) { return static_cast<unsigned long long>(bytes); };
  std::printf("bytes sent per list key at %d cards (aim: under 200 within the rows, under 1600 scrolling):\n", kCards);
  std::printf("  opening the list        %llu\n", count(figures[kOpening].Max()));
  std::printf("  Down within the rows    mean %.0f, max %llu\n", figures[kDownWithin].Mean(),
              count(figures[kDownWithin].Max()));
  std::printf("  Down that scrolls       mean %.0f, max %llu\n", figures[kDownScroll].Mean(),
              count(figures[kDownScroll].Max()));
  std::printf("  PgDn that scrolls       mean %.0f, max %llu\n", figures[kPgDnScroll].Mean(),
              count(figures[kPgDnScroll].Max()));
  std::printf("  PgUp, PgDn within rows  %llu, %llu\n", count(figures[kPgUpWithin].Max()),
              count(figures[kPgDnWithin].Max()));
}
BENCHMARK(BM_ListKeyBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the program's start (the terminal taken over) to the moment the first
// full list of the 10,000-card file named on the command line waits for a key.
void BM_StartToFirstList(benchmark::State& state) {
  CardFolder folder;
  PtyCapture pty;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown;
    {
      CursesTerminal curses;
      ListedKeysTerminal terminal(curses, {}, [&] { shown = std::chrono::steady_clock::now(); });
      Console console(terminal);
      PosixFileSystem fs;
      SystemCalendar calendar;
      App app(console, fs, calendar, "");
      try {
        RunMainProgram(app, {kCardFile});
      } catch (const KeysRanOut&) {
      }
    }
    pty.Settled();
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
}
BENCHMARK(BM_StartToFirstList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  // The byte counts depend on the terminal type; a common one keeps them
  // comparable between machines.
  setenv("TERM", "xterm-256color", 1);
  // ncursesw writes the glyphs as UTF-8 only under a UTF-8 locale.
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
