/*
 * Raises real signals in the test process and checks what SignalWatch makes of them. While a watch
 * lives, its handlers note the signal and make wakeFd readable, TakeEvents hands over the notes
 * and drains wakeFd, and the destructor puts the earlier handlers back. raise returns after the
 * handler has run, so the results can be read straight away.
 */
#include "platform/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace dorano {
namespace {

// The zero timeout asks without waiting, and nothing is read, so the wakeup stays for TakeEvents.
bool Readable(int fd) {
  pollfd entry = {fd, POLLIN, 0};
  return poll(&entry, 1, 0) == 1;
}

TEST(SignalWatch, EndingSignalsAreRecordedAndWakeTheWait) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SignalWatch watch;
    EXPECT_FALSE(Readable(watch.wakeFd()));
    ASSERT_EQ(raise(signalNumber), 0);  // the process goes on: the handler only records
    EXPECT_TRUE(Readable(watch.wakeFd())) << signalNumber;
    EXPECT_EQ(watch.TakeEvents().termination, signalNumber);
    EXPECT_FALSE(Readable(watch.wakeFd()));
    // Once ending, the program stays ending.
    EXPECT_EQ(watch.TakeEvents().termination, signalNumber);
  }
}

TEST(SignalWatch, TheFirstEndingSignalCounts) {
  SignalWatch watch;
  raise(SIGHUP);
  raise(SIGTERM);
  EXPECT_EQ(watch.TakeEvents().termination, SIGHUP);
}

TEST(SignalWatch, PassingEventsAreTakenOnce) {
  SignalWatch watch;
  raise(SIGWINCH);
  raise(SIGCONT);
  SignalEvents events = watch.TakeEvents();
  EXPECT_TRUE(events.resized);
  EXPECT_TRUE(events.continued);
  EXPECT_FALSE(events.stopRequested);
  EXPECT_EQ(events.termination, 0);
  events = watch.TakeEvents();
  EXPECT_FALSE(events.resized);
  EXPECT_FALSE(events.continued);

  // Caught, so the process is not stopped (checked first: a stopped test
  // would never end).
  struct sigaction stop = {};
  // A null new action only reads the current one.
  sigaction(SIGTSTP, nullptr, &stop);
  ASSERT_NE(stop.sa_handler, SIG_DFL);
  raise(SIGTSTP);
  EXPECT_TRUE(watch.TakeEvents().stopRequested);
}

TEST(SignalWatch, PreviousDispositionsComeBack) {
  struct sigaction before = {};
  sigaction(SIGTERM, nullptr, &before);
  {
    // The inner scope ends the watch, so the last look at the disposition comes after its
    // destructor.
    SignalWatch watch;
    struct sigaction during = {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
    EXPECT_TRUE(during.sa_flags & SA_RESTART);
  }
  struct sigaction after = {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(SignalWatch, AFileSizeLimitMakesWriteFailInsteadOfKillingTheProcess) {
  test::TempDir dir;
  rlimit previous = {};
  getrlimit(RLIMIT_FSIZE, &previous);
  SignalWatch watch;
  // Only the soft limit is lowered: a lowered hard limit could not be raised again without
  // privileges.
  const rlimit small = {100, previous.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int fd = open("big.krt", O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::vector<char> bytes(378, 'x');
  // Fills the file exactly to the limit. A write that starts below it would store the part that
  // fits and return that count, not -1.
  EXPECT_EQ(write(fd, bytes.data(), 100), 100);
  errno = 0;
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), -1);
  EXPECT_EQ(errno, EFBIG);
  close(fd);
  setrlimit(RLIMIT_FSIZE, &previous);
}

}  // namespace
}  // namespace dorano
