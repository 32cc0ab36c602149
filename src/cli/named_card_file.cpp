/*
 * Opens card files by the names given on the command line and turns a failure into one line on
 * env.err plus kCardFileExitCode. ReadEachCardFile goes through OpenNamedCardFile and carries on
 * past a name that fails, so its result says only whether anything was read. ReadAllCards takes a
 * file that is already open.
 */
#include "cli/named_card_file.h"

#include <cerrno>

#include "cli/error_text.h"
#include "cli/modes.h"
#include "store/card_file_limit.h"
#include "text/visible_text.h"

namespace dorano {

std::string QuotedName(const std::string& utf8Name) { return "„" + VisibleText(utf8Name) + "“"; }

int OpenNamedCardFile(CliEnv& env, const std::string& utf8Name, OpenMode mode, CardFile& file) {
  // A path goes to the system as the shell gave it.
  const int error = OpenWholeCardFile(env.fs, utf8Name, mode, file,
                                      mode == OpenMode::ReadOnly ? std::chrono::milliseconds::zero() : env.lockWait);
  if (error == 0) return 0;
  env.err << "dorano: kartotéka " << QuotedName(utf8Name);
  if (error == ENOENT) {
    env.err << " neexistuje\n";
  } else if (error == EWOULDBLOCK) {
    // Another copy still held the lock when the wait ended.
    env.err << " je otevřená k úpravám v jiné kopii programu; nic se nezměnilo\n";
  } else {
    env.err << " nejde otevřít: " << ErrorText(error) << "\n";
  }
  return kCardFileExitCode;
}

int ReadEachCardFile(CliEnv& env, std::span<const std::string> utf8Names,
                     const std::function<void(const std::string& utf8Name, CardFile& file)>& read) {
  bool anyRead = false;
  for (const std::string& name : utf8Names) {
    // A new CardFile for each name, destroyed before the next name is opened.
    CardFile file;
    if (OpenNamedCardFile(env, name, OpenMode::ReadOnly, file) != 0) continue;
    read(name, file);
    anyRead = true;
  }
  return anyRead ? 0 : kCardFileExitCode;
}

std::vector<Card> ReadAllCards(CardFile& file) {
  // Sized once from Count(), so element i is record i.
  std::vector<Card> cards(static_cast<std::size_t>(file.Count()));
  for (std::size_t i = 0; i < cards.size(); ++i) file.Read(static_cast<int32_t>(i), cards[i]);
  return cards;
}

}  // namespace dorano
