#include "exchange/csv/csv_formula_guard.h"

namespace dorano {
namespace {

bool IsFormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@'; }

bool IsHarmlessNumber(std::string_view text) {
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && std::string_view(" +-()/.").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// How many apostrophes lead text when a formula character follows them;
// nothing when none does.
std::string_view::size_type ApostrophesBeforeFormula(std::string_view text) {
  const auto first = text.find_first_not_of('\'');
  if (first == std::string_view::npos || !IsFormulaStart(text[first])) return std::string_view::npos;
  return first;
}

}  // namespace

bool NeedsFormulaGuard(std::string_view text) {
  const auto apostrophes = ApostrophesBeforeFormula(text);
  if (apostrophes == std::string_view::npos) return false;
  return apostrophes != 0 || !IsHarmlessNumber(text);
}

std::string GuardedText(std::string_view text) {
  std::string guarded;
  if (NeedsFormulaGuard(text)) guarded = "'";
  return guarded.append(text);
}

std::string UnguardedText(std::string_view cell) {
  const auto apostrophes = ApostrophesBeforeFormula(cell);
  if (apostrophes == std::string_view::npos || apostrophes == 0) return std::string(cell);
  return std::string(cell.substr(1));
}

}  // namespace dorano
