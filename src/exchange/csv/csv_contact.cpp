#include "exchange/csv/csv_contact.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact/full_name.h"
#include "exchange/csv/csv_email_cell.h"
#include "exchange/csv/csv_formula_guard.h"
#include "text/czech_plural.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

using enum ColumnSlot;

// Some exports put several values of a kind in one cell with this between.
constexpr std::string_view kValueSeparator = ":::";

struct RankedValue {
  int rank;
  std::size_t column;
  std::string value;
};

// The values of a cell that holds several with kValueSeparator between,
// each without the blanks around it.
std::vector<std::string_view> SeparatedValues(std::string_view cell) {
  std::vector<std::string_view> values;
  std::size_t start = 0;
  while (start <= cell.size()) {
    auto end = cell.find(kValueSeparator, start);
    if (end == std::string_view::npos) end = cell.size();
    if (const std::string_view value = Trimmed(cell.substr(start, end - start)); !value.empty())
      values.push_back(value);
    start = end + kValueSeparator.size();
  }
  return values;
}

// The program's own export writes one value a cell, as it stands; other
// sources may put several e-mail addresses in one cell.
void AddValues(std::vector<RankedValue>& values, int rank, std::size_t column, std::string_view cell, bool own,
               bool emails = false) {
  if (own) {
    if (!cell.empty()) values.push_back({rank, column, std::string(cell)});
    return;
  }
  for (const std::string_view value : SeparatedValues(cell)) {
    if (!emails) {
      values.push_back({rank, column, std::string(value)});
      continue;
    }
    for (const std::string_view address : AddressesInCell(value))
      values.push_back({rank, column, std::string(address)});
  }
}

// Outlook writes these where a contact has no value: a date 0/0/00, a gender
// Unspecified.
bool IsPlaceholder(std::string_view cell) { return cell == "0/0/00" || cell == "Unspecified"; }

// Whether an event's type makes it the anniversary.
bool IsAnniversaryType(std::string_view type) {
  const std::string folded = FoldHeaderName(type);
  return folded == "anniversary" || folded == "vyroci";
}

// The group every contact of a Google export is in, which tells nothing of
// the contact.
bool IsEveryonesGroup(std::string_view group) {
  const std::string folded = FoldHeaderName(group);
  return folded == "my contacts" || folded == "mycontacts";
}

// A cell's groups as the vCard's CATEGORIES give them, a comma between: a
// source writes ::: or ; between them and a star before the groups it keeps
// itself ("* starred").
void AddCategories(std::string& categories, std::string_view cell) {
  for (const std::string_view value : SeparatedValues(cell)) {
    std::size_t start = 0;
    while (start <= value.size()) {
      const std::size_t end = std::min(value.find(';', start), value.size());
      std::string_view group = Trimmed(value.substr(start, end - start));
      if (group.starts_with('*')) group = Trimmed(group.substr(1));
      if (!group.empty() && !IsEveryonesGroup(group))
        categories += (categories.empty() ? "" : ", ") + std::string(group);
      start = end + 1;
    }
  }
}

std::vector<std::string> InPreferenceOrder(std::vector<RankedValue> values) {
  std::stable_sort(values.begin(), values.end(),
                   [](const RankedValue& a, const RankedValue& b) { return a.rank < b.rank; });
  std::vector<std::string> ordered;
  ordered.reserve(values.size());
  for (RankedValue& value : values) ordered.push_back(std::move(value.value));
  return ordered;
}

struct AddressParts {
  int rank = 0;
  std::size_t firstColumn = 0;
  std::string street;
  std::string extra;
  ContactAddress address;
};

void JoinInto(std::string& text, std::string_view more, std::string_view separator) {
  if (more.empty()) return;
  if (!text.empty()) text += separator;
  text += more;
}

// A number of one digit written with two, as dates want it.
std::string TwoDigits(std::string_view number) {
  return number.size() == 1 ? std::string("0").append(number) : std::string(number);
}

// The birthday from separate year, month and day columns, in the forms
// 1985-04-12 or --04-12 without a year.
std::string BirthdayFromParts(std::string_view year, std::string_view month, std::string_view day) {
  if (month.empty() || day.empty()) return {};
  const std::string monthDay = TwoDigits(month) + "-" + TwoDigits(day);
  return year.empty() ? "--" + monthDay : std::string(year) + "-" + monthDay;
}

}  // namespace

Contact ContactFromRecord(const ColumnMap& map, const CsvRecord& record) {
  Contact contact;
  contact.line = record.line;
  contact.ownTexts = map.ownExport;
  const std::size_t headerSize = map.columns.size();
  if (record.fields.size() != headerSize) {
    contact.notices.push_back({record.line, "záznam má " + CzechCount(record.fields.size(), "pole", "pole", "polí") +
                                                ", záhlaví " + std::to_string(headerSize)});
  }

  // Which numbered values their type marks as preferred ("* Home"), and
  // which events are anniversaries.
  std::map<std::pair<ColumnSlot, int>, bool> preferred;
  std::map<int, bool> anniversaries;
  for (std::size_t i = 0; i < headerSize && i < record.fields.size(); ++i) {
    const auto& role = map.columns[i];
    if (role && (role->slot == PhoneType || role->slot == EmailType) && Trimmed(record.fields[i]).starts_with('*'))
      preferred[{role->slot == PhoneType ? Phone : Email, role->group}] = true;
    if (role && role->slot == EventType && IsAnniversaryType(record.fields[i])) anniversaries[role->group] = true;
  }

  std::vector<RankedValue> phones;
  std::vector<RankedValue> emails;
  std::vector<RankedValue> webs;
  std::map<int, AddressParts> addresses;
  std::string fullName;
  std::string year;
  std::string month;
  std::string day;
  std::string titlesBefore;
  std::string titlesAfter;
  for (std::size_t i = 0; i < headerSize && i < record.fields.size(); ++i) {
    const auto& role = map.columns[i];
    const std::string cell = map.ownExport ? UnguardedText(record.fields[i]) : record.fields[i];
    if (!map.ownExport && IsPlaceholder(Trimmed(cell))) continue;
    // A column no field takes, and an event that is no anniversary, are
    // reported under their names.
    const auto unmapped = [&] {
      if (const std::string_view value = Trimmed(cell); !value.empty()) {
        const std::string& name = map.names[i];
        contact.unmapped.push_back({name.empty() ? "sloupec " + std::to_string(i + 1) : name, std::string(value)});
      }
    };
    if (!role) {
      unmapped();
      continue;
    }
    const int rank = preferred.contains({role->slot, role->group}) ? 0 : role->rank;
    auto firstOf = [&](std::string& slot) {
      if (slot.empty()) slot = cell;
    };
    auto address = [&]() -> AddressParts& {
      auto [it, added] = addresses.try_emplace(role->group);
      if (added) {
        it->second.rank = role->rank;
        it->second.firstColumn = i;
      }
      return it->second;
    };
    switch (role->slot) {
      case FirstName: firstOf(contact.firstName); break;
      case Surname: firstOf(contact.surname); break;
      case FullName: firstOf(fullName); break;
      case Organisation: firstOf(contact.organisation); break;
      case Street: firstOf(address().street); break;
      case StreetExtra: JoinInto(address().extra, cell, ", "); break;
      case City: firstOf(address().address.city); break;
      case PostCode: firstOf(address().address.postCode); break;
      case Region: firstOf(address().address.region); break;
      case Country: firstOf(address().address.country); break;
      case Phone: AddValues(phones, rank, i, cell, map.ownExport); break;
      case Email: AddValues(emails, rank, i, cell, map.ownExport, true); break;
      case Web: AddValues(webs, rank, i, cell, map.ownExport); break;
      case PhoneType:
      case EmailType:
      case EventType:
      case Described: break;
      case Birthday: firstOf(contact.birthday); break;
      case BirthYear: firstOf(year); break;
      case BirthMonth: firstOf(month); break;
      case BirthDay: firstOf(day); break;
      case Note: JoinInto(contact.note, cell, "\n"); break;
      case TitlesBefore: JoinInto(titlesBefore, Trimmed(cell), " "); break;
      case TitlesAfter: JoinInto(titlesAfter, Trimmed(cell), ", "); break;
      case Nickname: JoinInto(contact.nickname, Trimmed(cell), ", "); break;
      case JobTitle: JoinInto(contact.jobTitle, Trimmed(cell), ", "); break;
      case Anniversary: firstOf(contact.anniversary); break;
      case Event:
        if (!anniversaries.contains(role->group)) {
          unmapped();
        } else if (contact.anniversary.empty()) {
          contact.anniversary = Trimmed(cell);
        }
        break;
      case Categories: AddCategories(contact.categories, cell); break;
      case FreeField: contact.freeFields[static_cast<std::size_t>(role->group)] = cell; break;
    }
  }

  if (contact.firstName.empty() && contact.surname.empty()) {
    PartedName name = SplitFullName(fullName);
    contact.surname = std::move(name.surname);
    contact.firstName = std::move(name.firstName);
    contact.titles = TitlesText(name);
  }
  // Titles in columns of their own rather than those of a name given whole.
  if (!titlesBefore.empty() || !titlesAfter.empty()) contact.titles = TitlesText(titlesBefore, titlesAfter);
  if (contact.birthday.empty()) contact.birthday = BirthdayFromParts(year, month, day);

  std::vector<AddressParts> gathered;
  for (auto& [group, parts] : addresses) {
    JoinInto(parts.street, parts.extra, ", ");
    parts.address.street = std::move(parts.street);
    const ContactAddress& a = parts.address;
    if (!a.street.empty() || !a.city.empty() || !a.postCode.empty() || !a.country.empty())
      gathered.push_back(std::move(parts));
  }
  std::sort(gathered.begin(), gathered.end(), [](const AddressParts& a, const AddressParts& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.firstColumn < b.firstColumn;
  });
  for (AddressParts& parts : gathered) contact.addresses.push_back(std::move(parts.address));

  contact.phones = InPreferenceOrder(std::move(phones));
  contact.emails = InPreferenceOrder(std::move(emails));
  contact.webs = InPreferenceOrder(std::move(webs));
  contact.freeFieldCaptions = map.freeFieldCaptions;
  return contact;
}

}  // namespace dorano
