#include "exchange/vcard/vcard_stretches.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>

#include "exchange/io/byte_source.h"
#include "text/ascii_case.h"

namespace dorano {
namespace {

constexpr std::string_view kBegin = "BEGIN:VCARD";
// An LF, the BEGIN line, and the CR or LF that ends it.
constexpr std::size_t kStartBytes = 1 + kBegin.size() + 1;
constexpr std::size_t kSearchWindowBytes = std::size_t{16} * 1024;
// What one run may hold (its cards and notices) before its stretch is left to
// the reading in one pass: the runs held at once stay within a few MB even
// for a file of tiny cards or of nothing but notices.
constexpr std::size_t kRunBudgetBytes = std::size_t{1} << 20;
// A card of a phone's export takes a few hundred bytes of the file.
constexpr uint64_t kSmallCardBytes = 200;

// The file's reads, one thread at a time: an OpenFile makes no promise that
// reads from several threads may overlap (a file of the system's may, but the
// interface has other implementations).
class SharedFile {
 public:
  explicit SharedFile(OpenFile& file) : file_(file) {}
  int ReadAt(uint64_t offset, std::span<uint8_t> data, std::size_t& count) {
    const std::lock_guard lock(mutex_);
    return file_.ReadAt(offset, data, count);
  }

 private:
  OpenFile& file_;
  std::mutex mutex_;
};

// The bytes of [begin, end) of a file.
class StretchInput : public ByteSource {
 public:
  StretchInput(SharedFile& file, uint64_t begin, uint64_t end) : file_(file), begin_(begin), end_(end), at_(begin) {}
  int Read(std::span<char> buffer, std::size_t& count) override {
    const auto wanted = static_cast<std::size_t>(std::min<uint64_t>(buffer.size(), end_ - at_));
    const int error = file_.ReadAt(at_, {reinterpret_cast<uint8_t*>(buffer.data()), wanted}, count);
    if (error == 0) at_ += count;
    return error;
  }
  int Rewind() override {
    at_ = begin_;
    return 0;
  }

 private:
  SharedFile& file_;
  uint64_t begin_;
  uint64_t end_;
  uint64_t at_;
};

// Where the first card at or after from (at least 1) begins, or size.
int NextCardStart(OpenFile& file, uint64_t size, uint64_t from, std::vector<char>& window, uint64_t& start) {
  // Windows overlap by what a start takes less one byte, so that a start
  // across a window's end is whole in the next one.
  for (uint64_t at = from - 1; at + kStartBytes <= size; at += window.size() - (kStartBytes - 1)) {
    std::size_t count = 0;
    if (const int error = file.ReadAt(at, {reinterpret_cast<uint8_t*>(window.data()), window.size()}, count))
      return error;
    const std::string_view text(window.data(), count);
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos && lf + kStartBytes <= text.size();
         lf = text.find('\n', lf + 1)) {
      const char end = text[lf + kStartBytes - 1];
      if (EqualsIgnoringCase(text.substr(lf + 1, kBegin.size()), kBegin) && (end == '\r' || end == '\n')) {
        start = at + lf + 1;
        return 0;
      }
    }
    if (count < window.size()) break;
  }
  start = size;
  return 0;
}

struct Stretch {
  uint64_t begin = 0;
  uint64_t end = 0;
  MadeCards made;
  std::size_t heldBytes = 0;  // what the run holds, roughly
  bool overBudget = false;    // the run was given up: it would hold too much
  VcardReadResult result;
  int readError = 0;
  std::exception_ptr failure;
  bool done = false;
};

// Reads one stretch on its own into its run, which is given up once it
// would hold more than its budget.
void ReadStretch(SharedFile& file, const VcardReadOptions& options, const CardMaker& maker, Stretch& stretch) {
  // Room for as many cards as the stretch holds of small ones, so that the
  // run is seldom copied as it grows; what is never written to costs no
  // memory.
  stretch.made.cards.reserve(std::min(static_cast<std::size_t>((stretch.end - stretch.begin) / kSmallCardBytes),
                                      kRunBudgetBytes / sizeof(MadeCard)));
  const auto hold = [&](std::size_t bytes) {
    stretch.heldBytes += bytes;
    if (stretch.heldBytes <= kRunBudgetBytes) return true;
    stretch.overBudget = true;
    stretch.made = MadeCards();
    return false;
  };
  StretchInput input(file, stretch.begin, stretch.end);
  stretch.result = ReadVcards(
      input, options,
      [&](const Contact& contact) {
        if (stretch.overBudget) return;
        const std::size_t notices = stretch.made.notices.size();
        maker.Make(contact, stretch.made);
        std::size_t bytes = sizeof(MadeCard);
        for (std::size_t i = notices; i < stretch.made.notices.size(); ++i)
          bytes += sizeof(ContactNotice) + stretch.made.notices[i].text.size();
        hold(bytes);
      },
      [&](ContactNotice&& notice) {
        if (!stretch.overBudget && hold(sizeof(ContactNotice) + notice.text.size()))
          stretch.made.notices.push_back(std::move(notice));
      },
      stretch.readError);
}

// The stretches read on worker threads while the calling thread hands the
// runs on in order. The workers stay at most one stretch each (and one more)
// ahead of it, so that the runs held at once stay few however large the
// file.
class StretchReading {
 public:
  StretchReading(SharedFile& file, const VcardReadOptions& options, const CardMaker& maker,
                 std::vector<Stretch>& stretches, unsigned threads)
      : file_(file), options_(options), maker_(maker), stretches_(stretches), window_(threads + 1) {
    // Fewer threads than asked for do the same work; none at all is
    // reported to the caller.
    workers_.reserve(threads);
    try {
      for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      if (workers_.empty()) throw;
    } catch (...) {
      Stop();
      throw;
    }
  }
  ~StretchReading() { Stop(); }
  StretchReading(const StretchReading&) = delete;
  StretchReading& operator=(const StretchReading&) = delete;

  // Waits until stretch k is read.
  Stretch& Await(std::size_t k) {
    std::unique_lock lock(mutex_);
    readDone_.wait(lock, [&] { return stretches_[k].done; });
    return stretches_[k];
  }
  // Tells the workers that the stretches before k are handed on.
  void HandedOn(std::size_t k) {
    {
      const std::lock_guard lock(mutex_);
      handedOn_ = k;
    }
    roomMade_.notify_all();
  }
  // Ends the reading: the workers finish the stretch they are on and stop.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    roomMade_.notify_all();
    for (std::thread& worker : workers_)
      if (worker.joinable()) worker.join();
  }

 private:
  void Work() {
    std::optional<CardMaker> maker;
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock lock(mutex_);
        roomMade_.wait(lock, [&] { return stopping_ || next_ >= stretches_.size() || next_ < handedOn_ + window_; });
        if (stopping_ || next_ >= stretches_.size()) return;
        k = next_++;
      }
      Stretch& stretch = stretches_[k];
      try {
        if (!maker) maker.emplace(maker_);
        ReadStretch(file_, options_, *maker, stretch);
      } catch (...) {
        stretch.failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex_);
        stretch.done = true;
      }
      readDone_.notify_all();
    }
  }

  SharedFile& file_;
  const VcardReadOptions& options_;
  const CardMaker& maker_;
  std::vector<Stretch>& stretches_;
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable readDone_;
  std::condition_variable roomMade_;
  std::size_t next_ = 0;      // the next stretch a worker takes
  std::size_t handedOn_ = 0;  // the stretches before it are handed on
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

int VcardStretchStarts(OpenFile& file, uint64_t size, uint64_t stretchBytes, std::vector<uint64_t>& starts) {
  starts.assign(1, 0);
  std::vector<char> window(kSearchWindowBytes);
  for (uint64_t from = stretchBytes; from < size; from = starts.back() + stretchBytes) {
    uint64_t start = size;
    if (const int error = NextCardStart(file, size, from, window, start)) return error;
    if (start >= size) break;
    starts.push_back(start);
  }
  return 0;
}

VcardReadResult ReadVcardStretches(OpenFile& file, uint64_t size, const std::vector<uint64_t>& starts,
                                   const VcardReadOptions& options, const CardMaker& maker, unsigned threads,
                                   const std::function<void(const MadeCards&, long lineBase)>& onMade, int& readError) {
  SharedFile shared(file);
  std::vector<Stretch> stretches(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    stretches[k].begin = starts[k];
    stretches[k].end = k + 1 < starts.size() ? starts[k + 1] : size;
  }
  VcardReadResult total;
  total.fallbackNoticed = options.fallbackNoticed;
  // The status of the last reading, which is the whole file's unless cards
  // were read before it.
  VcardReadStatus lastStatus = VcardReadStatus::kOk;
  readError = 0;
  std::size_t k = 0;
  std::unique_ptr<StretchReading> reading;
  try {
    reading = std::make_unique<StretchReading>(
        shared, options, maker, stretches,
        std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(stretches.size()))));
  } catch (const std::system_error&) {
    // Not one thread could be started: the whole file is read in the one
    // pass below.
  }
  if (reading) {
    for (; k < stretches.size(); ++k) {
      Stretch& stretch = reading->Await(k);
      if (stretch.failure) {
        reading->Stop();
        std::rethrow_exception(stretch.failure);
      }
      // A stretch that could not be read to its end is handed on as far as it
      // was read, and ends the reading, as one pass would end at the failure.
      const bool failed = stretch.readError != 0 || stretch.result.status == VcardReadStatus::kUnreadable;
      // Otherwise it stands on its own where it ends after a card (the last
      // runs to the file's end), its run was kept whole and the fallback's
      // notice it gives, if any, is the file's first.
      const bool gaveFallbackNotice = stretch.result.fallbackNoticed && !options.fallbackNoticed;
      const bool standsAlone = !stretch.overBudget && (k + 1 == stretches.size() || stretch.result.endsAfterCard) &&
                               !(gaveFallbackNotice && total.fallbackNoticed);
      if (!failed && !standsAlone) break;
      onMade(stretch.made, total.lines);
      lastStatus = stretch.result.status;
      total.lines += stretch.result.lines;
      total.contacts += stretch.result.contacts;
      total.fallbackNoticed = total.fallbackNoticed || gaveFallbackNotice;
      stretch.made = MadeCards();
      if (failed) {
        readError = stretch.readError;
        total.status = VcardReadStatus::kUnreadable;
        return total;
      }
      reading->HandedOn(k + 1);
    }
    reading.reset();
  }
  // A read that failed in a stretch read ahead ends the reading too, although
  // its bytes would be read again below: the file is not read reliably.
  for (std::size_t j = k; j < stretches.size(); ++j) {
    if (stretches[j].readError != 0) {
      readError = stretches[j].readError;
      total.status = VcardReadStatus::kUnreadable;
      return total;
    }
  }
  if (k < stretches.size()) {
    // The rest of the file from stretch k on, in one pass, a contact at a
    // time; the runs read ahead are let go first.
    const uint64_t restBegin = stretches[k].begin;
    stretches.clear();
    StretchInput input(shared, restBegin, size);
    VcardReadOptions rest = options;
    rest.fallbackNoticed = total.fallbackNoticed;
    MadeCards made;
    const auto handOn = [&] {
      onMade(made, total.lines);
      made.Clear();
    };
    const VcardReadResult result = ReadVcards(
        input, rest,
        [&](const Contact& contact) {
          maker.Make(contact, made);
          handOn();
        },
        [&](ContactNotice&& notice) {
          made.notices.push_back(std::move(notice));
          handOn();
        },
        readError);
    lastStatus = result.status;
    total.lines += result.lines;
    total.contacts += result.contacts;
    total.fallbackNoticed = result.fallbackNoticed;
  }
  total.status = lastStatus == VcardReadStatus::kUnreadable || total.contacts == 0 ? lastStatus : VcardReadStatus::kOk;
  return total;
}

}  // namespace dorano
