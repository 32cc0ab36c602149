// The captions of a card file that an import of vCards creates, settled
// before any card is made: the cards are converted for them, and on several
// threads at once for a large source. Only the program's own free-field lines
// are taken apart, so that looking through a whole source that has none (a
// phone's export) costs little beside reading it.
#pragma once

#include "exchange/contact/new_file_captions.h"
#include "exchange/io/byte_source.h"

namespace dorano {

// Reads the captions of source's own free fields (X-DORANO-FIELDn;X-CAPTION=)
// into captions, each with the line of the card it is in, up to the line that
// names the last free field still unnamed (on the first card, for the
// program's own export) or to the end, and rewinds source. 0 or the errno of a
// failed read.
int ReadVcardCaptions(ByteSource& source, NewFileCaptions& captions);

}  // namespace dorano
