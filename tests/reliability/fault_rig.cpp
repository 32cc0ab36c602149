/*
 * Builds the same small world for each run and lets a test look at it afterwards. The terminal
 * plays its script, then answers with keys of its own up to a limit, and gathers the text of the
 * screens for later searches. The sample files have fixed contents, so snapshots from different
 * rigs can be compared byte for byte.
 */
#include "reliability/fault_rig.h"

#include <filesystem>

#include "editing/editing_fixture.h"
#include "shell/shell_fixture.h"
#include "store/store_rig.h"
#include "text/cp852.h"
#include "toolkit/help_file.h"
#include "toolkit/keys.h"

namespace dorano::test {
namespace {

// More keys than any screen needs to be left after its script ran out.
constexpr int kMaxFallbackKeys = 60;

std::string HelpRecords() {
  std::string text;
  for (int line = 1; line <= 25; ++line) text += "Řádek nápovědy " + std::to_string(line) + "\n";
  return EncodeHelpText(text).records;
}

}  // namespace

// Only characters are compared, so a change of colour alone adds nothing. The newline after each
// row keeps a search from matching across two rows.
void FallbackTerminal::Present(const CellGrid& grid) {
  ScriptedTerminal::Present(grid);
  bool same = true;
  for (int row = 1; row <= CellGrid::kRows && same; ++row)
    for (int column = 1; column <= CellGrid::kColumns && same; ++column)
      same = grid.at(column, row).ch == last_.at(column, row).ch;
  if (same) return;
  last_ = grid;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column)
      shown_.push_back(static_cast<char>(grid.at(column, row).ch));
    shown_.push_back('\n');
  }
}

// Once the script is done a key is always ready, so a screen that polls before reading goes on to
// read.
bool FallbackTerminal::KeyWaiting() { return scriptDone() || ScriptedTerminal::KeyWaiting(); }

// Fallback key 1 is Esc, key 2 is 'a', and so on; the 61st throws.
uint8_t FallbackTerminal::ReadRawKey() {
  if (!scriptDone()) return ScriptedTerminal::ReadRawKey();
  if (++fallbackKeys_ > kMaxFallbackKeys) throw RunDidNotEnd("the run still reads keys long after its script ended");
  return fallbackKeys_ % 2 ? key::kEsc : 'a';
}

FaultRig::FaultRig() {
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Blue);
  SaveColour(console);
}

// Caption i starts at byte i * 15 with its length, then up to 14 bytes of CP852 text; the rest
// stays zero. "Škola" is 6 bytes in UTF-8 but 5 here, so byte 0 holds 5. Callers must keep to
// these limits.
std::string CaptionRecord(const std::vector<std::string>& captions) {
  std::string record(45, '\0');
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const std::string text = Cp852FromUtf8(captions[i]);
    record[i * 15] = static_cast<char>(text.size());
    record.replace(i * 15 + 1, text.size(), text);
  }
  return record;
}

void WriteSampleFiles(const TempDir& dir) {
  dir.Write("karty.krt", FileBytes({CardOf({"Dvořák", "Jan"}), CardOf({"Novák", "Petr"}),
                                    CardOf({"Svoboda", "Eva", "Dlouhá 5", "Brno"})}));
  dir.Write("karty.ksp", CaptionRecord({"Firma", "Narozen", "Poznámka"}));
  dir.Write("dorano.his", HistoryBytes({"jiny.krt"}, 1));
  dir.Write("dorano.hlp", HelpRecords());
  dir.Write("stary.txt", "starý výpis\r\n");
}

DirectorySnapshot Snapshot(const TempDir& dir) {
  DirectorySnapshot files;
  for (const std::string& name : dir.Names()) files[name] = dir.Read(name);
  return files;
}

// The iterator's own descriptor is counted too, so only differences between two counts mean
// anything.
int OpenDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace dorano::test
