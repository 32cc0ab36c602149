/*
 * Reads a vCard stream and hands over each contact as soon as its card ends. Reader::Read feeds
 * logical lines to Line, which opens cards and sends parsed properties to Property; that decodes
 * values into card_, and Finish settles the name and the order of preference before delivery.
 * Notices about an open card travel inside its contact, while stray lines and dropped cards go
 * straight to onNotice. The status is known only at the end of the source, so contacts may already
 * have been delivered when a read error is returned.
 */
#include "cli/vcard_reader.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/ascii_case.h"
#include "cli/charset.h"
#include "cli/trimmed.h"
#include "cli/vcard_lines.h"
#include "cli/vcard_property.h"

namespace dorano {
namespace {

// Used for bytes that are not valid UTF-8 when the options name no character set.
constexpr char kFallbackCharset[] = "WINDOWS-1250";
// What one card may hold, so that a hostile card cannot take the memory: the
// values of one kind, the notices, the note's bytes.
constexpr std::size_t kMaxValuesOfAKind = 100;
// One closing entry may follow these, so a contact carries at most 101 notices.
constexpr std::size_t kMaxNotices = 100;
// Counts all NOTE properties of a card together.
constexpr std::size_t kMaxNoteBytes = kMaxVcardLineBytes;

template <typename Value>
struct Ranked {
  int rank;
  Value value;
};

// The most preferred first; equal ranks keep the source's order.
template <typename Value>
std::vector<Value> ByPreference(std::vector<Ranked<Value>> values) {
  // A lower rank is preferred: ranks 101, 1, 101 come out as the second value, the first, the
  // third.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
  std::vector<Value> sorted;
  sorted.reserve(values.size());
  for (auto& v : values) sorted.push_back(std::move(v.value));
  return sorted;
}

// The values of these properties are never decoded or stored.
bool IsBinaryProperty(std::string_view name) {
  return name == "PHOTO" || name == "LOGO" || name == "SOUND" || name == "KEY";
}

// A line of a 2.1 base64 value that its writer did not indent.
bool LooksLikeBase64(std::string_view line) {
  // An ordinary word passes this test too, so the caller also checks that a base64 value is open.
  return std::all_of(line.begin(), line.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=' || c == ' ' || c == '\t';
  });
}

// Bytes that are not UTF-8 become "?", so that nothing downstream meets them.
std::string ValidUtf8Only(std::string_view bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Tries one to four bytes, the longest a UTF-8 character can be, until they are valid. When
    // none are, one byte becomes "?" and the search resumes at the next, so a stray 0xE1 between
    // "a" and "b" gives "a?b".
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

// One card as it is read: the values in the order met, with their
// preferences, turned into a Contact at its end.
struct CardInProgress {
  Contact contact;
  // Components still escaped; Finish joins them. Empty when the card has no N.
  std::optional<std::vector<std::string>> n;
  std::string fn;
  std::vector<Ranked<std::string>> phones;
  std::vector<Ranked<std::string>> emails;
  std::vector<Ranked<ContactAddress>> addresses;
  // Whether lines without a colon may still belong to a base64 value; a blank line or the next
  // parsed property ends it.
  bool inBase64 = false;
  // Names of the properties whose overflow has already been reported.
  std::set<std::string> overflowReported;
};

class Reader {
 public:
  Reader(const VcardReadOptions& options, const std::function<void(const Contact&)>& onContact,
         const std::function<void(ContactNotice&&)>& onNotice)
      : options_(options), onContact_(onContact), onNotice_(onNotice) {}

  VcardReadResult Read(std::istream& in);

 private:
  void Line(const VcardLine& line);
  // Both take the property's value over.
  void Property(VcardProperty&& property, const VcardLine& line);
  std::string Text(VcardProperty& property, long line);
  void Notice(long line, std::string text);
  // Whether one more value of the property's kind fits, given the count so
  // far; the first one that does not is reported.
  bool Room(std::size_t count, const VcardProperty& property, long line);
  void Begin(long line);
  void Finish();
  void Unterminated(long line);
  // The card between BEGIN and END; the members above that use it are
  // called only while one is in progress.
  CardInProgress& Current();

  // References to the arguments of ReadVcards, which must outlive the Reader.
  const VcardReadOptions& options_;
  const std::function<void(const Contact&)>& onContact_;
  const std::function<void(ContactNotice&&)>& onNotice_;
  // Holds a value from BEGIN until Finish or Unterminated resets it.
  std::optional<CardInProgress> card_;
  // The line being read, its buffers kept from line to line.
  VcardProperty property_;
  long begun_ = 0;
  long delivered_ = 0;
  // Whether the last line outside a card was a stray one; a blank line or a new card clears it.
  bool outsideReported_ = false;
  // Once for the whole source, not once for each card.
  bool fallbackReported_ = false;
};

VcardReadResult Reader::Read(std::istream& in) {
  VcardLineReader lines(in);
  VcardLine line;
  while (lines.Next(line)) Line(line);
  // The source ended inside a card. A Next that returns false leaves line.number at the last line
  // read.
  if (card_) Unterminated(line.number);
  // The order of these tests matters: an unreadable or empty source has begun no card either, and
  // would otherwise be reported as not being a vCard.
  if (lines.failed()) return {VcardReadStatus::kUnreadable, delivered_};
  if (lines.empty()) return {VcardReadStatus::kEmpty, 0};
  // UTF-16 puts a zero byte beside each ASCII letter, so BEGIN:VCARD is not recognised in it.
  if (begun_ == 0) return {lines.utf16() ? VcardReadStatus::kUtf16 : VcardReadStatus::kNotVcard, 0};
  if (delivered_ == 0) return {VcardReadStatus::kNothingReadable, 0};
  return {VcardReadStatus::kOk, delivered_};
}

void Reader::Line(const VcardLine& line) {
  const std::string_view text = Trimmed(line.text);
  if (EqualsIgnoringCase(text, "BEGIN:VCARD")) {
    // A BEGIN inside an open card closes that card first, since Begin would overwrite it.
    if (card_) Unterminated(line.number);
    Begin(line.number);
    return;
  }
  if (!card_) {
    // One report for a run of stray lines, so that a foreign file with a card
    // somewhere inside does not bury the output.
    if (!text.empty() && !outsideReported_) onNotice_({line.number, "řádek mimo záznam vCard vynechán"});
    // A blank line ends the run: two stray lines, a blank and another stray line give two notices.
    outsideReported_ = !text.empty();
    return;
  }
  if (text.empty()) {
    card_->inBase64 = false;
    return;
  }
  const bool parsed = ParseVcardProperty(line.text, property_);
  if (line.cut) {
    // A cut line is parsed only for its name, to pass over an oversized photo silently. Its value
    // is never used, not even the part that was kept.
    if (!parsed || !IsBinaryProperty(property_.name))
      Notice(line.number, "řádek delší než " + std::to_string(kMaxVcardLineBytes) + " bajtů vynechán");
    return;
  }
  if (!parsed) {
    if (!(card_->inBase64 && LooksLikeBase64(text))) Notice(line.number, "řádek bez dvojtečky vynechán");
    return;
  }
  card_->inBase64 = false;
  // Text moves the value out of property_; the next ParseVcardProperty fills its fields anew.
  Property(std::move(property_), line);
}

CardInProgress& Reader::Current() {
  if (!card_) throw std::logic_error("vCard: no card in progress");
  return *card_;
}

void Reader::Notice(long line, std::string text) {
  auto& notices = Current().contact.notices;
  // The 100th notice makes the size 100, so the closing entry follows at once; at 101 neither test
  // passes again.
  if (notices.size() < kMaxNotices) notices.push_back({line, std::move(text)});
  if (notices.size() == kMaxNotices) notices.push_back({line, "další upozornění k záznamu vynechána"});
}

bool Reader::Room(std::size_t count, const VcardProperty& property, long line) {
  if (count < kMaxValuesOfAKind) return true;
  // The count stays at the limit once it is reached, so the set is what keeps the report to one
  // for each property name.
  if (count == kMaxValuesOfAKind && Current().overflowReported.insert(property.name).second)
    Notice(line, "více než " + std::to_string(kMaxValuesOfAKind) + " hodnot " + property.name + ", další vynechány");
  return false;
}

void Reader::Begin(long line) {
  card_.emplace();
  card_->contact.line = line;
  // Stray lines after this card are then reported afresh.
  outsideReported_ = false;
  ++begun_;
}

// Moves the value out, so the caller must not read property.value afterwards. Quoted-printable
// comes first because the character set applies to the decoded bytes: "=E1" becomes the byte 0xE1,
// and WINDOWS-1250 makes "á" of it.
std::string Reader::Text(VcardProperty& property, long line) {
  std::string bytes = std::move(property.value);
  if (EqualsIgnoringCase(ParameterValue(property, "ENCODING").value_or(""), "QUOTED-PRINTABLE")) {
    bool broken = false;
    bytes = DecodeQuotedPrintable(bytes, broken);
    if (broken) Notice(line, "chybná sekvence quoted-printable v " + property.name + " ponechána, jak je");
  }
  if (const auto charset = ParameterValue(property, "CHARSET"); charset && !EqualsIgnoringCase(*charset, "UTF-8")) {
    if (const auto converted = ConvertToUtf8(bytes, *charset)) return *converted;
    // Not the end: the bytes still go through the UTF-8 test and the fallback below. The name of
    // the set comes raw from the file, hence ValidUtf8Only.
    Notice(line, "text v " + property.name + " nelze převést ze znakové sady „" + ValidUtf8Only(*charset) + "“");
  }
  if (IsValidUtf8(bytes)) return bytes;
  // A character set from the options replaces the fallback and silences its notice.
  const std::string charset = options_.charset.empty() ? kFallbackCharset : options_.charset;
  if (options_.charset.empty() && !fallbackReported_) {
    fallbackReported_ = true;
    Notice(line,
           std::string("text není v UTF-8, čten jako ") + kFallbackCharset + " (jinou znakovou sadu určí --charset)");
  }
  if (const auto converted = ConvertToUtf8(bytes, charset)) return *converted;
  Notice(line, "neplatné bajty v " + property.name + " nahrazeny „?“");
  return ValidUtf8Only(bytes);
}

void Reader::Property(VcardProperty&& property, const VcardLine& line) {
  // A view into property.name, which stays valid below because Text moves only the value.
  const std::string_view name = property.name;
  CardInProgress& card = Current();
  if (name == "END") {
    // Finish destroys the object that card refers to, so nothing may use card after it.
    if (EqualsIgnoringCase(Trimmed(property.value), "VCARD")) Finish();
    return;
  }
  if (IsBinaryProperty(name)) {
    const std::string encoding = ParameterValue(property, "ENCODING").value_or("");
    // The value is skipped, but its unindented lines may follow, and Line must not report them.
    card.inBase64 = EqualsIgnoringCase(encoding, "BASE64") || EqualsIgnoringCase(encoding, "B");
    return;
  }
  const bool known = name == "N" || name == "FN" || name == "ORG" || name == "ADR" || name == "TEL" ||
                     name == "EMAIL" || name == "URL" || name == "BDAY" || name == "NOTE" ||
                     StartsWithIgnoringCase(name, "X-DORANO-FIELD");
  // Leaving before Text means that unknown properties cause no decoding and no notices.
  if (!known) return;
  const std::string text = Text(property, line.number);
  Contact& contact = card.contact;
  if (name == "N") {
    card.n = SplitComponents(text);
  } else if (name == "FN") {
    // A later FN replaces an earlier one, whereas ORG and BDAY keep the first that is not empty.
    card.fn = Trimmed(Unescape(text));
  } else if (name == "ORG") {
    if (contact.organisation.empty()) contact.organisation = Trimmed(Unescape(SplitComponents(text)[0]));
  } else if (name == "ADR") {
    auto parts = SplitComponents(text);
    // Pads a short ADR with empty components, so the indexes below exist. ";2. patro;Dlouhá
    // 5;Praha;;110 00;" gives the street "Dlouhá 5, 2. patro", the city "Praha" and the post code
    // "110 00".
    parts.resize(7);
    ContactAddress address;
    address.street = JoinValues(parts[2], ", ");
    if (const std::string extended = JoinValues(parts[1], ", "); !extended.empty())
      address.street += (address.street.empty() ? "" : ", ") + extended;
    address.city = JoinValues(parts[3], ", ");
    address.postCode = JoinValues(parts[5], " ");
    if ((!address.street.empty() || !address.city.empty() || !address.postCode.empty()) &&
        Room(card.addresses.size(), property, line.number))
      card.addresses.push_back({PreferenceRank(property), std::move(address)});
  } else if (name == "TEL" || name == "EMAIL") {
    std::string value(Trimmed(Unescape(text)));
    // Stripped in a loop, so a doubled "tel:tel:" goes too; a value that is nothing but the scheme
    // ends up empty and is not stored.
    const std::string_view scheme = name == "TEL" ? "tel:" : "mailto:";
    while (StartsWithIgnoringCase(value, scheme)) value = Trimmed(std::string_view(value).substr(scheme.size()));
    auto& values = name == "TEL" ? card.phones : card.emails;
    if (!value.empty() && Room(values.size(), property, line.number))
      values.push_back({PreferenceRank(property), value});
  } else if (name == "URL") {
    if (std::string url(Trimmed(Unescape(text))); !url.empty() && Room(contact.webs.size(), property, line.number))
      contact.webs.push_back(url);
  } else if (name == "BDAY") {
    if (contact.birthday.empty()) contact.birthday = Trimmed(Unescape(text));
  } else if (name == "NOTE") {
    const std::string note = Unescape(text);
    // A note that does not fit is left out whole; a later, shorter one may still be added.
    if (contact.note.size() + note.size() >= kMaxNoteBytes) {
      Notice(line.number, "poznámka delší než " + std::to_string(kMaxNoteBytes) + " bajtů, další text vynechán");
    } else {
      contact.note += (contact.note.empty() || note.empty() ? "" : "\n") + note;
    }
  } else {
    const std::string_view slot = std::string_view(name).substr(std::string_view("X-DORANO-FIELD").size());
    // The prefix test also lets through names such as X-DORANO-FIELD12, so exactly one digit from
    // 1 to 3 is required; "1" is index 0.
    if (slot.size() != 1 || slot[0] < '1' || slot[0] > '3') return;
    const std::size_t index = static_cast<std::size_t>(slot[0] - '1');
    contact.freeFields[index] = Unescape(text);
    // Parameters do not pass through Text, so the caption is decoded and cleared of invalid bytes
    // here.
    if (const auto caption = ParameterValue(property, "X-CAPTION"))
      contact.freeFieldCaptions[index] = ValidUtf8Only(DecodeCaret(*caption));
  }
}

void Reader::Finish() {
  CardInProgress& card = Current();
  Contact& contact = card.contact;
  if (card.n) {
    auto& parts = *card.n;
    // Keeps surname, first name and additional names, padding a short N. "Novák;Jan;Karel" gives
    // the surname "Novák" and the first name "Jan Karel".
    parts.resize(3);
    contact.surname = JoinValues(parts[0], " ");
    contact.firstName = JoinValues(parts[1], " ");
    if (const std::string additional = JoinValues(parts[2], " "); !additional.empty())
      contact.firstName += (contact.firstName.empty() ? "" : " ") + additional;
  }
  // Without a name in N, the formatted name; but a company's card repeats its
  // organisation there, which is no person's name.
  if (contact.surname.empty() && contact.firstName.empty() && !card.fn.empty() && card.fn != contact.organisation) {
    // The last word is taken as the surname: "Jan Karel Novák" gives "Novák" and "Jan Karel".
    const std::size_t space = card.fn.rfind(' ');
    if (space == std::string::npos) {
      contact.surname = card.fn;
    } else {
      contact.surname = Trimmed(card.fn.substr(space + 1));
      contact.firstName = Trimmed(card.fn.substr(0, space));
    }
  }
  contact.phones = ByPreference(std::move(card.phones));
  contact.emails = ByPreference(std::move(card.emails));
  contact.addresses = ByPreference(std::move(card.addresses));
  // The contact lives inside card_, so the reference is good only during the call; card_ is reset
  // right after.
  onContact_(contact);
  ++delivered_;
  card_.reset();
}

void Reader::Unterminated(long line) {
  const CardInProgress& card = Current();
  // Joins the component as Finish will, so an N holding only separators or blanks does not count
  // as a name.
  const auto nameIn = [&](std::size_t component) {
    return card.n && card.n->size() > component && !JoinValues((*card.n)[component], " ").empty();
  };
  const bool readable =
      nameIn(0) || nameIn(1) || !card.fn.empty() || !card.contact.organisation.empty() || !card.emails.empty();
  // An organisation or an e-mail address is enough to keep the card; a phone number alone is not.
  if (!readable) {
    // Sent directly, because the contact that would carry it is dropped, along with the notices it
    // has gathered.
    onNotice_({card.contact.line, "záznam bez END:VCARD a bez jména vynechán", NoticeKind::kCardDropped});
    card_.reset();
    return;
  }
  // Must come before Finish, which delivers the contact with its notices.
  Notice(line, "záznam nekončí END:VCARD; převzato, co bylo přečteno");
  Finish();
}

}  // namespace

VcardReadResult ReadVcards(std::istream& in, const VcardReadOptions& options,
                           const std::function<void(const Contact&)>& onContact,
                           const std::function<void(ContactNotice&&)>& onNotice) {
  return Reader(options, onContact, onNotice).Read(in);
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
  // Reached only by a value that is none of the enumerators.
  return "";
}

}  // namespace dorano
