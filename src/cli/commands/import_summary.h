// The one line an import ends with: how many cards it took, how many it
// skipped and why, and how many fields it cut, in Czech with the number's
// grammatical forms.
#pragma once

#include <string>

namespace dorano {

struct ImportTally {
  long taken = 0;
  long duplicates = 0;
  long empty = 0;  // without a name, an organisation or an e-mail
  long cutFields = 0;
  long merged = 0;  // merged into a card of the file or one taken before
};

// "načteno 212 karet, sloučeno 12, přeskočeno 5 (duplicitní 2, prázdné 3),
// zkrácena 2 pole" without the program's prefix. The parts after the first appear only where
// their count is not 0.
std::string ImportSummary(const ImportTally& tally);

}  // namespace dorano
