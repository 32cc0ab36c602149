// The one way a command makes a new card file: the card file and its caption
// file are written whole as temporary files beside their names, then the
// caption file takes its name, the card file last, and the directory is
// synced. An interruption at any moment leaves no card file, or the whole
// new one with its captions; a name that another copy took meanwhile is
// never written over.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

// Makes the card file name (as the system names it, where no file of that
// name exists) holding cards in their sorted order (equal keys in the given
// order), with captions in its caption file. 0; EEXIST where a file of that
// name appeared meanwhile, or another copy is making the same file: nothing
// was written; or the errno of the first failed call, and neither name shows
// anything of this call (an older caption file keeps its captions). A failed
// directory sync after both renames leaves the new files in place.
[[nodiscard]] int CreateCardFile(FileSystem& fs, const std::string& name, const std::vector<Card>& cards,
                                 const CustomLabels& captions);

}  // namespace dorano
