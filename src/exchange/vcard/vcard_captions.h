// The captions of a card file that an import of vCards creates, settled
// before any card is made: the cards are converted for them, and on several
// threads at once for a large source.
#pragma once

#include "exchange/contact/new_file_captions.h"
#include "exchange/io/byte_source.h"
#include "exchange/vcard/vcard_reader.h"

namespace dorano {

// Reads the own free fields' captions of source's contacts into captions, up
// to the contact that names the last free field still unnamed (the first,
// for the program's own export) or to the end, and rewinds source. Notices
// are left to the reading of the cards. 0 or the errno of a failed read.
int ReadVcardCaptions(ByteSource& source, const VcardReadOptions& options, NewFileCaptions& captions);

}  // namespace dorano
