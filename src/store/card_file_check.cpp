#include "store/card_file_check.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/atomic_replace.h"
#include "platform/file_names.h"
#include "store/card.h"
#include "store/card_fields.h"
#include "store/card_file.h"
#include "store/card_file_limit.h"
#include "store/czech_compare.h"

namespace dorano {
namespace {

// Records read per call while the file is gone through.
constexpr std::size_t kChunkRecords = 1024;

constexpr FieldPlace kFirstName = FieldPlaceOf<&Card::firstName>();
constexpr FieldPlace kSurname = FieldPlaceOf<&Card::surname>();
static_assert(kFirstName.capacity == kSurname.capacity, "a first name moved to the surname fits it");

struct RecordFaults {
  bool overlong = false;
  bool control = false;
  bool noSurname = false;
  bool nameless = false;
};

// Of a record, or of the first bytes of one where the file ends sooner: the
// fields whose length byte the bytes reach.
RecordFaults FaultsOf(std::span<const uint8_t> bytes) {
  RecordFaults faults;
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    if (offset >= bytes.size()) break;
    const std::size_t length = std::min({std::size_t{bytes[offset]}, field.capacity, bytes.size() - offset - 1});
    faults.overlong = faults.overlong || bytes[offset] > field.capacity;
    const auto text = bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    faults.control = faults.control || std::any_of(text, text + static_cast<std::ptrdiff_t>(length),
                                                   [](uint8_t byte) { return byte < 32; });
    offset += 1 + field.capacity;
  }
  // The names of a whole record: a piece at the end is no card.
  if (bytes.size() != kCardSize) return faults;
  const auto named = [bytes](FieldPlace place) { return bytes[place.offset] != 0; };
  faults.noSurname = named(kFirstName) && !named(kSurname);
  faults.nameless = !named(kFirstName) && !named(kSurname);
  return faults;
}

bool NoTextHolds(uint8_t byte) { return byte <= 8 || (byte >= 14 && byte <= 26) || (byte >= 28 && byte <= 31); }

uint64_t NonTextBytesOf(std::span<const uint8_t> bytes) {
  return static_cast<uint64_t>(std::ranges::count_if(bytes, NoTextHolds));
}

// A card's only name is its surname, as an import makes it: the two fields'
// bytes change places, the empty surname's among them.
CardBytes WithFirstNameAsSurname(CardBytes bytes) {
  if (FieldText(bytes, kSurname).empty())
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(kFirstName.offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(kFirstName.offset + 1 + kFirstName.capacity),
                     bytes.begin() + static_cast<std::ptrdiff_t>(kSurname.offset));
  return bytes;
}

// The length bytes above their fields' capacities cut to them; every other
// byte stays.
CardBytes WithLengthsCut(CardBytes bytes) {
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    bytes[offset] = static_cast<uint8_t>(std::min<std::size_t>(bytes[offset], field.capacity));
    offset += 1 + field.capacity;
  }
  return bytes;
}

// Goes through the file's whole records in order; keep, where given,
// receives each of them.
int ReadRecords(FileSystem& fs, const std::string& name, CardFileReport& report, std::vector<CardBytes>* keep) {
  report = {};
  std::unique_ptr<OpenFile> file;
  if (const int error = fs.Open(name, OpenMode::ReadOnly, file)) return error;
  FileStatus status;
  uint64_t size = 0;
  int error = file->Status(status);
  if (!error) error = file->Size(size);
  if (!error && IsTooLargeToRead(size)) error = kCardFileTooLargeError;
  report.links = status.links;
  std::vector<uint8_t> chunk(kChunkRecords * kCardSize);
  std::string previousKey;
  uint64_t offset = 0;
  while (!error && offset + kCardSize <= size) {
    std::size_t got = 0;
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(chunk.size(), size - offset));
    if ((error = file->ReadAt(offset, std::span<uint8_t>(chunk.data(), want), got))) break;
    // The file shrank while it was read: what is left is what it holds.
    if (got < kCardSize) break;
    for (std::size_t at = 0; at + kCardSize <= got; at += kCardSize) {
      CardBytes bytes;
      std::copy_n(chunk.begin() + static_cast<std::ptrdiff_t>(at), kCardSize, bytes.begin());
      const int64_t number = ++report.records;
      const RecordFaults faults = FaultsOf(bytes);
      if (faults.overlong) report.overlongLengths.Add(number);
      if (!faults.overlong) ++report.cardShapedPieces;
      if (faults.control) report.controlBytes.Add(number);
      report.nonTextBytes += NonTextBytesOf(bytes);
      if (faults.noSurname) report.noSurname.Add(number);
      if (faults.nameless) report.nameless.Add(number);
      std::string key = CardKey(DecodeCard(bytes));
      if (number > 1 && !CzechCompare(previousKey, key)) report.outOfOrder.Add(number);
      previousKey = std::move(key);
      if (keep) keep->push_back(bytes);
    }
    offset += got - got % kCardSize;
  }
  if (!error && offset < size) {
    std::size_t got = 0;
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kCardSize, size - offset));
    error = file->ReadAt(offset, std::span<uint8_t>(chunk.data(), want), got);
    const std::span<const uint8_t> tail(chunk.data(), got);
    const RecordFaults faults = FaultsOf(tail);
    report.overlongTail = faults.overlong;
    if (!faults.overlong) ++report.cardShapedPieces;
    report.nonTextBytes += NonTextBytesOf(tail);
  }
  if (!error) report.partialTailBytes = size - offset;
  report.size = size;
  const int closeError = file->Close();
  return error ? error : closeError;
}

bool NeedsRepair(const CardFileReport& report) {
  return report.partialTailBytes > 0 || report.overlongLengths.count > 0 || report.outOfOrder.count > 0 ||
         report.noSurname.count > 0;
}

}  // namespace

bool CardFileReport::tooManyCards() const { return records > kMaxCards; }

bool CardFileReport::clean() const {
  return !NeedsRepair(*this) && controlBytes.count == 0 && nameless.count == 0 && !tooManyCards() && links <= 1;
}

int CheckCardFile(FileSystem& fs, const std::string& name, CardFileReport& report) {
  return ReadRecords(fs, ResolveFileName(fs, name), report, nullptr);
}

namespace {

// The longest piece of a card file that holds no byte a text never holds:
// the first name's length byte, when it is a text's (9, 10, 12, 13 or 27),
// and that many letters; a longer piece reaches the zeros after them or the
// length byte of the next field. Whatever is longer and holds only text is
// a text.
constexpr uint64_t kLongestTextLikePiece = 1 + 27;

bool IsText(const CardFileReport& report) { return report.size > kLongestTextLikePiece && report.nonTextBytes == 0; }

}  // namespace

Recognition RecogniseForRepair(const CardFileReport& report) {
  if (IsText(report)) return Recognition::kText;
  if (report.size > 0 && report.cardShapedPieces == 0) return Recognition::kNoCardShape;
  return Recognition::kCardFile;
}

Recognition RecogniseForAdding(const CardFileReport& report) {
  const Recognition forRepair = RecogniseForRepair(report);
  if (forRepair != Recognition::kCardFile) return forRepair;
  if (report.overlongLengths.count > 0 || report.overlongTail) return Recognition::kOverlongLength;
  return Recognition::kCardFile;
}

int RepairCardFile(FileSystem& fs, const std::string& name, RepairResult& result, bool& openError,
                   std::chrono::milliseconds lockWait) {
  result = {};
  openError = true;
  // Held open for changes from the check to the commit, so that no other
  // copy of the program changes the file in between.
  CardFile file;
  if (const int error = OpenWholeCardFile(fs, name, OpenMode::ReadWrite, file, lockWait)) return error;
  openError = false;
  std::vector<CardBytes> records;
  int error = ReadRecords(fs, file.name(), result.before, &records);
  if (!error) result.recognition = RecogniseForRepair(result.before);
  if (!error && result.recognition == Recognition::kCardFile && NeedsRepair(result.before)) {
    std::vector<uint8_t> original;
    std::unique_ptr<OpenFile> reader;
    // The backup holds the same contacts: it takes the card file's owner,
    // group and permission bits, as a commit gives them to its new file.
    ReplaceOptions backup = kCommandLineReplacement;
    error = fs.Open(file.name(), OpenMode::ReadOnly, reader);
    if (!error) {
      uint64_t size = 0;
      std::size_t got = 0;
      error = reader->Status(backup.attributesOf.emplace());
      if (!error) error = reader->Size(size);
      original.resize(static_cast<std::size_t>(size));
      if (!error) error = reader->ReadAt(0, original, got);
      if (!error && got != original.size()) error = EIO;
      reader->Close();
    }
    // The old bytes are safe before anything of the file changes.
    if (!error) error = ReplaceFileAtomically(fs, file.name() + ".bak", original, backup);
    if (!error) {
      std::vector<std::pair<std::string, CardBytes>> keyed;
      keyed.reserve(records.size());
      for (const CardBytes& bytes : records) {
        const CardBytes mended = WithFirstNameAsSurname(WithLengthsCut(bytes));
        keyed.emplace_back(CardKey(DecodeCard(mended)), mended);
      }
      // Equal keys keep their order, as the sorted insertion keeps it.
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return CzechCompare(a.first, b.first) && !CzechCompare(b.first, a.first);
      });
      records.clear();
      for (auto& [key, bytes] : keyed) records.push_back(bytes);
      file.StageRecords(records);
      error = file.Commit();
      result.changed = error == 0;
    }
  }
  const int closeError = file.Close();
  return error ? error : closeError;
}

}  // namespace dorano
