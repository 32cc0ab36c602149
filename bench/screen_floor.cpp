// The floor of the whole-program benchmarks: the least a program can do to
// show a card file. It opens the file named on its command line, reads the
// records of one screen, writes one 80 x 25 screen of their text to the
// terminal in one write, and then waits for a key, as the real program does.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>

int main(int argc, char** argv) {
  constexpr std::size_t kRecord = 378, kColumns = 80, kRows = 25;
  if (argc != 2) return 2;
  const int file = open(argv[1], O_RDONLY);
  if (file < 0) return 1;
  std::array<char, kRecord * kRows> records{};
  const ssize_t got = read(file, records.data(), records.size());
  close(file);
  if (got < 0) return 1;
  std::string screen = "\x1b[H\x1b[2J";
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      const char byte = records[row * kRecord + column];
      screen += byte >= 0x20 && byte < 0x7f ? byte : ' ';
    }
  }
  if (write(STDOUT_FILENO, screen.data(), screen.size()) != static_cast<ssize_t>(screen.size())) return 1;
  char key = 0;
  return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
