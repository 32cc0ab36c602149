/*
 * Checks the steps that turn one unfolded vCard line into usable values. ParseVcardProperty takes
 * the line apart, and PreferenceRank works on the property it fills. SplitComponents, Unescape and
 * JoinValues deal with the value's text, where the order matters: separators are found while the
 * escapes are still in place, and the escapes are resolved afterwards.
 */
#include "exchange/vcard/vcard_property.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dorano {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Holds its own strings and compares member by member, so a whole parse is checked in one
// expectation.
struct Parsed {
  bool parsed = false;
  std::string name;
  Parameters parameters;
  std::string value;
  bool operator==(const Parsed&) const = default;
};

// After a failed parse the other members stay empty, so whatever the property then holds has no
// effect on the comparison.
Parsed Parse(std::string_view line) {
  VcardProperty property;
  Parsed parsed;
  parsed.parsed = ParseVcardProperty(line, property);
  if (!parsed.parsed) return parsed;
  parsed.name = property.name;
  for (const auto& parameter : property.parameters) parsed.parameters.emplace_back(parameter.name, parameter.value);
  parsed.value = property.value;
  return parsed;
}

// GoogleTest finds this by its name and argument type and uses it to show both sides of a failed
// comparison.
void PrintTo(const Parsed& p, std::ostream* out) {
  *out << (p.parsed ? "" : "(not parsed) ") << p.name << " " << testing::PrintToString(p.parameters) << " "
       << testing::PrintToString(p.value);
}

TEST(VcardPropertyTest, TakesALineApartIntoNameParametersAndValue) {
  const struct {
    std::string line;
    Parsed parsed;
  } cases[] = {
      {"TEL;TYPE=CELL,VOICE,pref:+420 1", {true, "TEL", {{"TYPE", "CELL,VOICE,pref"}}, "+420 1"}},
      {"FN:a:b", {true, "FN", {}, "a:b"}},
      // The group goes up to its last dot; blanks go around the whole part.
      {"item1.EMAIL;type=INTERNET:a@b", {true, "EMAIL", {{"type", "INTERNET"}}, "a@b"}},
      {" a.b.tel :1", {true, "tel", {}, "1"}},
      // Bare 2.1 parameters: an encoding by its value, anything else a type.
      {"TEL;CELL;PREF:1", {true, "TEL", {{"TYPE", "CELL"}, {"TYPE", "PREF"}}, "1"}},
      {"NOTE;quoted-printable;  ;CHARSET=UTF-8:x",
       {true, "NOTE", {{"ENCODING", "quoted-printable"}, {"CHARSET", "UTF-8"}}, "x"}},
      // Quotes hide colons and semicolons, and go from the value, wherever
      // they stand in it.
      {"X-DORANO-FIELD1;X-CAPTION=\"a:b;c\":v", {true, "X-DORANO-FIELD1", {{"X-CAPTION", "a:b;c"}}, "v"}},
      {"X;A=x\"y\"z;B=\"\";C=p\"q\":1", {true, "X", {{"A", "xyz"}, {"B", ""}, {"C", "pq"}}, "1"}},
      {"X;A=\"unterminated:x", {false, "", {}, ""}},
      {"no colon", {false, "", {}, ""}},
      {":value", {false, "", {}, ""}},
      {" ;TYPE=HOME:x", {false, "", {}, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.line), c.parsed) << c.line;
}

// The rank is 101 when no preference is given. PREF=0 is out of range and ignored, so a type of
// pref beside it still gives 1. Types are split at commas, trimmed and matched whole in any letter
// case: "home, Pref" counts, "prefer" does not.
TEST(VcardPropertyTest, ReadsPreferencesFromPrefAndTypes) {
  const struct {
    std::string line;
    int rank;
  } cases[] = {
      {"TEL:1", 101},
      {"TEL;PREF=1:1", 1},
      {"TEL;pref=7:1", 7},
      {"TEL;PREF=0:1", 101},
      {"TEL;PREF=0;TYPE=pref:1", 1},
      {"TEL;TYPE=\"home, Pref\":1", 1},
      {"TEL;TYPE=prefer:1", 101},
      {"TEL;HOME;PREF:1", 1},
  };
  for (const auto& c : cases) {
    VcardProperty property;
    ASSERT_TRUE(ParseVcardProperty(c.line, property)) << c.line;
    EXPECT_EQ(PreferenceRank(property), c.rank) << c.line;
  }
}

TEST(VcardPropertyTest, SplitsComponentsAndResolvesEscapes) {
  // There are seven components: the surplus "extra" and "more" are dropped, and missing ones are
  // filled with empty text. The escaped semicolon does not split the street, and its backslash
  // stays for Unescape.
  const VcardComponents adr = SplitComponents(";;Dlouhá 12\\; byt 4;Praha;;110 00;CZ;extra;more");
  EXPECT_EQ(adr, (VcardComponents{"", "", "Dlouhá 12\\; byt 4", "Praha", "", "110 00", "CZ"}));
  EXPECT_EQ(SplitComponents("Novák;Jan"), (VcardComponents{"Novák", "Jan", "", "", "", "", ""}));
  EXPECT_EQ(SplitComponents("a\\"), (VcardComponents{"a\\", "", "", "", "", "", ""}));

  const struct {
    std::string text;
    std::string unescaped;
  } escapes[] = {
      {"plain", "plain"},     {"a\\nb\\Nc", "a\nb\nc"}, {"\\\\ \\, \\; \\:", "\\ , ; :"},
      {"\\x\\\\n", "\\x\\n"}, {"end\\", "end\\"},       {"\\", "\\"},
  };
  // Escapes are taken in pairs from the left, so two backslashes before an "n" give a backslash
  // and an "n", not a line break. An unknown pair and a lone final backslash stay as they are.
  for (const auto& c : escapes) {
    // Text left in the scratch string by an earlier use must not get into the result.
    std::string scratch = "old";
    EXPECT_EQ(Unescape(c.text, scratch), c.unescaped) << c.text;
  }

  const struct {
    std::string component;
    std::string joined;
  } joins[] = {
      {" Praha ", "Praha"},
      {"Praha 1, Nové Město,,  ", "Praha 1 / Nové Město"},
      {"a\\,b, c\\\\", "a,b / c\\"},
      {" , ", ""},
  };
  // Values are split at unescaped commas, trimmed, and dropped when empty, so ",,  " leaves no
  // trailing separator.
  for (const auto& c : joins) {
    std::string scratch;
    EXPECT_EQ(JoinValues(c.component, " / ", scratch), c.joined) << c.component;
  }
}

}  // namespace
}  // namespace dorano
