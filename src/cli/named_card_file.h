// A card file as a mode's command line names it (UTF-8): opened through the
// store, with the one-line message and the exit code when it cannot be, and
// its cards read out in file order.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/mode.h"
#include "store/card_file.h"

namespace dorano {

// 0, or the exit code (kCardFileExitCode) after its message on env.err, also
// for a file too large to read as a card file (OpenWholeCardFile). A
// name the code page of the store cannot spell is a file that does not exist.
// Opening for changes waits up to env.lockWait for another copy's lock.
int OpenNamedCardFile(CliEnv& env, const std::string& utf8Name, OpenMode mode, CardFile& file);

// Opens each card file named for reading, in turn, and hands it to read; one
// that cannot be opened is reported on env.err as OpenNamedCardFile reports
// it and left out. 0 when at least one was read, otherwise kCardFileExitCode.
int ReadEachCardFile(CliEnv& env, std::span<const std::string> utf8Names,
                     const std::function<void(const std::string& utf8Name, CardFile& file)>& read);

// Every whole record, in file order.
std::vector<Card> ReadAllCards(CardFile& file);

// „adresy.krt“, its control characters visible (for a message).
std::string QuotedName(const std::string& utf8Name);

}  // namespace dorano
