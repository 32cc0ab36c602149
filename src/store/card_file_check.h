// What can be wrong with a card file made or cut short elsewhere, found by
// reading it whole, and the repair that mends what can be mended without
// losing a card: the piece shorter than a record cut off, length bytes cut
// to their fields, a card's only name made its surname, the records sorted.
// The command line's check and repair modes report the results.
#pragma once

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

  bool tooManyCards() const;
  bool clean() const;
};

// Reads the card file name (CP852; looked up as the screens look it up) from
// start to end. 0 or the errno of the failure; kCardFileTooLargeError, before
// anything is read, for a file too large to read.
[[nodiscard]] int CheckCardFile(FileSystem& fs, const std::string& name, CardFileReport& report);

struct RepairResult {
  CardFileReport before;  // what the check found
  bool changed = false;   // false: nothing that a repair mends
};

// Mends the card file name while holding it open for changes (so never while
// another copy of the program has it): where its check finds a piece shorter
// than a record, length bytes over their fields, cards with a first name but
// no surname or records out of order, its bytes are first saved as name +
// ".bak", then the file becomes its whole records in a stable collation
// order, their length bytes cut to the fields, a first name without a surname
// moved to the surname, and every other byte kept, through one atomic commit.
// Control bytes, cards with no name at all and more than 10,000 cards are
// reported, not changed. 0 or the errno of the
// failure; openError tells a file that could not be opened for changes (or was
// too large to read, kCardFileTooLargeError) from a failed write.
[[nodiscard]] int RepairCardFile(FileSystem& fs, const std::string& name, RepairResult& result, bool& openError);

}  // namespace dorano
