// The reader of abook's own address book: a "# abook addressbook file" line,
// a [format] section naming the program, then one numbered section of
// key=value lines per person. Each section is handed over as a Contact when
// the next one begins; what it cannot read becomes a notice with its line
// number, and only a file without a single section is refused as a whole.
#pragma once

#include <functional>
#include <string>

#include "exchange/contact/contact.h"
#include "exchange/io/byte_source.h"

namespace dorano {

enum class AbookReadStatus {
  kOk,
  kUnreadable,  // a read error, e.g. a directory
  kNotAbook,    // no section of a person anywhere
};

struct AbookReadResult {
  AbookReadStatus status = AbookReadStatus::kOk;
  int error = 0;  // the errno of kUnreadable
  long contacts = 0;
};

// Reads every person of source. charset names the character set of lines that
// are not UTF-8; empty means ISO-8859-2 (abook writes in its locale's
// character set, and that was the Czech one of Unix before UTF-8), with a
// notice that says so. onContact receives each person's Contact with its
// notices; onNotice what concerns no person (lines before the first section).
AbookReadResult ReadAbook(ByteSource& source, const std::string& charset,
                          const std::function<void(const Contact&)>& onContact,
                          const std::function<void(ContactNotice&&)>& onNotice);

// The Czech message for a source refused as a whole (status other than kOk).
std::string AbookReadErrorText(AbookReadStatus status);

// Whether source starts as abook writes its book: the line "# abook
// addressbook file", or a [format] section with program=abook, before any
// other section. Reads only the first lines and rewinds; 0 or errno.
int IsAbookBook(ByteSource& source, bool& found);

}  // namespace dorano
