// Reading a large vCard file on several threads. The file is cut into
// stretches that each begin with a card's BEGIN:VCARD line; each stretch is
// read and its contacts made into cards on its own, and the runs are handed
// on in the file's order with their line numbers as in the whole file. Where
// a stretch would not read on its own as it reads within the file (it ends
// inside a card, or gives the fallback character set's notice again), or its
// run would hold too much (tiny cards, nothing but notices), the rest of the
// file from that stretch on is read in one pass instead, so that the result
// is always that of one reading from the start.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "exchange/contact/made_cards.h"
#include "exchange/vcard/vcard_reader.h"
#include "platform/file_system.h"

namespace dorano {

// Where the stretches of file (size bytes) begin: 0, then for each further
// multiple of stretchBytes the first card after it (a line "BEGIN:VCARD" that
// follows an LF), each at most once. 0 or the errno of a failed read.
int VcardStretchStarts(OpenFile& file, uint64_t size, uint64_t stretchBytes, std::vector<uint64_t>& starts);

// Reads the vCards of file, size bytes long, in the stretches that begin at
// starts (as VcardStretchStarts gives them), on up to threads threads, their
// contacts made into cards by maker (copied for each thread). onMade
// receives the runs, one after another on the calling thread, with what to
// add to their line numbers. readError receives the errno of a failed read.
VcardReadResult ReadVcardStretches(OpenFile& file, uint64_t size, const std::vector<uint64_t>& starts,
                                   const VcardReadOptions& options, const CardMaker& maker, unsigned threads,
                                   const std::function<void(const MadeCards&, long lineBase)>& onMade, int& readError);

}  // namespace dorano
