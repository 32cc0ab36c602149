// Writing a whole small file so that an interruption at any moment leaves the
// old contents or the new ones: a temporary file beside it, created
// exclusively under a random name and locked, written, given the original's
// owner, group and permission bits, synced, renamed over the original, and
// the directory synced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace dorano {

// The directory part of path with its trailing "/", or "" for a bare name.
std::string DirectoryPartOf(const std::string& path);
// The directory to sync for path: its directory part, or "." for a bare name.
std::string DirectoryToSync(const std::string& path);

// Creates, in the directory of path, a new temporary file for replacing path
// under a random name, trying other names while one is taken; 0 or errno.
// tempPath receives its name, which fits the system's limit of 255 bytes
// whatever the length of path's. The file is locked before it is returned and
// still has its name: another copy's RemoveStaleTemporaries that took it between
// the creation and the lock makes this try another name.
[[nodiscard]] int CreateTemporaryBeside(FileSystem& fs, const std::string& path, std::string& tempPath,
                                        std::unique_ptr<OpenFile>& file);

// Removes the temporary files for replacing path that an interrupted
// replacement left behind (names of the kind CreateTemporaryBeside makes for
// path, nothing else). A replacement under way holds its temporary locked
// from the first step on, and a locked one stays; failures are ignored, since
// a leftover only takes room.
void RemoveStaleTemporaries(FileSystem& fs, const std::string& path);

// What a replacement does with its temporary file between the exclusive
// creation and the rename.
struct ReplacementSteps {
  // Fills the temporary file; 0 or errno.
  std::function<int(OpenFile&)> write;
  // The owner and group the new file takes where the process may give them
  // (root any, a user a group it belongs to); where it may not, the new file
  // keeps the saver's, as any file the saver creates.
  std::optional<FileStatus> owner;
  // The permission bits the new file takes; none keeps the creation's. Set
  // after the owner, whose change clears the set-user and set-group bits.
  std::optional<uint32_t> mode;
  // The file target must still name just before the rename (the same device
  // and inode); where another file or none has taken the name meanwhile, the
  // replacement fails with ESTALE rather than write over what it never saw.
  std::optional<FileStatus> replacing;
  // Receives the new file, still open, once the rename has given it the name
  // and before the directory is synced; without it the new file is closed
  // there, and a failed close counts as a failure (after the rename, as a
  // failed directory sync). Until the rename the open file's lock keeps it from
  // other copies' sweeps of leftovers.
  std::function<void(std::unique_ptr<OpenFile>)> adopt;
  // Whether the directory is synced after the rename. Left out only where a
  // later replacement in the same directory syncs it before anything is
  // reported done: that one sync makes both renames durable.
  bool syncDirectory = true;
};

// The rest of a replacement of target by temp (made and locked at tempPath by
// CreateTemporaryBeside): write, owner, mode, sync, the check of the name,
// rename, close (unless adopted), directory sync (unless steps leave it out),
// in this order. 0 or the errno of the first failed call; on
// a failure before the rename is done the temporary file is closed and removed and target is untouched. A failed sync
// is never retried and never followed by the rename.
[[nodiscard]] int CompleteReplacement(FileSystem& fs, const std::string& target, const std::string& tempPath,
                                      std::unique_ptr<OpenFile> temp, const ReplacementSteps& steps);

// What a replacement does where its directory refuses the temporary file.
enum class WhereNoTemporary {
  // The screens' small files: the old file is rewritten in place, the new
  // bytes over the old ones before the length is set, so that a refused write
  // leaves the old bytes.
  kRewriteInPlace,
  // A command line's writes: the replacement fails with the creation's
  // errno and the old file stays as it was; a write in place could leave it
  // cut on a full disk or under a file-size limit.
  kRefuse,
};

struct ReplaceOptions {
  WhereNoTemporary whereNoTemporary = WhereNoTemporary::kRewriteInPlace;
  // Without it the rename is durable only once the caller syncs the
  // directory (see ReplacementSteps::syncDirectory).
  bool syncDirectory = true;
  // The file whose owner, group and permission bits the new file takes (a
  // backup takes those of the file it keeps); without it those of the file it
  // replaces, and a new file keeps its creation's.
  std::optional<FileStatus> attributesOf;
  // Whether an old file the user may not write is replaced all the same (as
  // a rename needs no write access to the file it replaces); otherwise it is
  // not replaced behind the user's back. It is never rewritten in place.
  bool replacesUnwritableFile = false;
};

// How the command line's modes write every file they did not open only for
// reading (an export, a caption file, a backup): beside it or not at all.
inline constexpr ReplaceOptions kCommandLineReplacement{
    .whereNoTemporary = WhereNoTemporary::kRefuse, .syncDirectory = true, .attributesOf = std::nullopt};

// Replaces the contents of path with contents. 0 or the errno of the first
// failed call; on a failure the old file is untouched and no temporary file
// is left. An existing file that cannot be opened for writing is not
// replaced (its errno is returned). Leftovers of killed replacements of the
// file are removed first. Where the directory refuses the temporary file,
// options tell what happens. A symbolic link is not followed: it is replaced
// by a regular file of its name, and the file it points to stays as it is.
[[nodiscard]] int ReplaceFileAtomically(FileSystem& fs, const std::string& path, std::span<const uint8_t> contents,
                                        const ReplaceOptions& options = {});

// The same for a file the program keeps for itself in the folder (the
// history): an old file the user may not write, left there by another user
// (root, say), is replaced all the same where the folder takes the new file,
// as a rename needs no write access to the file it replaces. Only where the
// folder refuses the new file too does the error of that refusal come back.
[[nodiscard]] int ReplaceOwnFileAtomically(FileSystem& fs, const std::string& path, std::span<const uint8_t> contents);

// Writes the whole contents from offset 0 into file and sets size to their
// length; 0 or errno.
using ContentsWriter = std::function<int(OpenFile& file, uint64_t& size)>;
// The same for contents too long to hold in memory: write streams them into
// the new file (or, in the fallback, over the old one).
[[nodiscard]] int ReplaceFileAtomically(FileSystem& fs, const std::string& path, const ContentsWriter& write,
                                        const ReplaceOptions& options = {});

}  // namespace dorano
