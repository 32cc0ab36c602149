#include "cli/commands/import_summary.h"

namespace dorano {

std::string_view CzechNumberForm(long count, std::string_view one, std::string_view few, std::string_view many) {
  if (count == 1) return one;
  if (count >= 2 && count <= 4) return few;
  return many;
}

std::string ImportSummary(const ImportTally& tally) {
  const auto n = [](long count) { return std::to_string(count); };
  std::string line = std::string(CzechNumberForm(tally.taken, "načtena ", "načteny ", "načteno ")) + n(tally.taken) +
                     std::string(CzechNumberForm(tally.taken, " karta", " karty", " karet"));
  if (const long skipped = tally.duplicates + tally.empty) {
    line +=
        std::string(CzechNumberForm(skipped, ", přeskočena ", ", přeskočeny ", ", přeskočeno ")) + n(skipped) + " (";
    if (tally.duplicates) line += "duplicitní " + n(tally.duplicates);
    if (tally.duplicates && tally.empty) line += ", ";
    if (tally.empty) line += "prázdné " + n(tally.empty);
    line += ")";
  }
  if (tally.cutFields) {
    line += std::string(CzechNumberForm(tally.cutFields, ", zkráceno ", ", zkrácena ", ", zkráceno ")) +
            n(tally.cutFields) + std::string(CzechNumberForm(tally.cutFields, " pole", " pole", " polí"));
  }
  return line;
}

}  // namespace dorano
