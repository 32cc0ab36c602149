#include "exchange/csv/csv_email_cell.h"

#include <algorithm>
#include <cstddef>

#include "text/trimmed.h"

namespace dorano {
namespace {

constexpr std::string_view kBlanks = " \t";
// What is left around a part by separators that did not end an address.
constexpr std::string_view kBlanksAndSeparators = " \t;,";

// Whether part is bare addresses with blanks between ("a@x.cz b@y.cz"), not
// a name with its address.
bool IsBareAddresses(std::string_view part) {
  if (part.find_first_of("\"<") != std::string_view::npos) return false;
  std::size_t start = 0;
  while ((start = part.find_first_not_of(kBlanks, start)) != std::string_view::npos) {
    const std::size_t end = std::min(part.find_first_of(kBlanks, start), part.size());
    if (part.substr(start, end - start).find('@') == std::string_view::npos) return false;
    start = end;
  }
  return true;
}

void AddPart(std::vector<std::string_view>& addresses, std::string_view part) {
  part = Trimmed(part, kBlanksAndSeparators);
  if (part.empty()) return;
  if (!IsBareAddresses(part)) {
    addresses.push_back(part);
    return;
  }
  std::size_t start = 0;
  while ((start = part.find_first_not_of(kBlanks, start)) != std::string_view::npos) {
    const std::size_t end = std::min(part.find_first_of(kBlanks, start), part.size());
    addresses.push_back(part.substr(start, end - start));
    start = end;
  }
}

}  // namespace

std::vector<std::string_view> AddressesInCell(std::string_view text) {
  // Where the addresses end: at the separators with an at sign since the
  // last, but not before a last part without one, which belongs to the
  // address it follows ("jan@x.cz, jen večer").
  std::vector<std::size_t> ends;
  bool quoted = false;
  bool angled = false;
  bool atSign = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '<') angled = true;
    if (c == '>') angled = false;
    if (c == '@') atSign = true;
    if ((c == ';' || c == ',') && !angled && atSign) {
      ends.push_back(i);
      atSign = false;
    }
  }
  if (!atSign && !ends.empty()) ends.pop_back();
  ends.push_back(text.size());
  std::vector<std::string_view> addresses;
  std::size_t start = 0;
  for (const std::size_t end : ends) {
    AddPart(addresses, text.substr(start, end - start));
    start = end + 1;
  }
  return addresses;
}

}  // namespace dorano
