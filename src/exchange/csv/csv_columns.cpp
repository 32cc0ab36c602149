/*
 * Tells from a CSV header what each column holds. RecogniseColumns folds each cell to plain
 * lower-case words and looks it up in one table of patterns, which gives a slot, a group and a
 * rank. A header that begins with the program's own captions is then treated by position past
 * them, since its free fields may be called anything. The resulting ColumnMap has one entry per
 * header cell, in the same order, and HasNameOrEmail and UnderstoodColumns read it afterwards.
 */
#include "exchange/csv/csv_columns.h"

#include <algorithm>
#include <cstddef>

#include "exchange/csv/csv_formula_guard.h"
#include "text/cp852.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

// The group of an entry whose pattern holds a number: the number itself.
constexpr int kNumbered = -1;
// Fixed groups for columns that tell their address in words instead of by a number, so that "Home
// Street" and "Home City" share one group, apart from the work and the other address.
constexpr int kHome = 100;
constexpr int kWork = 101;
constexpr int kOther = 102;

// A row of the table RoleOf goes through. Patterns must be written as FoldHeaderName leaves a
// name: lower case, no accents, hyphens or dots, single spaces. One written otherwise would never
// match.
struct ColumnName {
  // A folded header name; "#" stands for a number, and a space before it may
  // be missing ("telefon #" is "Telefon 2" and "Telefon2").
  std::string_view pattern;
  ColumnSlot slot;
  // Shared by columns that belong together: "Phone 2 - Type" and "Phone 2 - Value" both get group
  // 2. RoleOf replaces kNumbered with the number, so -1 does not leave the table.
  int group = 0;
  // Lower goes first: 0 for primary, plain and home names, 1 or 2 for those that should wait
  // behind them.
  int rank = 0;
};

using enum ColumnSlot;

// Every header name any source writes, whichever program wrote it. Home
// addresses go before work ones; the values a source calls primary before the
// rest.
constexpr ColumnName kColumnNames[] = {
    {"first name", FirstName},
    {"given name", FirstName},
    {"jmeno", FirstName},
    {"krestni jmeno", FirstName},
    {"last name", Surname},
    {"family name", Surname},
    {"prijmeni", Surname},
    {"display name", FullName},
    {"name", FullName},
    {"full name", FullName},
    {"cele jmeno", FullName},
    {"jmeno a prijmeni", FullName},

    {"company", Organisation},
    {"organization", Organisation},
    {"organisation", Organisation},
    {"organization name", Organisation},
    {"organization # name", Organisation},
    {"firma", Organisation},
    {"spolecnost", Organisation},
    {"organizace", Organisation},

    {"ulice", Street},
    {"ulice a cp", Street},
    {"ulice a c p", Street},
    {"ulice a cislo", Street},
    {"adresa", Street},
    {"mesto", City},
    {"obec", City},
    {"psc", PostCode},
    {"home street", Street, kHome},
    {"home street #", StreetExtra, kHome},
    {"home address", Street, kHome},
    {"home address #", StreetExtra, kHome},
    {"home city", City, kHome},
    {"home postal code", PostCode, kHome},
    {"home zipcode", PostCode, kHome},
    {"home zip code", PostCode, kHome},
    {"business street", Street, kWork, 1},
    {"business street #", StreetExtra, kWork, 1},
    {"business city", City, kWork, 1},
    {"business postal code", PostCode, kWork, 1},
    {"work address", Street, kWork, 1},
    {"work address #", StreetExtra, kWork, 1},
    {"work city", City, kWork, 1},
    {"work zipcode", PostCode, kWork, 1},
    {"work zip code", PostCode, kWork, 1},
    {"other street", Street, kOther, 2},
    {"other street #", StreetExtra, kOther, 2},
    {"other city", City, kOther, 2},
    {"other postal code", PostCode, kOther, 2},
    {"address # street", Street, kNumbered, 1},
    {"address # extended address", StreetExtra, kNumbered, 1},
    {"address # city", City, kNumbered, 1},
    {"address # postal code", PostCode, kNumbered, 1},

    {"address", Street},
    {"address #", StreetExtra},
    {"city", City},
    {"zip", PostCode},
    {"state", Region},
    {"region", Region},
    {"kraj", Region},
    {"home state", Region, kHome},
    {"business state", Region, kWork, 1},
    {"work state", Region, kWork, 1},
    {"other state", Region, kOther, 2},
    {"address # region", Region, kNumbered, 1},
    {"country", Country},
    {"zeme", Country},
    {"stat", Country},
    {"home country", Country, kHome},
    {"home country region", Country, kHome},
    {"business country", Country, kWork, 1},
    {"business country region", Country, kWork, 1},
    {"work country", Country, kWork, 1},
    {"other country", Country, kOther, 2},
    {"other country region", Country, kOther, 2},
    {"address # country", Country, kNumbered, 1},
    {"address # formatted", Described},

    {"primary phone", Phone},
    {"phone", Phone},
    {"telefon", Phone},
    {"tel", Phone},
    {"telefon #", Phone, kNumbered, 1},
    {"mobil", Phone, 0, 1},
    {"mobil #", Phone, kNumbered, 1},
    {"mobilni telefon", Phone, 0, 1},
    {"mobile", Phone, 0, 1},
    {"mobile phone", Phone, 0, 1},
    {"mobile number", Phone, 0, 1},
    {"home phone", Phone, 0, 1},
    {"home phone #", Phone, 0, 1},
    {"business phone", Phone, 0, 1},
    {"business phone #", Phone, 0, 1},
    {"work phone", Phone, 0, 1},
    {"company main phone", Phone, 0, 1},
    {"other phone", Phone, 0, 1},
    {"car phone", Phone, 0, 1},
    {"phone # value", Phone, kNumbered, 1},
    {"phone # type", PhoneType, kNumbered},
    {"phone # label", PhoneType, kNumbered},

    {"primary email", Email},
    {"email address", Email},
    {"email", Email},
    {"mail", Email},
    {"emailova adresa", Email},
    {"secondary email", Email, 0, 1},
    {"email #", Email, kNumbered, 1},
    {"email # address", Email, kNumbered, 1},
    {"email # value", Email, kNumbered, 1},
    {"email # type", EmailType, kNumbered},
    {"email # label", EmailType, kNumbered},
    {"email display name", Described},
    {"email # display name", Described},

    {"web", Web},
    {"www", Web},
    {"web page", Web},
    {"webova stranka", Web},
    {"webove stranky", Web},
    {"internet", Web},
    {"url", Web},
    {"web page #", Web, 0, 1},
    {"website # value", Web, kNumbered, 1},

    {"birthday", Birthday},
    {"narozeniny", Birthday},
    {"datum narozeni", Birthday},
    {"narozen", Birthday},
    {"birth year", BirthYear},
    {"birth month", BirthMonth},
    {"birth day", BirthDay},

    {"notes", Note},
    {"note", Note},
    {"poznamka", Note},
    {"poznamky", Note},
    {"pozn", Note},

    // Outlook's Title is the title before the name.
    {"title", TitlesBefore},
    {"name prefix", TitlesBefore},
    {"titul", TitlesBefore},
    {"tituly", TitlesBefore},
    {"titul pred", TitlesBefore},
    {"titul pred jmenem", TitlesBefore},
    {"suffix", TitlesAfter},
    {"name suffix", TitlesAfter},
    {"titul za", TitlesAfter},
    {"titul za jmenem", TitlesAfter},
    {"nickname", Nickname},
    {"nick", Nickname},
    {"prezdivka", Nickname},
    {"job title", JobTitle},
    {"organization title", JobTitle},
    {"organization # title", JobTitle},
    {"funkce", JobTitle},
    {"pozice", JobTitle},
    {"pracovni pozice", JobTitle},
    {"anniversary", Anniversary},
    {"vyroci", Anniversary},
    {"vyroci svatby", Anniversary},
    {"event # value", Event, kNumbered},
    {"event # type", EventType, kNumbered},
    {"event # label", EventType, kNumbered},
    {"categories", Categories},
    {"category", Categories},
    {"group membership", Categories},
    {"labels", Categories},
    {"groups", Categories},
    {"skupina", Categories},
    {"skupiny", Categories},
    {"kategorie", Categories},

    // What describes the record or repeats what other columns hold.
    {"photo", Described},
    {"file as", Described},
    {"initials", Described},
    {"sensitivity", Described},
    {"priority", Described},
    {"private", Described},
    {"im # service", Described},
};

// A column named so tells the type or label of the value in another ("E-mail
// Type", "Custom Field 1 - Label"); the value's own column is what counts.
bool DescribesAnother(std::string_view name) {
  // Expects a folded name. RoleOf asks this after the table has failed, so "phone 1 type" keeps
  // its own slot and a name such as "custom field 1 label" ends here.
  return name == "type" || name == "label" || name.ends_with(" type") || name.ends_with(" label");
}

// The base letter of a Latin letter with a diacritic that Czech, Slovak or
// German writes; 0 for anything else.
char BaseLetter(char32_t c) {
  struct Fold {
    char32_t letter;
    char base;
  };
  // Both letter cases are listed because nothing else lowers a letter outside ASCII. ß becomes a
  // single s, so a pattern must spell it so.
  static constexpr Fold kFolds[] = {
      {U'á', 'a'}, {U'ä', 'a'}, {U'č', 'c'}, {U'ď', 'd'}, {U'é', 'e'}, {U'ě', 'e'}, {U'í', 'i'}, {U'ĺ', 'l'},
      {U'ľ', 'l'}, {U'ň', 'n'}, {U'ó', 'o'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ŕ', 'r'}, {U'ř', 'r'}, {U'š', 's'},
      {U'ß', 's'}, {U'ť', 't'}, {U'ú', 'u'}, {U'ů', 'u'}, {U'ü', 'u'}, {U'ý', 'y'}, {U'ž', 'z'}, {U'Á', 'a'},
      {U'Ä', 'a'}, {U'Č', 'c'}, {U'Ď', 'd'}, {U'É', 'e'}, {U'Ě', 'e'}, {U'Í', 'i'}, {U'Ĺ', 'l'}, {U'Ľ', 'l'},
      {U'Ň', 'n'}, {U'Ó', 'o'}, {U'Ô', 'o'}, {U'Ö', 'o'}, {U'Ŕ', 'r'}, {U'Ř', 'r'}, {U'Š', 's'}, {U'Ť', 't'},
      {U'Ú', 'u'}, {U'Ů', 'u'}, {U'Ü', 'u'}, {U'Ý', 'y'}, {U'Ž', 'z'},
  };
  if (c >= 'a' && c <= 'z') return static_cast<char>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  for (const Fold& fold : kFolds)
    if (fold.letter == c) return fold.base;
  // FoldHeaderName takes the 0 as a break between words, so a letter missing from the list splits
  // the word it stands in.
  return 0;
}

// The number the pattern's "#" stood for (0 when it has none), or nothing
// when the folded name does not match.
std::optional<int> MatchName(std::string_view pattern, std::string_view name) {
  // p walks the pattern and n the name; each step either moves on or gives up, with no going back.
  // That is enough because a "#" is followed by a space or the end, never by a digit.
  std::size_t p = 0;
  std::size_t n = 0;
  int number = 0;
  while (p < pattern.size()) {
    if (pattern[p] == ' ' && p + 1 < pattern.size() && pattern[p + 1] == '#') {
      // The name's space is skipped if there is one, and the pattern's in either case, so the next
      // round stands at "#" for both "telefon 2" and "telefon2".
      if (n < name.size() && name[n] == ' ') ++n;
      ++p;
    } else if (pattern[p] == '#') {
      const std::size_t start = n;
      // Four digits are more than any header numbers; more do not match.
      while (n < name.size() && n - start < 4 && name[n] >= '0' && name[n] <= '9')
        number = number * 10 + (name[n++] - '0');
      // A "#" needs at least one digit: plain "telefon" does not match "telefon #" and has an
      // entry of its own.
      if (n == start) return std::nullopt;
      ++p;
    } else {
      if (n >= name.size() || name[n] != pattern[p]) return std::nullopt;
      ++p;
      ++n;
    }
  }
  // The whole name must be used up. Otherwise "address" would also take "address 2 city", and a
  // fifth digit of a number would go unnoticed.
  if (n != name.size()) return std::nullopt;
  return number;
}

// The role of one header cell: the first table entry that matches, else Described for a type or
// label column, else nothing, which marks the column as not understood.
std::optional<ColumnRole> RoleOf(std::string_view cell) {
  const std::string name = FoldHeaderName(cell);
  for (const ColumnName& entry : kColumnNames) {
    if (const auto number = MatchName(entry.pattern, name))
      return ColumnRole{entry.slot, entry.group == kNumbered ? *number : entry.group, entry.rank};
  }
  if (DescribesAnother(name)) return ColumnRole{Described};
  return std::nullopt;
}

bool IsOwnHeader(const std::vector<std::string>& header) {
  const std::vector<std::string>& own = OwnFixedCaptions();
  // The size is tested first because std::equal reads as many header cells as there are own
  // captions. The comparison is exact, accents and letter case included, and further columns may
  // follow.
  return header.size() >= own.size() && std::equal(own.begin(), own.end(), header.begin());
}

}  // namespace

const std::vector<std::string>& OwnFixedCaptions() {
  // The card form's captions without their colons, as every export has
  // written them: an import knows its own files by them, so they stay as they
  // are whatever the screens call the fields.
  static const std::vector<std::string> captions = {"Příjmení",  "Jméno",     "Ulice a č.p.", "Město", "PSČ",
                                                    "Telefon 1", "Telefon 2", "E-mail",       "WWW"};
  return captions;
}

// Brings a header name to the form the patterns are written in. "Ulice a č.p." becomes "ulice a
// cp", and "Business Country/Region" becomes "business country region".
std::string FoldHeaderName(std::string_view cell) {
  std::string folded;
  bool gap = false;
  std::size_t pos = 0;
  while (pos < cell.size()) {
    // DecodeUtf8 moves pos past the character it reads, which is what brings the loop to its end.
    const char32_t c = DecodeUtf8(cell, pos);
    // Hyphens and dots vanish without leaving a gap, so "E-mail" folds to "email". In "Phone 1 -
    // Value" the spaces around the hyphen still part the words.
    if (c == '-' || c == '.') continue;
    const char letter = c >= '0' && c <= '9' ? static_cast<char>(c) : BaseLetter(c);
    if (letter == 0) {
      gap = true;
      continue;
    }
    // The space is written when the next letter comes, not when the gap is met. A run of
    // separators thus gives one space, and none stands at the start or the end.
    if (gap && !folded.empty()) folded.push_back(' ');
    gap = false;
    folded.push_back(letter);
  }
  return folded;
}

ColumnMap RecogniseColumns(const std::vector<std::string>& header) {
  ColumnMap map;
  map.ownExport = IsOwnHeader(header);
  for (const std::string& cell : header) {
    // Columns not understood are kept as empty entries, so an index into columns is also the index
    // of the header cell.
    map.columns.push_back(RoleOf(cell));
    map.names.emplace_back(Trimmed(cell));
  }
  // The fixed columns keep the roles the table gave them: "Příjmení" is Surname and "Telefon 2" a
  // Phone of group 2. Those after them are set by position, so a tenth column called "Firma"
  // becomes free field 0 and not Organisation.
  if (map.ownExport) {
    for (std::size_t i = OwnFixedCaptions().size(); i < header.size(); ++i) {
      const std::size_t field = i - OwnFixedCaptions().size();
      if (field < map.freeFieldCaptions.size()) {
        map.columns[i] = ColumnRole{FreeField, static_cast<int>(field)};
        map.freeFieldCaptions[field] = UnguardedText(header[i]);
      } else {
        // Past the last free field the role is cleared even if the table knew the name, so an
        // extra column "Web" is not taken for a second web address.
        map.columns[i] = std::nullopt;
      }
    }
  }
  return map;
}

// One such column is enough, and its group and rank do not matter. A header with nothing but
// phones or a company gives false.
bool HasNameOrEmail(const ColumnMap& map) {
  for (const auto& role : map.columns) {
    if (role && (role->slot == FirstName || role->slot == Surname || role->slot == FullName || role->slot == Email))
      return true;
  }
  return false;
}

std::vector<std::string> UnderstoodColumns(const ColumnMap& map, const std::vector<std::string>& header) {
  std::vector<std::string> understood;
  // Stops at the shorter of the two, so a header other than the one map was made from is not read
  // past its end. Described columns have a role and are listed too.
  for (std::size_t i = 0; i < map.columns.size() && i < header.size(); ++i)
    if (map.columns[i]) understood.emplace_back(Trimmed(header[i]));
  return understood;
}

}  // namespace dorano
