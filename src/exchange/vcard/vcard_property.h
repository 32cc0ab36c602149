// One vCard content line taken apart: group, name, parameters and raw value,
// and the value's decoding (quoted-printable, character set, backslash
// escapes, components). Version differences are absorbed here: 2.1 bare
// parameters (TEL;CELL;PREF), 3.0 TYPE lists, 4.0 quoted parameter values.
// The parts are views into the line, so that taking a line apart copies
// nothing; a decoding that changes the bytes writes into a buffer the caller
// keeps from line to line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/ascii_case.h"
#include "text/trimmed.h"

namespace dorano {

struct VcardParameter {
  std::string_view name;   // as written, blanks trimmed; for a bare 2.1 parameter, "TYPE" or "ENCODING"
  std::string_view value;  // as written, quotes removed
};

// Views into the line it was taken from and into its own buffer: valid while
// the line is and until the next line is taken apart into it, so it is never
// copied.
struct VcardProperty {
  VcardProperty() = default;
  VcardProperty(const VcardProperty&) = delete;
  VcardProperty& operator=(const VcardProperty&) = delete;

  std::string_view name;  // as written, without the group ("item1.EMAIL" is EMAIL)
  std::vector<VcardParameter> parameters;
  std::string_view value;  // raw: still escaped and encoded
  // The parameter values that had quotes inside them, without the quotes.
  std::string unquoted;
};

// Takes line apart into property (whose buffers are reused from line to
// line); false when the line has no colon outside a quoted parameter value,
// or no name before it (property then holds no meaning).
bool ParseVcardProperty(std::string_view line, VcardProperty& property);

// The value of the named parameter (first one; name given in upper case,
// matched ignoring case), nothing when absent. Inline: it is asked for every
// value, which mostly has no parameter at all.
inline std::optional<std::string_view> ParameterValue(const VcardProperty& property, std::string_view name) {
  for (const auto& parameter : property.parameters)
    if (EqualsIgnoringCase(parameter.name, name)) return parameter.value;
  return std::nullopt;
}
// Whether a TYPE parameter (or a bare 2.1 one) lists type, ignoring case;
// TYPE=HOME,WORK and TYPE="home,work" list two.
bool HasType(const VcardProperty& property, std::string_view type);
// The property's preference: 1 for the most preferred (PREF=1, TYPE=pref, a
// bare 2.1 PREF), up to kLastPreference; one more when the property states none.
inline constexpr int kLastPreference = 100;
int PreferenceRank(const VcardProperty& property);

// Quoted-printable decoding; broken is set when an "=" is not followed by two
// hex digits (that "=" is kept as it stands).
std::string DecodeQuotedPrintable(std::string_view text, bool& broken);

// The value's first seven components (as many as ADR has), split at its
// unescaped semicolons, each still escaped; those the value lacks are empty,
// those past the seventh left out.
using VcardComponents = std::array<std::string_view, 7>;
VcardComponents SplitComponents(std::string_view value);
// A component's values split at unescaped commas, each unescaped and trimmed,
// joined by separator; empty values are left out. A view into component when
// it is one value without escapes, else into scratch. Inline for that case,
// which most components are: it needs no call.
std::string_view JoinSeveralValues(std::string_view component, std::string_view separator, std::string& scratch);
inline std::string_view JoinValues(std::string_view component, std::string_view separator, std::string& scratch) {
  if (component.find('\\') == std::string_view::npos && component.find(',') == std::string_view::npos)
    return Trimmed(component);
  return JoinSeveralValues(component, separator, scratch);
}
// Backslash escapes resolved: \\ \, \; \n \N, and \: as some writers put in
// URLs; any other backslash is kept. A view into text when it holds no
// backslash, as most values do (inline, so that they need no call), else into
// scratch (which text must not lie in).
std::string_view UnescapeInto(std::string_view text, std::string& scratch);
inline std::string_view Unescape(std::string_view text, std::string& scratch) {
  return text.find('\\') == std::string_view::npos ? text : UnescapeInto(text, scratch);
}
// RFC 6868 caret escapes of a parameter value resolved: ^^ ^n ^'.
std::string DecodeCaret(std::string_view text);

}  // namespace dorano
