// The operations that change the open card file: the sorted insertion, the
// deletion of one record and the emptying of the file. They stage their
// changes in the card file; FlushCardFile commits them.
#pragma once

#include <cstdint>

#include "store/app.h"

namespace dorano {

// Inserts currentCard after every stored card whose key sorts before or equal
// to its own and before every card whose key sorts after it, and sets
// currentRecord to its 1-based number. The file must be open for changes.
// The scan goes through the file from its start; where it reaches the end of
// a file that ends in a part shorter than a record, the program ends with the
// run-time error and nothing is written.
void InsertCardSorted(App& app);

// Removes record index (0-based, 0 <= index < count); a file of fewer than two
// cards becomes empty whatever index is. currentRecord is left for the caller
// to correct. On a file of two or more cards that ends in a part shorter than
// a record the moves would read that part: the program ends with the run-time
// error and nothing is written.
void DeleteCardAt(App& app, int32_t index);

// Makes the open card file empty (the captions dialog's "delete all cards").
void EmptyCardFile(App& app);

}  // namespace dorano
