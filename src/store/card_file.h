// The open card file: a headerless file of 378-byte records in collation
// order. Changes are staged and reach the disk only in Commit, as one atomic
// replacement of the whole file; a file open for writing holds an advisory
// lock that each commit carries over to the new file.
#pragma once

#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/file_system.h"
#include "store/card.h"
#include "store/staged_records.h"

namespace dorano {

// The most records a card file is counted as holding: far past any card file
// (812 GB), and low enough that a count plus anything added to it (a partial
// record, a page of the list) still fits. A larger file opens for reading
// only, its count clamped.
inline constexpr int32_t kMaxCountedRecords = INT32_MAX / 2;

// A record read that found the file shorter than the record: another program
// shrank the file while it was open. Where nobody expects it, it ends the
// program as any short read does; the card list reloads instead.
class CardFileShrank : public FatalError {
 public:
  using FatalError::FatalError;
};

class CardFile {
 public:
  // Opens the card file at path name (as the system names it; where no such
  // file exists, the one name in its directory that matches it ignoring
  // letter case). ReadOnly
  // opens an existing file; ReadWrite opens an existing file for changes;
  // CreateExclusive makes a new empty file and opens it for changes, and
  // where a file of that name exists by then, opens that one for changes as
  // it is: no way of opening empties a file (Create is refused, EINVAL).
  // 0 or the errno of the failure. A file open for changes is locked until
  // it is closed. Opening for changes also fails when another copy of the
  // program holds the file (EWOULDBLOCK, after trying again for up to
  // lockWait) or
  // when the file's directory does not let the program create the temporary
  // file that each commit needs (its errno, e.g. EACCES), when the name is a
  // symbolic link made by someone other than the user or root (EACCES), when
  // the file has no write bit for anyone (EACCES, for root too), when it is
  // another user's in a sticky folder not the user's (EACCES, not for root:
  // no rename may take its name), or when it holds more
  // than kMaxCountedRecords records (EFBIG): such a file can only be offered
  // for reading. Once the lock is held, temporary files that an interrupted
  // commit left beside the file are removed. A file already open is closed
  // first.
  int Open(FileSystem& fs, const std::string& name, OpenMode mode,
           std::chrono::milliseconds lockWait = std::chrono::milliseconds::zero());
  bool isOpen() const { return file_ != nullptr; }
  // The name the file was found under; every later use of the file takes it.
  const std::string& name() const { return name_; }

  // The number of whole records, staged changes included (0 when no file is
  // open), at most kMaxCountedRecords. A failure ends the program
  // (FatalError).
  int32_t Count();
  // Whether the file ends in a part shorter than a record. No record number
  // reaches it; staged changes keep it after the whole records.
  bool HasPartialTail();
  // Reads record index (0-based) of the contents with the staged changes. A
  // failed read ends the program (FatalError); a record the file on disk no
  // longer reaches throws CardFileShrank, and the staged changes, which
  // counted on it, are dropped.
  void Read(int32_t index, Card& card);
  // The same record as its raw bytes, for a pass that looks into every
  // record and needs few of them as cards.
  void ReadRaw(int32_t index, CardBytes& bytes);
  // The file on disk as it is now (which file, its size, its last write):
  // what a screen compares with the status it took when it read the cards
  // it shows. A failure ends the program (FatalError).
  FileStatus DiskStatus();

  // Staged changes; the first one starts from the file as it is on disk. On
  // a file not open for changes they end the program (FatalError).
  void StageInsert(int32_t index, const Card& card);
  // A first change that removes a record the file on disk no longer reaches
  // throws CardFileShrank: the record was shown before the file was cut.
  void StageRemove(int32_t index);
  // Stages many insertions at once, as StagedRecords::InsertAll places them.
  // The cards are not copied: they must stay as they are until the staged
  // changes are committed or dropped (a batch of thousands is never held
  // twice).
  void StageInsertAll(const std::vector<StagedRecords::Placement>& placements);
  void StageEmpty();
  // The file becomes records, in this order, and nothing after them (a part
  // shorter than a record that ended it is dropped).
  void StageRecords(const std::vector<CardBytes>& records);
  bool hasStagedChanges() const { return staged_; }

  // Writes the staged contents (and after them the part shorter than a
  // record that ended the file) to a temporary file beside the file, gives it
  // the file's owner and group (where the process may) and permission bits,
  // syncs it, renames it over the file (the file a symbolic link points to;
  // the link stays; another hard link keeps the old contents) and syncs the
  // directory. 0 or the errno of the first failed call; ESTALE where the name
  // no longer points at the locked file (deleted, or another file renamed
  // over it) or where another program wrote the file since the first staged
  // change, which is then left as it is. The staged changes are dropped either
  // way: after a failure the file is as the disk holds it (the old contents,
  // or the new ones where only the directory sync failed) and stays open.
  [[nodiscard]] int Commit();
  // Whether the last Commit's new file took the name: after a success, and
  // after a failure of the directory sync alone, when the file already holds
  // the changes.
  bool lastCommitRenamed() const { return lastCommitRenamed_; }

  // Closes the file and drops staged changes; 0 or errno.
  int Close();

 private:
  // Forgets the staged changes and the records read ahead.
  void DropStaged();
  int OpenForChanges(OpenMode mode, std::chrono::milliseconds lockWait);
  void BeginChange();
  int32_t DiskCount();
  uint64_t DiskSize();
  void ReadDiskRecord(int32_t index, CardBytes& bytes);
  int WriteStaged(OpenFile& out);
  [[noreturn]] void Fail(int error, const char* operation) const;

  // Records that follow the last one read from the disk, read with it: a
  // pass record after record costs one read per window, while a read that
  // does not continue a pass always goes to the disk.
  struct ReadAhead {
    std::vector<uint8_t> bytes;
    int32_t first = 0;
    int32_t count = 0;
    int32_t lastRead = -2;
  };

  FileSystem* fs_ = nullptr;
  std::unique_ptr<OpenFile> file_;
  bool writable_ = false;
  std::string name_;
  // Where the commit's rename goes: name_, or the file it links to.
  std::string commitTarget_;
  bool staged_ = false;
  bool lastCommitRenamed_ = false;
  StagedRecords records_;
  // The bytes past the last whole record when the change began.
  struct KeptTail {
    uint64_t offset = 0;
    uint64_t size = 0;
  };
  KeptTail keptTail_;
  // The file on disk when the first staged change began.
  FileStatus changeBegan_;
  ReadAhead readAhead_;
};

}  // namespace dorano
