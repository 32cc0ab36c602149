/*
 * Builds an import's closing line by appending to the count of taken cards, which is written even
 * when 0, a part for each other count that is not 0.
 */
#include "cli/commands/import_summary.h"

#include "text/czech_plural.h"

namespace dorano {

std::string ImportSummary(const ImportTally& tally) {
  const auto n = [](long count) { return std::to_string(count); };
  std::string line = std::string(CzechPlural(tally.taken, "načtena ", "načteny ", "načteno ")) +
                     CzechCount(tally.taken, "karta", "karty", "karet");
  if (tally.merged) line += ", sloučeno " + n(tally.merged);
  // Both reasons share one total: no duplicates and 1 empty card give ", přeskočena 1 (prázdné
  // 1)".
  if (const long skipped = tally.duplicates + tally.empty) {
    line += std::string(CzechPlural(skipped, ", přeskočena ", ", přeskočeny ", ", přeskočeno ")) + n(skipped) + " (";
    if (tally.duplicates) line += "duplicitní " + n(tally.duplicates);
    if (tally.duplicates && tally.empty) line += ", ";
    if (tally.empty) line += "prázdné " + n(tally.empty);
    line += ")";
  }
  if (tally.cutFields) {
    // The verb agrees with the neuter "pole", so its forms for one and for many are alike.
    line += std::string(CzechPlural(tally.cutFields, ", zkráceno ", ", zkrácena ", ", zkráceno ")) +
            CzechCount(tally.cutFields, "pole", "pole", "polí");
  }
  return line;
}

}  // namespace dorano
