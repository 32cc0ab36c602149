/*
 * Takes a content line apart and decodes its pieces on request. ParseVcardProperty leaves the
 * value raw, and the caller decodes it in a fixed order: quoted-printable first, then
 * SplitComponents, then JoinValues or Unescape on each component. Unescaping before splitting
 * would turn an escaped separator into a real one.
 */
#include "cli/vcard_property.h"

#include <cstdlib>

#include "cli/ascii_case.h"
#include "cli/trimmed.h"

namespace dorano {
namespace {

// -1 marks a byte that is no hex digit; callers test for it before they combine two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A 2.1 parameter written without its name: the encodings are known by their
// values, everything else is a type.
VcardParameter BareParameter(std::string_view word) {
  const bool encoding = EqualsIgnoringCase(word, "QUOTED-PRINTABLE") || EqualsIgnoringCase(word, "BASE64") ||
                        EqualsIgnoringCase(word, "B") || EqualsIgnoringCase(word, "8BIT") ||
                        EqualsIgnoringCase(word, "7BIT");
  return {encoding ? "ENCODING" : "TYPE", std::string(word)};
}

// Only the name is trimmed and put in upper case: type="home,work" gives TYPE with the value
// home,work, which HasType splits later.
VcardParameter ParseParameter(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return BareParameter(Trimmed(text));
  // The quotes go; what they enclosed stays as it stands.
  std::string value(text.substr(equals + 1));
  std::erase(value, '"');
  return {UpperAscii(Trimmed(text.substr(0, equals))), std::move(value)};
}

}  // namespace

std::optional<VcardProperty> ParseVcardProperty(std::string_view line) {
  VcardProperty property;
  if (!ParseVcardProperty(line, property)) return std::nullopt;
  return property;
}

bool ParseVcardProperty(std::string_view line, VcardProperty& property) {
  // The colon that ends the parameters is the first one outside quotes.
  std::size_t colon = line.find(':');
  bool quoted = false;
  // Only a quote before the first colon can hide it; most lines have none.
  if (line.substr(0, colon).find('"') != std::string_view::npos) {
    // Starts again from "not found", so a line whose only colons stand inside quotes is refused.
    // In TEL;X="a:b":123 the colon at index 8 is quoted and the one at 11 ends the head.
    colon = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == ':' && !quoted) {
        colon = i;
        break;
      }
    }
  }
  if (colon == std::string_view::npos) return false;
  const std::string_view head = line.substr(0, colon);
  property.name.clear();
  property.parameters.clear();
  property.value.assign(line.substr(colon + 1));
  std::size_t start = 0;
  bool first = true;
  quoted = false;
  // Runs one step past the end of head, so that the end closes the last part as a semicolon would.
  // TEL;CELL;PREF gives the name TEL and two TYPE parameters.
  for (std::size_t i = 0; i <= head.size(); ++i) {
    if (i < head.size() && head[i] == '"') quoted = !quoted;
    if (i < head.size() && (head[i] != ';' || quoted)) continue;
    const std::string_view part = head.substr(start, i - start);
    start = i + 1;
    if (first) {
      first = false;
      std::string_view name = Trimmed(part);
      if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
      property.name.assign(name);
      for (char& c : property.name) c = UpperAscii(c);
    } else if (!Trimmed(part).empty()) {
      // Empty parts, as in TEL;;CELL, never get here.
      property.parameters.push_back(ParseParameter(part));
    }
  }
  return !property.name.empty();
}

// The comparison is exact, so name must be given in upper case, as the parser stores it.
std::optional<std::string> ParameterValue(const VcardProperty& property, std::string_view name) {
  for (const auto& parameter : property.parameters)
    if (parameter.name == name) return parameter.value;
  return std::nullopt;
}

bool HasType(const VcardProperty& property, std::string_view type) {
  for (const auto& parameter : property.parameters) {
    if (parameter.name != "TYPE") continue;
    std::string_view values = parameter.value;
    // With no comma left, substr takes the whole rest, so the last or only value is compared
    // before the loop ends.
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
    // strtol gives 0 for text that is no number, which falls outside 1 to 100 like PREF=0 does;
    // the TYPE list then decides.
    const long rank = std::strtol(pref->c_str(), nullptr, 10);
    if (rank >= 1 && rank <= 100) return static_cast<int>(rank);
  }
  return HasType(property, "PREF") ? 1 : 101;
}

// broken is only ever set, so the caller must start it as false. "=41" becomes "A"; a "=4" at the
// end of the text stays as it is and sets broken.
std::string DecodeQuotedPrintable(std::string_view text, bool& broken) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      if (text[i] == '=') broken = true;
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::string> SplitComponents(std::string_view value) {
  std::vector<std::string> components;
  // N has five components and ADR seven.
  components.reserve(7);
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\') {
      ++i;  // an escaped byte, ";" included, stays in its component
    } else if (value[i] == ';') {
      components.emplace_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  // Added even when empty, so the result has at least one component and callers may read the first
  // without a check.
  components.emplace_back(value.substr(start));
  return components;
}

std::string JoinValues(std::string_view component, std::string_view separator) {
  // Most components are a single value without escapes.
  if (component.find('\\') == std::string_view::npos && component.find(',') == std::string_view::npos)
    return std::string(Trimmed(component));
  std::string joined;
  std::string current;
  const auto flush = [&] {
    // The unescaped temporary lives until value has copied the trimmed part out of it.
    const std::string value(Trimmed(Unescape(current)));
    current.clear();
    if (value.empty()) return;
    if (!joined.empty()) joined += separator;
    joined += value;
  };
  for (std::size_t i = 0; i < component.size(); ++i) {
    if (component[i] == '\\' && i + 1 < component.size()) {
      // An escape is copied whole, so its comma does not split: "a\, b,c" joined by "; " gives "a,
      // b; c".
      current.push_back(component[i]);
      current.push_back(component[++i]);
    } else if (component[i] == ',') {
      flush();
    } else {
      current.push_back(component[i]);
    }
  }
  flush();
  return joined;
}

std::string Unescape(std::string_view text) {
  std::size_t i = text.find('\\');
  std::string out(text.substr(0, i));
  if (i == std::string_view::npos) return out;
  out.reserve(text.size());
  for (; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[i + 1];
    if (next == 'n' || next == 'N') {
      out.push_back('\n');
    } else if (next == '\\' || next == ',' || next == ';' || next == ':') {
      out.push_back(next);
    } else {
      // Only the backslash is written; the byte after it is handled by the next turn of the loop.
      out.push_back('\\');
      continue;
    }
    ++i;
  }
  return out;
}

// One pass from left to right: in "^^n" the first two bytes give "^" and the "n" stays a letter. A
// caret before any other byte, or at the end, is kept.
std::string DecodeCaret(std::string_view text) {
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
