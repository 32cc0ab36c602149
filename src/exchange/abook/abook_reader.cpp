#include "exchange/abook/abook_reader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/contact/full_name.h"
#include "text/ascii_case.h"
#include "text/charset.h"
#include "text/czech_plural.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

constexpr std::string_view kHeader = "# abook addressbook file";
constexpr char kFallbackCharset[] = "ISO-8859-2";
// abook writes a person's field on one line; a longer line is no field of
// its, and memory stays bounded whatever the file holds.
constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;
// A section of a person keeps at most so many notices and unmapped values.
constexpr std::size_t kMaxOfAKind = 100;
// The header and the [format] section come first, within a few lines.
constexpr int kHeaderLines = 20;

// The phones in the order a card takes them: of three phones the card keeps
// two, and the mobile is the one a user calls.
constexpr std::array<std::string_view, 4> kPhoneKeys = {"mobile", "phone", "workphone", "fax"};

std::string_view BlankTrimmed(std::string_view text) { return Trimmed(text, " \t\r"); }

// A list field's values (email, groups: a comma between them), each trimmed.
std::vector<std::string> ListValues(std::string_view text) {
  std::vector<std::string> values;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    if (const std::string_view value = BlankTrimmed(text.substr(0, comma)); !value.empty()) values.emplace_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

// The section being read: a person's fields gathered until the section ends,
// when the phones and the address parts are put in their order.
struct Person {
  Contact contact;
  std::array<std::string, kPhoneKeys.size()> phones;
  ContactAddress address;
  std::string address2;
  bool unmappedCut = false;

  void Notice(long line, std::string text) {
    auto& notices = contact.notices;
    if (notices.size() < kMaxOfAKind) notices.push_back({line, std::move(text)});
    if (notices.size() == kMaxOfAKind) notices.push_back({line, "další upozornění k záznamu vynechána"});
  }

  void Field(long line, std::string_view key, std::string_view value) {
    if (value.empty()) return;
    Contact& c = contact;
    for (std::size_t i = 0; i < kPhoneKeys.size(); ++i) {
      if (key != kPhoneKeys[i]) continue;
      phones[i].assign(value);
      return;
    }
    const std::pair<std::string_view, std::string*> texts[] = {
        {"address", &address.street}, {"address2", &address2},    {"city", &address.city},
        {"state", &address.region},   {"zip", &address.postCode}, {"country", &address.country},
        {"nick", &c.nickname},        {"notes", &c.note},         {"anniversary", &c.anniversary},
        {"birthday", &c.birthday},
    };
    for (const auto& [name, target] : texts) {
      if (key != name) continue;
      target->assign(value);
      return;
    }
    if (key == "name") {
      const PartedName parted = SplitFullName(value);
      c.surname = parted.surname;
      c.firstName = parted.firstName;
      c.titles = TitlesText(parted);
    } else if (key == "email") {
      c.emails = ListValues(value);
    } else if (key == "url") {
      c.webs = {std::string(value)};
    } else if (key == "groups") {
      c.categories.clear();
      for (const std::string& group : ListValues(value)) c.categories += (c.categories.empty() ? "" : ", ") + group;
    } else if (c.unmapped.size() < kMaxOfAKind) {
      // custom1-5, and the fields a user's abookrc declares.
      c.unmapped.push_back({std::string(key), std::string(value)});
    } else if (!std::exchange(unmappedCut, true)) {
      Notice(line, "více než " + CzechCount(kMaxOfAKind, "hodnota", "hodnoty", "hodnot") +
                       " bez místa na kartě, další vynechány");
    }
  }

  // The contact as the section gave it.
  Contact& Finished() {
    for (std::string& phone : phones)
      if (!phone.empty()) contact.phones.push_back(std::move(phone));
    if (!address2.empty()) address.street += (address.street.empty() ? "" : ", ") + address2;
    const ContactAddress& a = address;
    if (!a.street.empty() || !a.city.empty() || !a.postCode.empty() || !a.region.empty() || !a.country.empty())
      contact.addresses.push_back(std::move(address));
    return contact;
  }
};

// Hands source out line by line, a line cut at kMaxLineBytes (and marked so),
// without its line break.
class LineReader {
 public:
  explicit LineReader(ByteSource& source) : source_(source), buffer_(65536) {}

  // false at the end or on a read error (error() then tells).
  bool Next(std::string& line, bool& cut) {
    line.clear();
    cut = false;
    bool any = false;
    for (;;) {
      if (position_ == count_) {
        position_ = 0;
        if ((error_ = source_.Read(buffer_, count_)) != 0 || count_ == 0) return any;
      }
      any = true;
      const char c = buffer_[position_++];
      if (c == '\n') return true;
      if (line.size() < kMaxLineBytes) {
        line.push_back(c);
      } else {
        cut = true;
      }
    }
  }
  int error() const { return error_; }

 private:
  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t count_ = 0;
  std::size_t position_ = 0;
  int error_ = 0;
};

// A line that says where a section begins: its name, or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return BlankTrimmed(line.substr(1, line.size() - 2));
}

}  // namespace

AbookReadResult ReadAbook(ByteSource& source, const std::string& charset,
                          const std::function<void(const Contact&)>& onContact,
                          const std::function<void(ContactNotice&&)>& onNotice) {
  AbookReadResult result;
  LineReader lines(source);
  std::optional<Person> person;
  bool inSection = false;
  bool fallbackReported = false;
  const auto finish = [&] {
    if (!person) return;
    onContact(person->Finished());
    ++result.contacts;
    person.reset();
  };
  // A notice goes with the person whose section it is in.
  const auto notice = [&](long line, std::string text) {
    if (person) return person->Notice(line, std::move(text));
    onNotice({line, std::move(text)});
  };
  std::string raw;
  std::string converted;
  bool cut = false;
  for (long number = 1; lines.Next(raw, cut); ++number) {
    if (cut) {
      notice(number, "řádek delší než " + CzechCount(kMaxLineBytes, "bajt", "bajty", "bajtů") + " vynechán");
      continue;
    }
    std::string_view line = BlankTrimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    if (!IsValidUtf8(line)) {
      if (charset.empty() && !std::exchange(fallbackReported, true))
        notice(number, std::string("text není v UTF-8, čten jako ") + kFallbackCharset +
                           " (jinou znakovou sadu určí --charset)");
      auto text = ConvertToUtf8(line, charset.empty() ? kFallbackCharset : charset);
      if (!text) {
        notice(number,
               "řádek nelze převést ze znakové sady " + (charset.empty() ? kFallbackCharset : charset) + ", vynechán");
        continue;
      }
      line = converted = std::move(*text);
    }
    if (const auto section = SectionName(line)) {
      finish();
      inSection = true;
      if (!EqualsIgnoringCase(*section, "format")) {
        person.emplace();
        person->contact.line = number;
      }
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      notice(number, "řádek bez „=“ vynechán");
    } else if (person) {
      // abook writes its keys in small letters.
      person->Field(number, BlankTrimmed(line.substr(0, equals)), BlankTrimmed(line.substr(equals + 1)));
    } else if (!inSection) {
      notice(number, "řádek před prvním oddílem vynechán");
    }
  }
  if (lines.error()) {
    result.status = AbookReadStatus::kUnreadable;
    result.error = lines.error();
    return result;
  }
  finish();
  if (result.contacts == 0) result.status = AbookReadStatus::kNotAbook;
  return result;
}

std::string AbookReadErrorText(AbookReadStatus status) {
  switch (status) {
    case AbookReadStatus::kOk: return "";
    case AbookReadStatus::kUnreadable: return "soubor nelze přečíst";
    case AbookReadStatus::kNotAbook: return "v souboru není žádný kontakt adresáře abook (oddíl [0], [1], ...)";
  }
  return "";
}

int IsAbookBook(ByteSource& source, bool& found) {
  found = false;
  LineReader lines(source);
  std::string raw;
  bool cut = false;
  bool inFormat = false;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  for (int number = 1; number <= kHeaderLines && !found && lines.Next(raw, cut); ++number) {
    std::string_view line = BlankTrimmed(raw);
    if (number == 1 && line.starts_with(kBom)) line = BlankTrimmed(line.substr(kBom.size()));
    if (cut || line.empty()) continue;
    if (const auto section = SectionName(line)) {
      if (!EqualsIgnoringCase(*section, "format")) break;
      inFormat = true;
    } else if (number == 1 && line == kHeader) {
      found = true;
    } else if (inFormat && line.find('=') != std::string_view::npos) {
      const std::size_t equals = line.find('=');
      found = EqualsIgnoringCase(BlankTrimmed(line.substr(0, equals)), "program") &&
              EqualsIgnoringCase(BlankTrimmed(line.substr(equals + 1)), "abook");
    }
  }
  if (lines.error()) return lines.error();
  return source.Rewind();
}

}  // namespace dorano
