// One vCard content line taken apart: group, name, parameters and raw value,
// and the value's decoding (quoted-printable, character set, backslash
// escapes, components). Version differences are absorbed here: 2.1 bare
// parameters (TEL;CELL;PREF), 3.0 TYPE lists, 4.0 quoted parameter values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorano {

struct VcardParameter {
  std::string name;   // upper case; for a bare 2.1 parameter, "TYPE"
  std::string value;  // as written, quotes removed
};

struct VcardProperty {
  std::string name;  // upper case, without the group ("item1.EMAIL" is EMAIL)
  std::vector<VcardParameter> parameters;
  std::string value;  // raw: still escaped and encoded
};

// Nothing when the line has no colon outside a quoted parameter value, or no
// name before it.
std::optional<VcardProperty> ParseVcardProperty(std::string_view line);
// The same into property, whose buffers are reused from line to line; false
// for nothing (property then holds no meaning).
bool ParseVcardProperty(std::string_view line, VcardProperty& property);

// The value of the named parameter (first one), nothing when absent.
std::optional<std::string> ParameterValue(const VcardProperty& property, std::string_view name);
// Whether a TYPE parameter (or a bare 2.1 one) lists type, ignoring case;
// TYPE=HOME,WORK and TYPE="home,work" list two.
bool HasType(const VcardProperty& property, std::string_view type);
// The property's preference: 1 for the most preferred (PREF=1, TYPE=pref, a
// bare 2.1 PREF), up to 100; 101 when the property states none.
int PreferenceRank(const VcardProperty& property);

// Quoted-printable decoding; broken is set when an "=" is not followed by two
// hex digits (that "=" is kept as it stands).
std::string DecodeQuotedPrintable(std::string_view text, bool& broken);

// The value split at its unescaped semicolons; each component still escaped.
std::vector<std::string> SplitComponents(std::string_view value);
// A component's values split at unescaped commas, each unescaped and trimmed,
// joined by separator; empty values are left out.
std::string JoinValues(std::string_view component, std::string_view separator);
// Backslash escapes resolved: \\ \, \; \n \N, and \: as some writers put in
// URLs; any other backslash is kept.
std::string Unescape(std::string_view text);
// RFC 6868 caret escapes of a parameter value resolved: ^^ ^n ^'.
std::string DecodeCaret(std::string_view text);

}  // namespace dorano
