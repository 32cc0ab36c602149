// The vCard reader: versions 2.1 (as phones and mail programs write it), 3.0
// and 4.0, read from a byte stream one card at a time, each card handed over
// as a Contact as soon as its END:VCARD is read. What it cannot read becomes a
// notice with its line number; only a source that holds no card at all is
// refused as a whole.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "exchange/contact/contact.h"
#include "exchange/io/byte_source.h"
#include "exchange/vcard/vcard_property.h"

namespace dorano {

struct VcardReadOptions {
  // The character set of values that state none and are not UTF-8; empty
  // means WINDOWS-1250, with a notice that says so.
  std::string charset;
  // Whether that notice was given already, by the reading of an earlier part
  // of the same source.
  bool fallbackNoticed = false;
};

enum class VcardReadStatus {
  kOk,
  kEmpty,            // not a byte
  kUnreadable,       // a read error, e.g. a directory
  kUtf16,            // a UTF-16 byte order mark
  kNotVcard,         // no BEGIN:VCARD anywhere
  kNothingReadable,  // cards begun but none could be read
};

struct VcardReadResult {
  VcardReadStatus status = VcardReadStatus::kOk;
  long contacts = 0;  // handed to the contact callback
  long lines = 0;     // the physical lines read
  // Whether the notice of the fallback character set was given (or had been).
  bool fallbackNoticed = false;
  // Whether the last line that was not blank was an END:VCARD that ended a
  // card: the bytes that follow can then be read on their own, as a source
  // of their own, with the same result.
  bool endsAfterCard = false;
};

// Reads every card of in. onContact receives each card's Contact with its
// notices; onNotice what concerns no card (lines outside the cards, a card
// dropped whole).
VcardReadResult ReadVcards(std::istream& in, const VcardReadOptions& options,
                           const std::function<void(const Contact&)>& onContact,
                           const std::function<void(ContactNotice&&)>& onNotice);

// The same of a source that the program reads through its file interface;
// readError receives the errno of a read that failed (the reading then ends
// as at the source's end, with the status kUnreadable).
VcardReadResult ReadVcards(ByteSource& source, const VcardReadOptions& options,
                           const std::function<void(const Contact&)>& onContact,
                           const std::function<void(ContactNotice&&)>& onNotice, int& readError);

// Of a property X-DORANO-FIELD1 to X-DORANO-FIELD3, which the program's own
// export writes: the free field (0 to 2) and the caption its X-CAPTION names,
// if it names one (in UTF-8). Nothing for any other property.
struct OwnFreeField {
  std::size_t slot = 0;
  std::optional<std::string> caption;
};
std::optional<OwnFreeField> OwnFreeFieldOf(const VcardProperty& property);

// The Czech message for a source refused as a whole (status other than kOk).
std::string VcardReadErrorText(VcardReadStatus status);

}  // namespace dorano
