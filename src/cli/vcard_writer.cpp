#include "cli/vcard_writer.h"

#include "cli/birthday_date.h"
#include "cli/free_field_roles.h"
#include "platform/cp852.h"

namespace dorano {
namespace {

constexpr std::size_t kFoldOctets = 75;

// A card text in UTF-8. Bytes below 32 and 127 are glyphs only on the
// program's own screen; to other programs they are control characters, so
// they are written as "?".
std::string Utf8Of(std::string_view cp852) {
  std::string text(cp852);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return Utf8FromCp852(text);
}

std::string EscapedBackslashes(std::string_view utf8) {
  std::string escaped;
  for (const char c : utf8) {
    if (c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

std::string Text(std::string_view cp852) { return EscapeVcardText(Utf8Of(cp852)); }

// A parameter value in quotes, with RFC 6868's caret escapes for the quote
// and the caret, so that any caption survives.
std::string QuotedParameter(std::string_view utf8) {
  std::string quoted = "\"";
  for (const char c : utf8) {
    if (c == '^') {
      quoted += "^^";
    } else if (c == '"') {
      quoted += "^'";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "\"";
}

}  // namespace

std::string EscapeVcardText(std::string_view utf8) {
  std::string escaped;
  for (const char c : utf8) {
    if (c == '\\' || c == ',' || c == ';') {
      escaped.push_back('\\');
      escaped.push_back(c);
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped.push_back(c);
    }
  }
  return escaped;
}

void VcardWriter::Line(std::string_view line) {
  // Each continuation starts with a space, which counts towards its 75
  // octets; a cut never falls inside a UTF-8 sequence.
  std::size_t room = kFoldOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out_ << line.substr(0, cut) << "\r\n ";
    line.remove_prefix(cut);
    room = kFoldOctets - 1;
  }
  out_ << line << "\r\n";
}

void VcardWriter::Write(const Card& card) {
  Line("BEGIN:VCARD");
  Line("VERSION:3.0");
  Line("N:" + Text(card.surname) + ";" + Text(card.firstName) + ";;;");
  std::string fn = Utf8Of(card.firstName);
  if (!fn.empty() && !card.surname.empty()) fn += " ";
  Line("FN:" + EscapeVcardText(fn + Utf8Of(card.surname)));
  if (!card.street.empty() || !card.city.empty() || !card.postCode.empty())
    Line("ADR:;;" + Text(card.street) + ";" + Text(card.city) + ";;" + Text(card.postCode) + ";");
  if (!card.phone1.empty()) Line("TEL:" + Text(card.phone1));
  if (!card.phone2.empty()) Line("TEL:" + Text(card.phone2));
  if (!card.email.empty()) Line("EMAIL;TYPE=INTERNET:" + Text(card.email));
  // A URL is a URI, not text: other programs take its commas and semicolons
  // as they stand. Only a backslash is escaped, which would otherwise start
  // an escape on reading.
  if (!card.web.empty()) Line("URL:" + EscapedBackslashes(Utf8Of(card.web)));
  const ShortStr<40>* fields[] = {&card.custom1, &card.custom2, &card.custom3};
  for (std::size_t i = 0; i < 3; ++i) {
    const ShortStr<40>& field = *fields[i];
    if (field.empty() && !first_) continue;
    Line("X-DORANO-FIELD" + std::to_string(i + 1) + ";X-CAPTION=" + QuotedParameter(Utf8Of(captions_[i])) + ":" +
         Text(field));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const ShortStr<40>& field = *fields[i];
    if (field.empty()) continue;
    switch (RoleOfCaption(captions_[i])) {
      case FreeFieldRole::kOrganisation: Line("ORG:" + Text(field)); break;
      case FreeFieldRole::kNote: Line("NOTE:" + Text(field)); break;
      case FreeFieldRole::kBirthday:
        if (const auto birthday = ParseExchangedBirthday(Utf8Of(field)); birthday && birthday->year)
          Line("BDAY:" + IsoBirthdayText(*birthday));
        break;
      case FreeFieldRole::kOther: break;
    }
  }
  Line("END:VCARD");
  first_ = false;
}

}  // namespace dorano
