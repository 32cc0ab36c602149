/*
 * Turns error numbers into short Czech phrases that callers put in brackets after their own
 * message. System errno values and the card file's own codes go through one switch, so both kinds
 * can travel in the same int. For a FatalError, the failed operation decides the opening words,
 * and the same switch supplies the reason.
 */
#include "cli/error_text.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/fatal_error.h"
#include "store/card_file_limit.h"

namespace dorano {

std::string ErrorText(int error) {
  switch (error) {
    case ENOENT: return "soubor neexistuje";
    case EACCES:
    case EPERM: return "chybí oprávnění";
    case EISDIR: return "je to složka";
    // Only regular files are opened; a device, a pipe or a socket gives this.
    case ENXIO: return "není to obyčejný soubor";
    case ENOTDIR: return "část cesty není složka";
    case ENOSPC: return "disk je plný";
    case EDQUOT: return "kvóta disku je vyčerpána";
    case EFBIG: return "soubor by byl příliš velký";
    case EROFS: return "disk je jen pro čtení";
    case EWOULDBLOCK: return "soubor má otevřený jiná kopie programu";
    case ELOOP: return "příliš mnoho symbolických odkazů";
    case ENAMETOOLONG: return "jméno je příliš dlouhé";
    case ESTALE: return "soubor mezitím nahradil jiný program";
    case EIO: return "chyba vstupu či výstupu";
    case EEXIST: return "soubor už existuje";
    case EBUSY:
    case ETXTBSY: return "soubor je právě používán";
    case EMFILE:
    case ENFILE: return "příliš mnoho otevřených souborů";
    case ENOMEM: return "nedostatek paměti";
    case EMLINK: return "příliš mnoho odkazů";
    case EXDEV: return "soubor leží na jiném disku";
    // This code and the next share the switch with errno values, so each must differ from the
    // other labels or the build fails.
    case kShortReadError: return "neúplný záznam na konci souboru";
    case kCardFileTooLargeError:
      static_assert(kMaxReadRecords == 200000, "the text names the limit");
      return "soubor je na kartotéku příliš velký: víc než 200 000 záznamů";
    // strerror may reuse its buffer on a later call; the returned string holds a copy.
    default: return std::strerror(error);
  }
}

std::string CardFileFailureText(const FatalError& error) {
  const std::string_view operation = error.operation();
  // An operation other than reading or writing is shown by its own name after the colon.
  std::string what = operation == kReadOperation    ? "kartotéku nelze přečíst"
                     : operation == kWriteOperation ? "kartotéku nelze zapsat"
                                                    : "kartotéku nelze použít: " + error.operation();
  return what + " (" + ErrorText(error.errorNumber()) + ")";
}

}  // namespace dorano
