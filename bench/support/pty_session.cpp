/*
 * Runs a program on an 80 x 25 pseudo-terminal of its own and measures what it writes there.
 * Constructing a session starts the child and the clock; reads and sent keys then go through the
 * master side, and destruction ends the child. Times count from that one start, not from the call
 * that reports them.
 */
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace dorano::bench {

PtySession::PtySession(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer into argv's strings, so argv must not change from here to the execve.
  for (std::string& argument : argv) args.push_back(argument.data());
  args.push_back(nullptr);
  // Nothing of the harness's own environment reaches the program.
  std::array<std::string, 3> environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  std::vector<char*> env;
  env.reserve(environment.size() + 1);
  for (std::string& entry : environment) env.push_back(entry.data());
  env.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  start_ = std::chrono::steady_clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    if (chdir(directory.c_str()) == 0) execve(args[0], args.data(), env.data());
    // _exit leaves the stdio buffers copied from the parent unflushed.
    _exit(127);
  }
}

PtySession::~PtySession() {
  // The kill comes first, as waitpid would block on a program still waiting for a key.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  close(master_);
}

double PtySession::ElapsedMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

// Silence counts only once a byte has come after lastByteAfterMs: with 200 and 500, a byte at 480
// ms keeps it waiting, one at 530 ms lets it return near 730 ms.
PtySession::Output PtySession::ReadUntilQuiet(int quietMs, double lastByteAfterMs, int timeoutMs) {
  Output output;
  bool late = false;
  std::array<char, 65536> buffer;
  for (;;) {
    const double now = ElapsedMs();
    if (now > timeoutMs) throw std::runtime_error("the program did not go quiet in time");
    const double quietFor = now - output.lastByteMs;
    if (late && quietFor >= quietMs) return output;
    pollfd fd{master_, POLLIN, 0};
    // The added 1 makes up for the truncation: 49.6 ms left polls for 50.
    const int wait = late ? static_cast<int>(quietMs - quietFor) + 1 : 20;
    if (poll(&fd, 1, wait) <= 0) continue;
    const ssize_t got = read(master_, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("the program ended");
    output.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    output.lastByteMs = ElapsedMs();
    late = late || output.lastByteMs > lastByteAfterMs;
  }
}

void PtySession::Send(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot send keys");
  }
}

long PtySession::PeakMemoryKb() const {
  // The child must still be running, since a zombie's status has no VmHWM line.
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  throw std::runtime_error("no VmHWM for the program");
}

}  // namespace dorano::bench
