#include "exchange/vcard/vcard_writer.h"

#include "exchange/contact/birthday_date.h"
#include "exchange/contact/phone_kind.h"
#include "exchange/vcard/vcard_uid.h"
#include "text/cp852.h"

namespace dorano {
namespace {

constexpr std::size_t kFoldOctets = 75;

enum class Escapes {
  kNone,
  kText,        // backslash, comma and semicolon
  kBackslash,   // a URI's: only the backslash, which would start an escape on reading
  kCaretQuoted  // RFC 6868 in a quoted parameter value: ^ and "
};

// Appends a card text (CP852) in UTF-8 with the escapes its place needs.
// Bytes below 32 and 127 are glyphs only on the program's own screen; to
// other programs they are control characters, so they are written as "?".
void AppendUtf8(std::string& out, std::string_view cp852, Escapes escapes) {
  for (const char c : cp852) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out.push_back('?');
    } else if (byte >= 0x80) {
      out.append(Utf8OfCp852Byte(byte));
    } else if (escapes == Escapes::kCaretQuoted && (c == '^' || c == '"')) {
      out.append(c == '^' ? "^^" : "^'");
    } else {
      const bool escaped = (escapes == Escapes::kText && (c == '\\' || c == ',' || c == ';')) ||
                           (escapes == Escapes::kBackslash && c == '\\');
      if (escaped) out.push_back('\\');
      out.push_back(c);
    }
  }
}

void AppendText(std::string& out, std::string_view cp852) { AppendUtf8(out, cp852, Escapes::kText); }

// A birthday without a year in the form phones read: vCard 3.0 has no date
// without a year, so the year is one that the parameter says to leave out.
std::string BirthdayLine(const BirthdayDate& birthday) {
  if (birthday.year) return "BDAY:" + IsoBirthdayText(birthday);
  BirthdayDate placeholder = birthday;
  placeholder.year = kOmittedBirthdayYear;
  return "BDAY;X-APPLE-OMIT-YEAR=" + std::to_string(kOmittedBirthdayYear) + ":" + IsoBirthdayText(placeholder);
}

std::string NamesKey(const Card& card) {
  std::string key(card.surname.view());
  key.push_back('\0');
  key.append(card.firstName.view());
  return key;
}

}  // namespace

VcardWriter::VcardWriter(std::ostream& out, const CustomLabels& captions) : out_(out) {
  for (std::size_t i = 0; i < captions.size(); ++i) {
    std::string& start = fieldLineStarts_[i];
    start = "X-DORANO-FIELD" + std::to_string(i + 1) + ";X-CAPTION=\"";
    AppendUtf8(start, captions[i].view(), Escapes::kCaretQuoted);
    start += "\":";
    roles_[i] = RoleOfCaption(captions[i].view());
  }
}

void VcardWriter::EndLine() {
  // Each continuation starts with a space, which counts towards its 75
  // octets; a cut never falls inside a UTF-8 sequence.
  std::string_view line = line_;
  std::size_t room = kFoldOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    card_.append(line.substr(0, cut));
    card_.append("\r\n ");
    line.remove_prefix(cut);
    room = kFoldOctets - 1;
  }
  card_.append(line);
  card_.append("\r\n");
  line_.clear();
}

void VcardWriter::Write(const Card& card) {
  card_.assign("BEGIN:VCARD\r\nVERSION:3.0\r\n");
  line_.assign("N:");
  AppendText(line_, card.surname);
  line_.push_back(';');
  AppendText(line_, card.firstName);
  line_.append(";;;");
  EndLine();
  line_.assign("FN:");
  AppendText(line_, card.firstName);
  if (!card.firstName.empty() && !card.surname.empty()) line_.push_back(' ');
  AppendText(line_, card.surname);
  EndLine();
  if (!card.street.empty() || !card.city.empty() || !card.postCode.empty()) {
    line_.assign("ADR:;;");
    AppendText(line_, card.street);
    line_.push_back(';');
    AppendText(line_, card.city);
    line_.append(";;");
    AppendText(line_, card.postCode);
    line_.push_back(';');
    EndLine();
  }
  for (const ShortStr<20>* phone : {&card.phone1, &card.phone2}) {
    if (phone->empty()) continue;
    // Every phone has a type a peer files it by; one typed only VOICE is
    // dropped by some. The first of two is the preferred one, so that a
    // reader that puts mobiles first keeps the card's order.
    line_.clear();
    AppendUtf8(line_, *phone, Escapes::kNone);
    const bool mobile = IsMobileNumber(line_);
    const bool preferred = phone == &card.phone1 && !card.phone2.empty();
    line_.assign(mobile ? "TEL;TYPE=CELL" : "TEL;TYPE=HOME,VOICE");
    line_.append(preferred ? ",PREF:" : ":");
    AppendText(line_, *phone);
    EndLine();
  }
  if (!card.email.empty()) {
    line_.assign("EMAIL;TYPE=INTERNET:");
    AppendText(line_, card.email);
    EndLine();
  }
  // A URL is a URI, not text: other programs take its commas and semicolons
  // as they stand.
  if (!card.web.empty()) {
    line_.assign("URL:");
    AppendUtf8(line_, card.web, Escapes::kBackslash);
    EndLine();
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const ShortStr<40>& field = FreeFieldOf(card, i);
    if (field.empty() && !first_) continue;
    line_.assign(fieldLineStarts_[i]);
    AppendText(line_, field);
    EndLine();
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const ShortStr<40>& field = FreeFieldOf(card, i);
    if (field.empty()) continue;
    switch (roles_[i]) {
      case FreeFieldRole::kOrganisation: line_.assign("ORG:"); break;
      case FreeFieldRole::kNote: line_.assign("NOTE:"); break;
      case FreeFieldRole::kBirthday:
        line_.clear();
        AppendUtf8(line_, field, Escapes::kNone);
        if (const auto birthday = ParseExchangedBirthday(line_)) {
          line_.assign(BirthdayLine(*birthday));
          EndLine();
        }
        continue;
      case FreeFieldRole::kOther: continue;
    }
    AppendText(line_, field);
    EndLine();
  }
  line_.assign("UID:");
  line_.append(CardUid(Utf8FromCp852(card.surname), Utf8FromCp852(card.firstName), ++namesSeen_[NamesKey(card)]));
  EndLine();
  card_.append("END:VCARD\r\n");
  out_.write(card_.data(), static_cast<std::streamsize>(card_.size()));
  first_ = false;
}

}  // namespace dorano
