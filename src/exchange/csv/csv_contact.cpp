#include "exchange/csv/csv_contact.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv/csv_formula_guard.h"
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

void AddValues(std::vector<RankedValue>& values, int rank, std::size_t column, std::string_view cell) {
  std::size_t start = 0;
  while (start <= cell.size()) {
    auto end = cell.find(kValueSeparator, start);
    if (end == std::string_view::npos) end = cell.size();
    const std::string_view value = Trimmed(cell.substr(start, end - start));
    if (!value.empty()) values.push_back({rank, column, std::string(value)});
    start = end + kValueSeparator.size();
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
  const std::size_t headerSize = map.columns.size();
  if (record.fields.size() != headerSize) {
    contact.notices.push_back({record.line, "záznam má " + std::to_string(record.fields.size()) + " polí, záhlaví " +
                                                std::to_string(headerSize)});
  }

  // Which numbered values their type marks as preferred ("* Home").
  std::map<std::pair<ColumnSlot, int>, bool> preferred;
  for (std::size_t i = 0; i < headerSize && i < record.fields.size(); ++i) {
    const auto& role = map.columns[i];
    if (role && (role->slot == PhoneType || role->slot == EmailType) && Trimmed(record.fields[i]).starts_with('*'))
      preferred[{role->slot == PhoneType ? Phone : Email, role->group}] = true;
  }

  std::vector<RankedValue> phones;
  std::vector<RankedValue> emails;
  std::vector<RankedValue> webs;
  std::map<int, AddressParts> addresses;
  std::string fullName;
  std::string year;
  std::string month;
  std::string day;
  for (std::size_t i = 0; i < headerSize && i < record.fields.size(); ++i) {
    const auto& role = map.columns[i];
    if (!role) continue;
    const std::string cell = map.ownExport ? UnguardedText(record.fields[i]) : record.fields[i];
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
      case Phone: AddValues(phones, rank, i, cell); break;
      case Email: AddValues(emails, rank, i, cell); break;
      case Web: AddValues(webs, rank, i, cell); break;
      case PhoneType:
      case EmailType: break;
      case Birthday: firstOf(contact.birthday); break;
      case BirthYear: firstOf(year); break;
      case BirthMonth: firstOf(month); break;
      case BirthDay: firstOf(day); break;
      case Note: JoinInto(contact.note, cell, "\n"); break;
      case FreeField: contact.freeFields[static_cast<std::size_t>(role->group)] = cell; break;
    }
  }

  if (contact.firstName.empty() && contact.surname.empty() && !fullName.empty()) {
    // "Jan Novák": the last word is the surname.
    const std::string_view name = Trimmed(fullName);
    const auto space = name.find_last_of(' ');
    if (space == std::string_view::npos) {
      contact.surname = name;
    } else {
      contact.firstName = Trimmed(name.substr(0, space));
      contact.surname = name.substr(space + 1);
    }
  }
  if (contact.birthday.empty()) contact.birthday = BirthdayFromParts(year, month, day);

  std::vector<AddressParts> gathered;
  for (auto& [group, parts] : addresses) {
    JoinInto(parts.street, parts.extra, ", ");
    parts.address.street = std::move(parts.street);
    const ContactAddress& a = parts.address;
    if (!a.street.empty() || !a.city.empty() || !a.postCode.empty()) gathered.push_back(std::move(parts));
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
