// What can be wrong with a card file made or cut short elsewhere, found by
// reading it whole, and the repair that mends what can be mended without
// losing a card: the piece shorter than a record cut off, length bytes cut
// to their fields, a card's only name made its surname, the records sorted.
// The command line's check and repair modes report the results.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace dorano {

// A count of records with a fault, and the 1-based number of the first.
struct FaultyRecords {
  int64_t count = 0;
  int64_t first = 0;
  void Add(int64_t number) {
    if (count++ == 0) first = number;
  }
};

struct CardFileReport {
  int64_t records = 0;            // whole records
  uint64_t partialTailBytes = 0;  // bytes past the last whole record
  FaultyRecords overlongLengths;  // a length byte above its field's capacity
  FaultyRecords outOfOrder;       // sorts before the record before it
  FaultyRecords controlBytes;     // a byte below 32 in a field's text
  FaultyRecords noSurname;        // a first name but no surname
  FaultyRecords nameless;         // neither a surname nor a first name
  uint64_t links = 1;             // names of the file (hard links)
  // A length byte in the piece past the last whole record (those of its
  // fields that the piece reaches) above its field's capacity.
  bool overlongTail = false;
  // Whole records, and the piece past them, whose every length byte is
  // within its field.
  int64_t cardShapedPieces = 0;
  // Bytes that no text holds: 0-8, 14-26 and 28-31 (all but tab, the line
  // breaks, form feed and escape). A text file has none; every record with
  // its length bytes within their fields has one, the post code's length
  // (0-6).
  uint64_t nonTextBytes = 0;
  uint64_t size = 0;

  bool tooManyCards() const;
  bool clean() const;
};

// Reads the card file name (CP852; looked up as the screens look it up) from
// start to end. 0 or the errno of the failure; kCardFileTooLargeError, before
// anything is read, for a file too large to read.
[[nodiscard]] int CheckCardFile(FileSystem& fs, const std::string& name, CardFileReport& report);

// Whether a file is taken for a card file before anything is written into it.
enum class Recognition {
  kCardFile,
  // Longer than any piece of a card file that could look so, and not one
  // byte that a text never holds: a vCard, a CSV file, notes.
  kText,
  // A length byte above its field (overlongLengths names the first such
  // record; overlongTail the piece at the end) in a file of which other
  // pieces are shaped as records: a damaged card file, which the repair
  // mends first.
  kOverlongLength,
  // Not one record, nor the piece at the end, has its length bytes within
  // their fields: nothing the repair could mend.
  kNoCardShape,
};

// For a repair: not a text, and at least one piece shaped as a record.
Recognition RecogniseForRepair(const CardFileReport& report);
// For cards to be added: that, and every length byte within its field. A
// card file the program wrote, cut short at any byte or not, passes.
Recognition RecogniseForAdding(const CardFileReport& report);

struct RepairResult {
  CardFileReport before;  // what the check found
  bool changed = false;   // false: nothing that a repair mends
  // Anything but kCardFile: the file is no card file to repair, and nothing
  // was written.
  Recognition recognition = Recognition::kCardFile;
};

// Mends the card file name while holding it open for changes (so never while
// another copy of the program has it): where its check finds a piece shorter
// than a record, length bytes over their fields, cards with a first name but
// no surname or records out of order, its bytes are first saved as name +
// ".bak", then the file becomes its whole records in a stable collation
// order, their length bytes cut to the fields, a first name without a surname
// moved to the surname, and every other byte kept, through one atomic commit.
// Control bytes, cards with no name at all and more than 10,000 cards are
// reported, not changed; a file that is no card file at all
// (RecogniseForRepair) is left alone. 0 or the errno of the failure;
// openError tells a file that could not be opened for changes (its lock
// waited for up to lockWait, or too large to read, kCardFileTooLargeError)
// from a failed write.
[[nodiscard]] int RepairCardFile(FileSystem& fs, const std::string& name, RepairResult& result, bool& openError,
                                 std::chrono::milliseconds lockWait = std::chrono::milliseconds::zero());

}  // namespace dorano
