#include "exchange/vcard/vcard_writer.h"

#include <ranges>
#include <vector>

#include "exchange/contact/birthday_date.h"
#include "exchange/contact/full_name.h"
#include "exchange/contact/phone_kind.h"
#include "exchange/vcard/own_product.h"
#include "exchange/vcard/vcard_uid.h"
#include "text/cp852.h"
#include "text/trimmed.h"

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

// The values of a list property or component, each escaped.
void AppendList(std::string& out, const std::vector<std::string>& values, char separator) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back(separator);
    AppendText(out, values[i]);
  }
}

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
  slots_ = RoleSlotsOf(captions);
}

std::string_view VcardWriter::FieldOfRole(const Card& card, FreeFieldRole role) const {
  const auto& slot = slots_[static_cast<std::size_t>(role)];
  return slot ? FreeFieldOf(card, *slot).view() : std::string_view();
}

void VcardWriter::WriteName(const Card& card) {
  line_.assign("N:");
  AppendText(line_, card.surname);
  line_.push_back(';');
  AppendText(line_, card.firstName);
  line_.append(";;");
  // The titles before the name are the prefix, with the words that are no
  // title, so that nothing is lost; those after it the suffix.
  PartedName titles = SplitFullName(FieldOfRole(card, FreeFieldRole::kTitles));
  for (std::string* words : {&titles.firstName, &titles.surname})
    if (!words->empty()) titles.titlesBefore.push_back(std::move(*words));
  AppendList(line_, titles.titlesBefore, ' ');
  line_.push_back(';');
  AppendList(line_, titles.titlesAfter, ',');
  EndLine();
}

void VcardWriter::WriteAddress(const Card& card) {
  const std::string_view country = FieldOfRole(card, FreeFieldRole::kCountry);
  if (card.street.empty() && card.city.empty() && card.postCode.empty() && country.empty()) return;
  line_.assign("ADR:;;");
  AppendText(line_, card.street);
  line_.push_back(';');
  AppendText(line_, card.city);
  line_.append(";;");
  AppendText(line_, card.postCode);
  line_.push_back(';');
  AppendText(line_, country);
  EndLine();
}

void VcardWriter::WritePhone(std::string_view phone, bool preferred) {
  if (phone.empty()) return;
  // Every phone has a type a peer files it by; one typed only VOICE is
  // dropped by some.
  line_.clear();
  AppendUtf8(line_, phone, Escapes::kNone);
  line_.assign(IsMobileNumber(line_) ? "TEL;TYPE=CELL" : "TEL;TYPE=HOME,VOICE");
  line_.append(preferred ? ",PREF:" : ":");
  AppendText(line_, phone);
  EndLine();
}

void VcardWriter::WriteRoleLine(FreeFieldRole role, std::string_view field) {
  switch (role) {
    case FreeFieldRole::kOrganisation: line_.assign("ORG:"); break;
    case FreeFieldRole::kNote: line_.assign("NOTE:"); break;
    case FreeFieldRole::kNickname: line_.assign("NICKNAME:"); break;
    case FreeFieldRole::kJobTitle: line_.assign("TITLE:"); break;
    case FreeFieldRole::kBirthday:
    case FreeFieldRole::kAnniversary: {
      line_.clear();
      AppendUtf8(line_, field, Escapes::kNone);
      const auto date = ParseExchangedBirthday(line_);
      if (!date) return;
      line_.assign(role == FreeFieldRole::kBirthday ? BirthdayLine(*date) : "X-ANNIVERSARY:" + IsoBirthdayText(*date));
      return EndLine();
    }
    case FreeFieldRole::kCategories: {
      // A list: its values apart, each escaped.
      std::vector<std::string> categories;
      for (const auto part : std::views::split(field, ','))
        if (const std::string_view category = Trimmed(std::string_view(part.begin(), part.end())); !category.empty())
          categories.emplace_back(category);
      if (categories.empty()) return;
      line_.assign("CATEGORIES:");
      AppendList(line_, categories, ',');
      return EndLine();
    }
    // Parts of the name, the phones, the e-mails and the address.
    case FreeFieldRole::kTitles:
    case FreeFieldRole::kSecondEmail:
    case FreeFieldRole::kThirdPhone:
    case FreeFieldRole::kCountry:
    case FreeFieldRole::kOther: return;
  }
  AppendText(line_, field);
  EndLine();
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
  card_.append(kOwnProductLine);
  WriteName(card);
  line_.assign("FN:");
  AppendText(line_, card.firstName);
  if (!card.firstName.empty() && !card.surname.empty()) line_.push_back(' ');
  AppendText(line_, card.surname);
  EndLine();
  WriteAddress(card);
  // A phone that another follows is a preferred one, so that a reader that
  // puts mobiles first keeps the card's order.
  const std::string_view thirdPhone = FieldOfRole(card, FreeFieldRole::kThirdPhone);
  WritePhone(card.phone1, !card.phone2.empty() || !thirdPhone.empty());
  WritePhone(card.phone2, !thirdPhone.empty());
  WritePhone(thirdPhone, false);
  for (const std::string_view email : {card.email.view(), FieldOfRole(card, FreeFieldRole::kSecondEmail)}) {
    if (email.empty()) continue;
    line_.assign("EMAIL;TYPE=INTERNET:");
    AppendText(line_, email);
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
    WriteRoleLine(roles_[i], field.view());
  }
  line_.assign("UID:");
  line_.append(CardUid(Utf8FromCp852(card.surname), Utf8FromCp852(card.firstName), ++namesSeen_[NamesKey(card)]));
  EndLine();
  card_.append("END:VCARD\r\n");
  out_.write(card_.data(), static_cast<std::streamsize>(card_.size()));
  first_ = false;
}

}  // namespace dorano
