#include "exchange/vcard/vcard_reader.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/contact/birthday_date.h"
#include "exchange/contact/full_name.h"
#include "exchange/io/byte_streams.h"
#include "exchange/vcard/own_product.h"
#include "exchange/vcard/vcard_lines.h"
#include "exchange/vcard/vcard_property.h"
#include "text/ascii_case.h"
#include "text/charset.h"
#include "text/czech_plural.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

constexpr char kFallbackCharset[] = "WINDOWS-1250";
// What one card may hold, so that a hostile card cannot take the memory: the
// values of one kind, the notices, the note's bytes.
constexpr std::size_t kMaxValuesOfAKind = 100;
constexpr std::size_t kMaxNotices = 100;
constexpr std::size_t kMaxNoteBytes = kMaxVcardLineBytes;

// The most preferred first; equal ranks keep the source's order. A card holds
// a few values of a kind (at most kMaxValuesOfAKind), which an insertion sort
// orders in place.
// A BDAY's value, where a year the X-APPLE-OMIT-YEAR parameter names stands
// for a birthday without one (as phones write it in vCard 3.0) turned into the
// year-less form.
std::string BirthdayText(const VcardProperty& property, std::string_view value) {
  const auto omittedYear = ParameterValue(property, "X-APPLE-OMIT-YEAR");
  if (!omittedYear) return std::string(value);
  auto birthday = ParseExchangedBirthday(value);
  if (!birthday || !birthday->year || std::to_string(*birthday->year) != Trimmed(*omittedYear))
    return std::string(value);
  birthday->year.reset();
  return IsoBirthdayText(*birthday);
}

template <typename Value>
void SortByPreference(std::vector<Value>& values, std::vector<int>& ranks) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    for (std::size_t j = i; j > 0 && ranks[j - 1] > ranks[j]; --j) {
      std::swap(ranks[j - 1], ranks[j]);
      std::swap(values[j - 1], values[j]);
    }
  }
}

// What the reader does with a property, told by its name once per line.
enum class PropertyKind {
  kEnd,
  kBinary,
  kN,
  kFn,
  kOrg,
  kAdr,
  kTel,
  kEmail,
  kUrl,
  kBday,
  kNote,
  kNickname,
  kTitle,  // TITLE and ROLE
  kCategories,
  kAnniversary,
  kOwnField,
  kUnmapped,  // a value a card has no place for, reported
  kIgnored,   // what describes the vCard rather than the person
};

// Properties about the vCard itself or repeating what others hold, which a
// card loses nothing by leaving out.
bool SaysNothingOfThePerson(std::string_view name) {
  constexpr std::string_view kNames[] = {
      "VERSION", "PRODID",         "REV",          "UID",       "KIND",       "SOURCE",
      "NAME",    "PROFILE",        "CLIENTPIDMAP", "LABEL",     "MAILER",     "SORT-STRING",
      "BEGIN",   "X-MOZILLA-HTML", "X-ABUID",      "X-ABLABEL", "X-ABSHOWAS", "X-EVOLUTION-FILE-AS",
  };
  for (const std::string_view known : kNames)
    if (EqualsIgnoringCase(name, known)) return true;
  return false;
}

PropertyKind KnownKindOf(std::string_view name);

PropertyKind KindOf(std::string_view name) {
  const PropertyKind kind = KnownKindOf(name);
  if (kind != PropertyKind::kIgnored || SaysNothingOfThePerson(name)) return kind;
  return PropertyKind::kUnmapped;
}

PropertyKind KnownKindOf(std::string_view name) {
  const auto is = [name](std::string_view known) { return EqualsIgnoringCase(name, known); };
  // By the first letter, so that a line costs one or two comparisons.
  switch (name.empty() ? '\0' : UpperAscii(name[0])) {
    case 'A':
      return is("ADR") ? PropertyKind::kAdr : is("ANNIVERSARY") ? PropertyKind::kAnniversary : PropertyKind::kIgnored;
    case 'C': return is("CATEGORIES") ? PropertyKind::kCategories : PropertyKind::kIgnored;
    case 'B': return is("BDAY") ? PropertyKind::kBday : PropertyKind::kIgnored;
    case 'E': return is("END") ? PropertyKind::kEnd : is("EMAIL") ? PropertyKind::kEmail : PropertyKind::kIgnored;
    case 'F': return is("FN") ? PropertyKind::kFn : PropertyKind::kIgnored;
    case 'K': return is("KEY") ? PropertyKind::kBinary : PropertyKind::kIgnored;
    case 'L': return is("LOGO") ? PropertyKind::kBinary : PropertyKind::kIgnored;
    case 'N':
      return is("N")          ? PropertyKind::kN
             : is("NOTE")     ? PropertyKind::kNote
             : is("NICKNAME") ? PropertyKind::kNickname
                              : PropertyKind::kIgnored;
    case 'O': return is("ORG") ? PropertyKind::kOrg : PropertyKind::kIgnored;
    case 'P': return is("PHOTO") ? PropertyKind::kBinary : PropertyKind::kIgnored;
    case 'S': return is("SOUND") ? PropertyKind::kBinary : PropertyKind::kIgnored;
    case 'R': return is("ROLE") ? PropertyKind::kTitle : PropertyKind::kIgnored;
    case 'T': return is("TEL") ? PropertyKind::kTel : is("TITLE") ? PropertyKind::kTitle : PropertyKind::kIgnored;
    case 'U': return is("URL") ? PropertyKind::kUrl : PropertyKind::kIgnored;
    case 'X':
      if (StartsWithIgnoringCase(name, "X-DORANO-FIELD")) return PropertyKind::kOwnField;
      return is("X-ANNIVERSARY") || is("X-EVOLUTION-ANNIVERSARY") ? PropertyKind::kAnniversary : PropertyKind::kIgnored;
    default: return PropertyKind::kIgnored;
  }
}

// A line of a 2.1 base64 value that its writer did not indent.
bool LooksLikeBase64(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=' || c == ' ' || c == '\t';
  });
}

// Bytes that are not UTF-8 become "?", so that nothing downstream meets them.
std::string ValidUtf8Only(std::string_view bytes) {
  // Most texts are UTF-8 already, which one check tells.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t length = 1;
    while (length <= 4 && i + length <= bytes.size() && !IsValidUtf8(bytes.substr(i, length))) ++length;
    if (length <= 4 && i + length <= bytes.size()) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out.push_back('?');
      ++i;
    }
  }
  return out;
}

// One card as it is read: the Contact filled as its lines come, with the
// preferences of its phones, e-mails and addresses, which are put in order at
// its end. One is kept for the whole source, so that its buffers serve card
// after card.
struct CardInProgress {
  Contact contact;
  // Whether N gave a family or given name (an additional one alone does not
  // make an unfinished card readable).
  bool namedInN = false;
  std::string fn;
  std::vector<int> phoneRanks;
  std::vector<int> emailRanks;
  std::vector<int> addressRanks;
  bool inBase64 = false;
  std::set<std::string> overflowReported;

  // Empties the card for the next one, which begins on line, and keeps the
  // buffers. A field added above is emptied here.
  void Restart(long line) {
    Clear(contact);
    contact.line = line;
    namedInN = false;
    fn.clear();
    phoneRanks.clear();
    emailRanks.clear();
    addressRanks.clear();
    inBase64 = false;
    overflowReported.clear();
  }
};

class Reader {
 public:
  Reader(const VcardReadOptions& options, const std::function<void(const Contact&)>& onContact,
         const std::function<void(ContactNotice&&)>& onNotice)
      : options_(options), onContact_(onContact), onNotice_(onNotice), fallbackReported_(options.fallbackNoticed) {}

  VcardReadResult Read(std::istream& in);

 private:
  void Line(const VcardLine& line);
  // The line just taken apart into property_.
  void Property(long line);
  // The property's value as UTF-8: a view into the line, or into one of the
  // buffers below when it had to be decoded.
  std::string_view Text(const VcardProperty& property, long line);
  void Notice(long line, std::string text);
  // Whether one more value of the property's kind fits, given the count so
  // far; the first one that does not is reported.
  bool Room(std::size_t count, const VcardProperty& property, long line);
  // Keeps a value for the report of what the card could not take.
  void Unmapped(long line, std::string name, std::string_view value);
  void Begin(long line);
  void Finish();
  void Unterminated(long line);
  // The card between BEGIN and END; the members above that use it are
  // called only while one is in progress.
  CardInProgress& Current();

  const VcardReadOptions& options_;
  const std::function<void(const Contact&)>& onContact_;
  const std::function<void(ContactNotice&&)>& onNotice_;
  CardInProgress card_;
  bool inCard_ = false;
  // The line being read and what its value is decoded into, their buffers
  // kept from line to line.
  VcardProperty property_;
  std::string decoded_;
  std::string converted_;
  std::string unescaped_;
  std::string joined_;
  ContactAddress address_;
  long begun_ = 0;
  long delivered_ = 0;
  bool outsideReported_ = false;
  bool fallbackReported_;
  bool afterCard_ = false;  // the last line not blank ended a card
};

VcardReadResult Reader::Read(std::istream& in) {
  VcardLineReader lines(in);
  VcardLine line;
  while (lines.Next(line)) Line(line);
  const bool endsAfterCard = afterCard_ && !inCard_;
  if (inCard_) Unterminated(line.number);
  VcardReadResult result{VcardReadStatus::kOk, delivered_, lines.lines(), fallbackReported_, endsAfterCard};
  if (lines.failed()) {
    result.status = VcardReadStatus::kUnreadable;
  } else if (lines.empty()) {
    result.status = VcardReadStatus::kEmpty;
  } else if (begun_ == 0) {
    result.status = lines.utf16() ? VcardReadStatus::kUtf16 : VcardReadStatus::kNotVcard;
  } else if (delivered_ == 0) {
    result.status = VcardReadStatus::kNothingReadable;
  }
  return result;
}

void Reader::Line(const VcardLine& line) {
  const std::string_view text = Trimmed(line.text);
  if (!text.empty()) afterCard_ = false;
  if (EqualsIgnoringCase(text, "BEGIN:VCARD")) {
    if (inCard_) Unterminated(line.number);
    Begin(line.number);
    return;
  }
  if (!inCard_) {
    // One report for a run of stray lines, so that a foreign file with a card
    // somewhere inside does not bury the output.
    if (!text.empty() && !outsideReported_) onNotice_({line.number, "řádek mimo záznam vCard vynechán"});
    outsideReported_ = !text.empty();
    return;
  }
  if (text.empty()) {
    card_.inBase64 = false;
    return;
  }
  const bool parsed = ParseVcardProperty(line.text, property_);
  if (line.cut) {
    if (!parsed || KindOf(property_.name) != PropertyKind::kBinary)
      Notice(line.number, "řádek delší než " + CzechCount(kMaxVcardLineBytes, "bajt", "bajty", "bajtů") + " vynechán");
    return;
  }
  if (!parsed) {
    if (!(card_.inBase64 && LooksLikeBase64(text))) Notice(line.number, "řádek bez dvojtečky vynechán");
    return;
  }
  card_.inBase64 = false;
  Property(line.number);
}

CardInProgress& Reader::Current() {
  if (!inCard_) throw std::logic_error("vCard: no card in progress");
  return card_;
}

void Reader::Notice(long line, std::string text) {
  auto& notices = Current().contact.notices;
  if (notices.size() < kMaxNotices) notices.push_back({line, std::move(text)});
  if (notices.size() == kMaxNotices) notices.push_back({line, "další upozornění k záznamu vynechána"});
}

void Reader::Unmapped(long line, std::string name, std::string_view value) {
  CardInProgress& card = Current();
  if (card.contact.unmapped.size() < kMaxValuesOfAKind) {
    card.contact.unmapped.push_back({std::move(name), std::string(value)});
  } else if (card.overflowReported.insert("").second) {
    Notice(line, "více než " + CzechCount(kMaxValuesOfAKind, "hodnota", "hodnoty", "hodnot") +
                     " bez místa na kartě, další vynechány");
  }
}

bool Reader::Room(std::size_t count, const VcardProperty& property, long line) {
  if (count < kMaxValuesOfAKind) return true;
  if (count == kMaxValuesOfAKind && Current().overflowReported.insert(UpperAscii(property.name)).second)
    Notice(line, "více než " + CzechCount(kMaxValuesOfAKind, "hodnota", "hodnoty", "hodnot") + " " +
                     UpperAscii(property.name) + ", další vynechány");
  return false;
}

void Reader::Begin(long line) {
  card_.Restart(line);
  inCard_ = true;
  outsideReported_ = false;
  ++begun_;
}

std::string_view Reader::Text(const VcardProperty& property, long line) {
  std::string_view bytes = property.value;
  if (EqualsIgnoringCase(ParameterValue(property, "ENCODING").value_or(""), "QUOTED-PRINTABLE")) {
    bool broken = false;
    decoded_ = DecodeQuotedPrintable(bytes, broken);
    bytes = decoded_;
    if (broken) Notice(line, "chybná sekvence quoted-printable v " + UpperAscii(property.name) + " ponechána, jak je");
  }
  if (const auto charset = ParameterValue(property, "CHARSET"); charset && !EqualsIgnoringCase(*charset, "UTF-8")) {
    if (auto converted = ConvertToUtf8(bytes, std::string(*charset))) return converted_ = std::move(*converted);
    Notice(line,
           "text v " + UpperAscii(property.name) + " nelze převést ze znakové sady „" + ValidUtf8Only(*charset) + "“");
  }
  if (IsValidUtf8(bytes)) return bytes;
  const std::string charset = options_.charset.empty() ? kFallbackCharset : options_.charset;
  if (options_.charset.empty() && !fallbackReported_) {
    fallbackReported_ = true;
    Notice(line,
           std::string("text není v UTF-8, čten jako ") + kFallbackCharset + " (jinou znakovou sadu určí --charset)");
  }
  if (auto converted = ConvertToUtf8(bytes, charset)) return converted_ = std::move(*converted);
  Notice(line, "neplatné bajty v " + UpperAscii(property.name) + " nahrazeny „?“");
  return converted_ = ValidUtf8Only(bytes);
}

void Reader::Property(long line) {
  const VcardProperty& property = property_;
  const PropertyKind kind = KindOf(property.name);
  CardInProgress& card = Current();
  if (kind == PropertyKind::kEnd) {
    if (EqualsIgnoringCase(Trimmed(property.value), "VCARD")) {
      Finish();
      afterCard_ = true;
    }
    return;
  }
  if (kind == PropertyKind::kBinary) {
    const std::string_view encoding = ParameterValue(property, "ENCODING").value_or("");
    card.inBase64 = EqualsIgnoringCase(encoding, "BASE64") || EqualsIgnoringCase(encoding, "B");
    return;
  }
  if (kind == PropertyKind::kIgnored) {
    if (EqualsIgnoringCase(property.name, "PRODID") && Trimmed(property.value).starts_with(kOwnProductPrefix))
      card.contact.fromOwnExport = true;
    return;
  }
  const std::string_view text = Text(property, line);
  Contact& contact = card.contact;
  if (kind == PropertyKind::kN) {
    const VcardComponents parts = SplitComponents(text);
    contact.surname.assign(JoinValues(parts[0], " ", joined_));
    contact.firstName.assign(JoinValues(parts[1], " ", joined_));
    card.namedInN = !contact.surname.empty() || !contact.firstName.empty();
    if (const std::string_view additional = JoinValues(parts[2], " ", joined_); !additional.empty()) {
      if (!contact.firstName.empty()) contact.firstName += ' ';
      contact.firstName += additional;
    }
    const std::string before(JoinValues(parts[3], " ", joined_));
    contact.titles = TitlesText(before, JoinValues(parts[4], ", ", joined_));
  } else if (kind == PropertyKind::kFn) {
    card.fn.assign(Trimmed(Unescape(text, unescaped_)));
  } else if (kind == PropertyKind::kOrg) {
    if (contact.organisation.empty()) {
      const VcardComponents parts = SplitComponents(text);
      contact.organisation.assign(Trimmed(Unescape(parts[0], unescaped_)));
      std::string units;
      for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view unit = Trimmed(Unescape(parts[i], unescaped_));
        if (!unit.empty()) units += (units.empty() ? "" : "; ") + std::string(unit);
      }
      if (!units.empty()) Unmapped(line, "ORG (další části)", units);
    }
  } else if (kind == PropertyKind::kAdr) {
    const VcardComponents parts = SplitComponents(text);
    ContactAddress& address = address_;
    address.street.assign(JoinValues(parts[2], ", ", joined_));
    if (const std::string_view extended = JoinValues(parts[1], ", ", joined_); !extended.empty()) {
      if (!address.street.empty()) address.street += ", ";
      address.street += extended;
    }
    address.city.assign(JoinValues(parts[3], ", ", joined_));
    address.postCode.assign(JoinValues(parts[5], " ", joined_));
    address.region.assign(JoinValues(parts[4], ", ", joined_));
    address.country.assign(JoinValues(parts[6], ", ", joined_));
    if ((!address.street.empty() || !address.city.empty() || !address.postCode.empty() || !address.country.empty()) &&
        Room(contact.addresses.size(), property, line)) {
      contact.addresses.push_back(address);
      card.addressRanks.push_back(PreferenceRank(property));
    }
  } else if (kind == PropertyKind::kTel || kind == PropertyKind::kEmail) {
    std::string_view value = Trimmed(Unescape(text, unescaped_));
    const bool tel = kind == PropertyKind::kTel;
    const std::string_view scheme = tel ? "tel:" : "mailto:";
    while (StartsWithIgnoringCase(value, scheme)) value = Trimmed(value.substr(scheme.size()));
    auto& values = tel ? contact.phones : contact.emails;
    if (!value.empty() && Room(values.size(), property, line)) {
      values.emplace_back(value);
      // Without a preference a mobile goes before the other phones: of three
      // phones the card keeps two, and the mobile is the one a user calls.
      int rank = PreferenceRank(property);
      if (tel && rank > kLastPreference && !HasType(property, "CELL")) ++rank;
      (tel ? card.phoneRanks : card.emailRanks).push_back(rank);
    }
  } else if (kind == PropertyKind::kUrl) {
    if (const std::string_view url = Trimmed(Unescape(text, unescaped_));
        !url.empty() && Room(contact.webs.size(), property, line))
      contact.webs.emplace_back(url);
  } else if (kind == PropertyKind::kBday) {
    if (contact.birthday.empty()) contact.birthday = BirthdayText(property, Trimmed(Unescape(text, unescaped_)));
  } else if (kind == PropertyKind::kNickname || kind == PropertyKind::kTitle || kind == PropertyKind::kCategories) {
    std::string& value = kind == PropertyKind::kNickname ? contact.nickname
                         : kind == PropertyKind::kTitle  ? contact.jobTitle
                                                         : contact.categories;
    // NICKNAME and CATEGORIES are lists, a comma between their values.
    const std::string_view values = kind == PropertyKind::kTitle ? Trimmed(Unescape(text, unescaped_))
                                                                 : JoinValues(SplitComponents(text)[0], ", ", joined_);
    if (!values.empty()) value += (value.empty() ? "" : ", ") + std::string(values);
  } else if (kind == PropertyKind::kAnniversary) {
    if (contact.anniversary.empty()) contact.anniversary.assign(Trimmed(Unescape(text, unescaped_)));
  } else if (kind == PropertyKind::kUnmapped) {
    if (const std::string_view value = Trimmed(Unescape(text, unescaped_)); !value.empty())
      Unmapped(line, UpperAscii(property.name), value);
  } else if (kind == PropertyKind::kNote) {
    const std::string_view note = Unescape(text, unescaped_);
    if (contact.note.size() + note.size() >= kMaxNoteBytes) {
      Notice(line,
             "poznámka delší než " + CzechCount(kMaxNoteBytes, "bajt", "bajty", "bajtů") + ", další text vynechán");
    } else {
      if (!contact.note.empty() && !note.empty()) contact.note += '\n';
      contact.note += note;
    }
  } else if (auto own = OwnFreeFieldOf(property)) {
    contact.freeFields[own->slot] = Unescape(text, unescaped_);
    if (own->caption) contact.freeFieldCaptions[own->slot] = std::move(own->caption);
  }
}

void Reader::Finish() {
  CardInProgress& card = Current();
  Contact& contact = card.contact;
  // Without a name in N, the formatted name; but a company's card repeats its
  // organisation there, which is no person's name. The name's titles go
  // where N's would.
  if (contact.surname.empty() && contact.firstName.empty() && !card.fn.empty() && card.fn != contact.organisation) {
    PartedName name = SplitFullName(card.fn);
    contact.surname = std::move(name.surname);
    contact.firstName = std::move(name.firstName);
    if (contact.titles.empty()) contact.titles = TitlesText(name);
  }
  SortByPreference(contact.phones, card.phoneRanks);
  SortByPreference(contact.emails, card.emailRanks);
  SortByPreference(contact.addresses, card.addressRanks);
  onContact_(contact);
  ++delivered_;
  inCard_ = false;
}

void Reader::Unterminated(long line) {
  const CardInProgress& card = Current();
  const bool readable =
      card.namedInN || !card.fn.empty() || !card.contact.organisation.empty() || !card.contact.emails.empty();
  if (!readable) {
    onNotice_({card.contact.line, "záznam bez END:VCARD a bez jména vynechán", NoticeKind::kCardDropped});
    inCard_ = false;
    return;
  }
  Notice(line, "záznam nekončí END:VCARD; převzato, co bylo přečteno");
  Finish();
}

}  // namespace

VcardReadResult ReadVcards(std::istream& in, const VcardReadOptions& options,
                           const std::function<void(const Contact&)>& onContact,
                           const std::function<void(ContactNotice&&)>& onNotice) {
  return Reader(options, onContact, onNotice).Read(in);
}

// The vCard reader's blocks are read past the source's buffer only when they
// are at least as large as it.
static_assert(kVcardBlockBytes >= kByteSourceBufferBytes);

VcardReadResult ReadVcards(ByteSource& source, const VcardReadOptions& options,
                           const std::function<void(const Contact&)>& onContact,
                           const std::function<void(ContactNotice&&)>& onNotice, int& readError) {
  ByteSourceBuf buffer(source);
  std::istream in(&buffer);
  const VcardReadResult result = ReadVcards(in, options, onContact, onNotice);
  readError = buffer.error();
  return result;
}

std::optional<OwnFreeField> OwnFreeFieldOf(const VcardProperty& property) {
  constexpr std::string_view kName = "X-DORANO-FIELD";
  if (!StartsWithIgnoringCase(property.name, kName)) return std::nullopt;
  const std::string_view slot = property.name.substr(kName.size());
  if (slot.size() != 1 || slot[0] < '1' || slot[0] > '3') return std::nullopt;
  OwnFreeField own{static_cast<std::size_t>(slot[0] - '1'), std::nullopt};
  if (const auto caption = ParameterValue(property, "X-CAPTION")) own.caption = ValidUtf8Only(DecodeCaret(*caption));
  return own;
}

std::string VcardReadErrorText(VcardReadStatus status) {
  switch (status) {
    case VcardReadStatus::kOk: return "";
    case VcardReadStatus::kEmpty: return "soubor je prázdný";
    case VcardReadStatus::kUnreadable: return "soubor nelze přečíst";
    case VcardReadStatus::kUtf16: return "soubor je v kódování UTF-16; uložte jej v UTF-8";
    case VcardReadStatus::kNotVcard: return "soubor není ve formátu vCard (chybí BEGIN:VCARD)";
    case VcardReadStatus::kNothingReadable: return "v souboru není žádný čitelný záznam vCard";
  }
  return "";
}

}  // namespace dorano
