/*
 * Puts the apostrophe on and takes it off by one shared test, so that unguarding recognises
 * whatever guarding has marked.
 */
#include "exchange/csv/csv_formula_guard.h"

namespace dorano {
namespace {

bool IsFormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// How many apostrophes lead text when a formula character follows them;
// nothing when none does.
std::string_view::size_type ApostrophesBeforeFormula(std::string_view text) {
  const auto first = text.find_first_not_of('\'');
  // Empty text and text of apostrophes alone stop at the first check, before the index is used.
  if (first == std::string_view::npos || !IsFormulaStart(text[first])) return std::string_view::npos;
  return first;
}

}  // namespace

bool NeedsFormulaGuard(std::string_view text) { return ApostrophesBeforeFormula(text) != std::string_view::npos; }

std::string GuardedText(std::string_view text) {
  std::string guarded;
  if (NeedsFormulaGuard(text)) guarded = "'";
  return guarded.append(text);
}

std::string UnguardedText(std::string_view cell) {
  const auto apostrophes = ApostrophesBeforeFormula(cell);
  // A bare "=1" has no apostrophe to lose, and "'abc" keeps its own.
  if (apostrophes == std::string_view::npos || apostrophes == 0) return std::string(cell);
  // Just one comes off: "''=1" was "'=1" before guarding.
  return std::string(cell.substr(1));
}

}  // namespace dorano
