/*
 * Turns the counts of a card file report into Czech text for the terminal. A report can be listed
 * finding by finding, or reduced to the one reason that keeps the file from being used as a card
 * file. Empty results mean there is nothing to object to, and callers test for that.
 */
#include "cli/card_file_findings.h"

#include "cli/error_text.h"
#include "store/card.h"
#include "text/czech_plural.h"
#include "text/visible_text.h"

namespace dorano {
namespace {

// With a count of 3 and a first card of 17 this gives "3 (první je karta č. 17)".
std::string Records(const FaultyRecords& faulty) {
  return std::to_string(faulty.count) + " (první je karta č. " + std::to_string(faulty.first) + ")";
}

}  // namespace

// The findings are independent of each other, so one file can yield several lines, in the fixed
// order of the tests below.
std::vector<std::string> CardFileFindings(const std::string& name, const CardFileReport& report) {
  std::vector<std::string> lines;
  const std::string prefix = VisibleText(name) + ": ";
  if (report.partialTailBytes > 0)
    lines.push_back(prefix + "neúplný záznam na konci souboru (" + std::to_string(report.partialTailBytes) +
                    " B za poslední celou kartou)");
  if (report.overlongLengths.count > 0)
    lines.push_back(prefix + "karty s délkou pole větší než pole: " + Records(report.overlongLengths));
  if (report.outOfOrder.count > 0)
    lines.push_back(prefix + "karty mimo abecední pořadí: " + Records(report.outOfOrder));
  if (report.controlBytes.count > 0)
    lines.push_back(prefix + "karty s řídicími znaky v textu: " + Records(report.controlBytes));
  if (report.noSurname.count > 0) lines.push_back(prefix + "karty bez příjmení: " + Records(report.noSurname));
  if (report.nameless.count > 0) lines.push_back(prefix + "karty bez příjmení i jména: " + Records(report.nameless));
  if (report.tooManyCards())
    lines.push_back(prefix + "více karet, než kartotéka smí mít (" + std::to_string(report.records) + " z " +
                    std::to_string(kMaxCards) + ")");
  // Several hard links are reported because saving replaces just the name given: the other names
  // go on leading to the old content.
  if (report.links > 1)
    lines.push_back(prefix + "soubor má " + CzechCount(report.links, "pevný odkaz", "pevné odkazy", "pevných odkazů") +
                    "; uložení nahradí jen toto jméno, ostatní zůstanou se starým obsahem");
  return lines;
}

std::string NoCardFileText(Recognition recognition, const CardFileReport& report) {
  switch (recognition) {
    // Leaves the switch for the empty text at the end, which WhyNoCardFileToAddTo passes on as
    // permission to add.
    case Recognition::kCardFile: break;
    case Recognition::kText: return "soubor není kartotéka, je to text";
    case Recognition::kOverlongLength: {
      // Where no whole card was counted with an overlong length, the incomplete record at the end
      // is named as the place instead.
      const std::string where = report.overlongLengths.count > 0
                                    ? "karta č. " + std::to_string(report.overlongLengths.first)
                                    : std::string("neúplný záznam na konci");
      return "soubor není kartotéka nebo je poškozený: " + where +
             " má délku pole větší než pole (opraví ji dorano --repair)";
    }
    case Recognition::kNoCardShape: return "soubor není kartotéka: žádný záznam nemá délky polí v mezích polí";
  }
  return {};
}

// The check goes by the file's name and fills a report of its own. A nonzero error ends it there,
// before the report is judged, so an unreadable file is not described as one of the wrong kind.
std::string WhyNoCardFileToAddTo(FileSystem& fs, const CardFile& file) {
  CardFileReport report;
  if (const int error = CheckCardFile(fs, file.name(), report))
    return "kartotéku nelze přečíst (" + ErrorText(error) + ")";
  return NoCardFileText(RecogniseForAdding(report), report);
}

// The caller supplies what failed; only the name passes through VisibleText here.
std::string CardFileErrorLine(const std::string& name, const std::string& what, int error) {
  return "dorano: " + VisibleText(name) + ": " + what + " (" + ErrorText(error) + ")";
}

}  // namespace dorano
