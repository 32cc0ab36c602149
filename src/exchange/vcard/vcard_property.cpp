#include "exchange/vcard/vcard_property.h"

#include <algorithm>
#include <cstdlib>

#include "exchange/vcard/sixteen_bytes.h"
#include "text/ascii_case.h"
#include "text/hex_digit.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

// A 2.1 parameter written without its name: the encodings are known by their
// values, everything else is a type.
VcardParameter BareParameter(std::string_view word) {
  const bool encoding = EqualsIgnoringCase(word, "QUOTED-PRINTABLE") || EqualsIgnoringCase(word, "BASE64") ||
                        EqualsIgnoringCase(word, "B") || EqualsIgnoringCase(word, "8BIT") ||
                        EqualsIgnoringCase(word, "7BIT");
  return {encoding ? "ENCODING" : "TYPE", word};
}

// The quotes go; what they enclosed stays as it stands. A value that is one
// quoted string, as most quoted values are, needs no copy.
std::string_view WithoutQuotes(std::string_view value, std::string& unquoted) {
  const std::size_t quote = value.find('"');
  if (quote == std::string_view::npos) return value;
  if (quote == 0 && value.size() >= 2 && value.find('"', 1) == value.size() - 1)
    return value.substr(1, value.size() - 2);
  const std::size_t start = unquoted.size();
  for (const char c : value)
    if (c != '"') unquoted.push_back(c);
  return std::string_view(unquoted).substr(start);
}

VcardParameter ParseParameter(std::string_view text, bool hasQuotes, std::string& unquoted) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return BareParameter(Trimmed(text));
  const std::string_view value = text.substr(equals + 1);
  return {Trimmed(text.substr(0, equals)), hasQuotes ? WithoutQuotes(value, unquoted) : value};
}

}  // namespace

bool ParseVcardProperty(std::string_view line, VcardProperty& property) {
  property.parameters.clear();
  property.unquoted.clear();
  // One pass over the head: its parts end at the semicolons outside quotes,
  // and the head at the first colon outside quotes.
  std::size_t start = 0;
  bool quoted = false;
  bool partHasQuotes = false;
  // Where the name's group ends ("item1.EMAIL"), if it has one.
  std::size_t groupEnd = 0;
  // The bytes that can end a part (";" before a parameter, ":" before the
  // value), open or close a quote, or end a group's name.
  const auto nextMark = [line](std::size_t from) { return FindFirstOf<';', ':', '"', '.'>(line, from); };
  for (std::size_t i = nextMark(0); i < line.size(); i = nextMark(i + 1)) {
    const char c = line[i];
    if (c == '.') {
      if (start == 0) groupEnd = i + 1;
      continue;
    }
    if (c == '"') {
      quoted = !quoted;
      partHasQuotes = true;
      continue;
    }
    if (quoted) continue;
    const std::string_view part = line.substr(start, i - start);
    if (start == 0) {
      // Without the blanks around the part, then without the group.
      const std::string_view trimmed = Trimmed(part);
      property.name =
          groupEnd == 0 ? trimmed : line.substr(groupEnd, trimmed.data() + trimmed.size() - (line.data() + groupEnd));
    } else if (!Trimmed(part).empty()) {
      // The values without their quotes are parts of the line, so they fit in
      // this room, and the views into it stay valid as it fills.
      if (partHasQuotes) property.unquoted.reserve(line.size());
      property.parameters.push_back(ParseParameter(part, partHasQuotes, property.unquoted));
    }
    if (c == ':') {
      property.value = line.substr(i + 1);
      return !property.name.empty();
    }
    start = i + 1;
    partHasQuotes = false;
  }
  return false;
}

bool HasType(const VcardProperty& property, std::string_view type) {
  for (const auto& parameter : property.parameters) {
    if (!EqualsIgnoringCase(parameter.name, "TYPE")) continue;
    std::string_view values = parameter.value;
    while (true) {
      const std::size_t comma = values.find(',');
      if (EqualsIgnoringCase(Trimmed(values.substr(0, comma)), type)) return true;
      if (comma == std::string_view::npos) break;
      values.remove_prefix(comma + 1);
    }
  }
  return false;
}

int PreferenceRank(const VcardProperty& property) {
  if (const auto pref = ParameterValue(property, "PREF")) {
    const std::string digits(*pref);  // strtol reads up to a terminating NUL
    const long rank = std::strtol(digits.c_str(), nullptr, 10);
    if (rank >= 1 && rank <= kLastPreference) return static_cast<int>(rank);
  }
  return HasType(property, "PREF") ? 1 : kLastPreference + 1;
}

std::string DecodeQuotedPrintable(std::string_view text, bool& broken) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2])));
      i += 2;
    } else {
      if (text[i] == '=') broken = true;
      out.push_back(text[i]);
    }
  }
  return out;
}

VcardComponents SplitComponents(std::string_view value) {
  VcardComponents components;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t at = FindFirstOf<';', '\\'>(value, 0); at < value.size();) {
    if (value[at] == '\\') {
      // An escaped byte, ";" included, stays in its component.
      at = FindFirstOf<';', '\\'>(value, std::min(at + 2, value.size()));
      continue;
    }
    components[count] = value.substr(start, at - start);
    if (++count == components.size()) return components;
    start = at + 1;
    at = FindFirstOf<';', '\\'>(value, start);
  }
  components[count] = value.substr(start);
  return components;
}

std::string_view JoinSeveralValues(std::string_view component, std::string_view separator, std::string& scratch) {
  scratch.clear();
  std::string current;
  std::string unescaped;
  const auto flush = [&] {
    const std::string_view value = Trimmed(Unescape(current, unescaped));
    if (!value.empty()) {
      if (!scratch.empty()) scratch += separator;
      scratch += value;
    }
    current.clear();
  };
  for (std::size_t i = 0; i < component.size(); ++i) {
    if (component[i] == '\\' && i + 1 < component.size()) {
      current.push_back(component[i]);
      current.push_back(component[++i]);
    } else if (component[i] == ',') {
      flush();
    } else {
      current.push_back(component[i]);
    }
  }
  flush();
  return scratch;
}

std::string_view UnescapeInto(std::string_view text, std::string& scratch) {
  std::size_t i = text.find('\\');
  // The text between the backslashes goes over in runs.
  scratch.assign(text.substr(0, i));
  while (i != std::string_view::npos) {
    std::size_t resume = i + 2;
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == 'n' || next == 'N') {
      scratch.push_back('\n');
    } else if (next == '\\' || next == ',' || next == ';' || next == ':') {
      scratch.push_back(next);
    } else {
      scratch.push_back('\\');  // kept, and what follows it read as it stands
      resume = i + 1;
    }
    i = text.find('\\', resume);
    scratch.append(text.substr(resume, i == std::string_view::npos ? i : i - resume));
  }
  return scratch;
}

std::string DecodeCaret(std::string_view text) {
  // Most parameter values have no caret.
  if (text.find('^') == std::string_view::npos) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '^' || next == 'n' || next == '\'') {
        out.push_back(next == 'n' ? '\n' : next == '\'' ? '"' : '^');
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace dorano
