#include "exchange/contact/contact_to_card.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/contact/birthday_date.h"
#include "exchange/contact/cp852_fitting.h"
#include "exchange/contact/free_field_roles.h"
#include "text/cp852.h"

namespace dorano {
namespace {

// "druhý telefon", "třetí e-mail", "druhá adresa": the ordinal of the value
// left out, from the second on.
std::string Ordinal(std::size_t index, bool feminine) {
  constexpr std::array<std::string_view, 9> kOrdinals = {"druhý", "třetí", "čtvrtý", "pátý",  "šestý",
                                                         "sedmý", "osmý",  "devátý", "desátý"};
  std::string word = index >= 1 && index <= kOrdinals.size() ? std::string(kOrdinals[index - 1]) : "další";
  if (feminine && word.ends_with("ý")) word.replace(word.size() - 2, 2, "á");
  return word;
}

std::string AddressText(const ContactAddress& address) {
  std::string text = address.street;
  for (const std::string* part : {&address.postCode, &address.city})
    if (!part->empty()) text += (text.empty() ? "" : ", ") + *part;
  return text;
}

// A date as a card shows it, or the text as it came where it is none.
std::string DateText(const std::string& text) {
  const auto parsed = ParseExchangedBirthday(text);
  return parsed ? CzechBirthdayText(*parsed) : text;
}

// A report is one line.
std::string OnOneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string FreeFieldName(const CustomLabels& captions, std::size_t slot) {
  if (!captions[slot].empty()) return Utf8FromCp852(captions[slot].view());
  return "Vlastní " + std::to_string(slot + 1);
}

// One of contact's texts into its field; a text of the program's own export
// as it stands.
template <std::size_t N>
void FitText(const Contact& contact, ShortStr<N>& field, std::string_view text, std::string_view fieldName,
             std::vector<ContactNotice>& notices) {
  if (contact.ownTexts) return FitOwnTextToField(field, text, fieldName, contact.line, notices);
  FitToField(field, text, fieldName, contact.line, notices);
}

}  // namespace

ContactConverter::ContactConverter(const CustomLabels& captions)
    : freeFieldNames_{FreeFieldName(captions, 0), FreeFieldName(captions, 1), FreeFieldName(captions, 2)},
      slots_(RoleSlotsOf(captions)) {}

void ContactConverter::FillFreeFields(const Contact& contact, bool organisationIsSurname, Card& card,
                                      std::vector<ContactNotice>& notices) const {
  const long line = contact.line;
  bool own = false;
  for (const auto& value : contact.freeFields) own = own || value.has_value();
  // What no field and no free field takes, named in one line.
  std::string lost;
  const auto lose = [&lost](std::string_view name, const std::string& text) {
    lost += (lost.empty() ? "" : ", ") + std::string(name) + " „" + OnOneLine(text) + "“";
  };
  for (const UnmappedValue& value : contact.unmapped) lose(value.name, value.text);
  // No caption keeps an address's region.
  if (!contact.addresses.empty() && !contact.addresses.front().region.empty())
    lose("kraj", contact.addresses.front().region);
  const auto reportLost = [&] {
    if (!lost.empty()) notices.push_back({line, "nepřevzato: " + lost});
  };
  if (own) {
    for (std::size_t i = 0; i < contact.freeFields.size(); ++i)
      if (contact.freeFields[i])
        FitText(contact, FreeFieldOf(card, i), *contact.freeFields[i], freeFieldNames_[i], notices);
    return reportLost();
  }
  std::string birthday;
  if (!contact.birthday.empty()) {
    if (const auto parsed = ParseExchangedBirthday(contact.birthday)) {
      birthday = CzechBirthdayText(*parsed);
    } else {
      notices.push_back({line, "datum narození „" + contact.birthday + "“ nelze přečíst, vynecháno"});
    }
  }
  static const std::string kNone;
  const struct {
    FreeFieldRole role;
    const std::string& value;
    // The organisation, the birthday and the note have lines of their own.
    std::string_view lost;
  } claims[] = {
      {FreeFieldRole::kOrganisation, contact.organisation, "firma nepřevzata (žádné volné pole Firma): "},
      {FreeFieldRole::kBirthday, birthday, "datum narození nepřevzato (žádné volné pole Narozeniny): "},
      {FreeFieldRole::kNote, contact.note, "poznámka nepřevzata (žádné volné pole Poznámka): "},
      {FreeFieldRole::kTitles, contact.titles, {}},
      {FreeFieldRole::kNickname, contact.nickname, {}},
      {FreeFieldRole::kJobTitle, contact.jobTitle, {}},
      {FreeFieldRole::kSecondEmail, contact.emails.size() > 1 ? contact.emails[1] : kNone, {}},
      {FreeFieldRole::kThirdPhone, contact.phones.size() > 2 ? contact.phones[2] : kNone, {}},
      {FreeFieldRole::kAnniversary, contact.anniversary.empty() ? kNone : DateText(contact.anniversary), {}},
      {FreeFieldRole::kCategories, contact.categories, {}},
      {FreeFieldRole::kCountry, contact.addresses.empty() ? kNone : contact.addresses.front().country, {}},
  };
  for (const auto& claim : claims) {
    if (claim.value.empty()) continue;
    if (const auto& slot = SlotOf(claim.role)) {
      // The fitting makes a note's line breaks spaces.
      FitToField(FreeFieldOf(card, *slot), claim.value, freeFieldNames_[*slot], line, notices);
    } else if (claim.role == FreeFieldRole::kOrganisation && organisationIsSurname) {
      // Not lost: the card is named after it.
    } else if (!claim.lost.empty()) {
      notices.push_back({line, OnOneLine(std::string(claim.lost) + claim.value)});
    } else if (claim.role != FreeFieldRole::kSecondEmail && claim.role != FreeFieldRole::kThirdPhone) {
      // (A second e-mail and a third phone have lines of their own.)
      lose(CaptionOfRole(claim.role), claim.value);
    }
  }
  reportLost();
}

bool ContactConverter::Convert(const Contact& contact, Card& card, std::vector<ContactNotice>& notices) const {
  const long line = contact.line;
  card = Card();
  FitText(contact, card.surname, contact.surname, "Příjmení", notices);
  FitText(contact, card.firstName, contact.firstName, "Jméno", notices);
  // A contact of one name is filed under it: the list is sorted and shown by
  // surname, and the form saves no card without one.
  if (card.surname.empty()) std::swap(card.surname, card.firstName);
  // Names that come out empty in the code page count as none.
  const bool nameless = card.surname.empty() && card.firstName.empty();
  if (nameless) FitToField(card.surname, contact.organisation, "Příjmení", line, notices);
  const bool organisationIsSurname = nameless && !card.surname.empty();
  if (nameless && card.surname.empty() && !contact.emails.empty()) {
    const std::string& email = contact.emails.front();
    FitToField(card.surname, std::string_view(email).substr(0, email.find('@')), "Příjmení", line, notices);
    if (!card.surname.empty()) notices.push_back({line, "záznam bez jména: příjmení převzato z e-mailu " + email});
  }
  if (card.surname.empty() && card.firstName.empty()) {
    notices.push_back({line, "záznam bez jména, firmy i e-mailu vynechán", NoticeKind::kCardDropped});
    return false;
  }
  if (!contact.addresses.empty()) {
    const ContactAddress& address = contact.addresses.front();
    FitText(contact, card.street, address.street, "Ulice", notices);
    FitText(contact, card.city, address.city, "Město", notices);
    FitText(contact, card.postCode, address.postCode, "PSČ", notices);
  }
  if (!contact.phones.empty()) FitText(contact, card.phone1, contact.phones[0], "Telefon 1", notices);
  if (contact.phones.size() > 1) FitText(contact, card.phone2, contact.phones[1], "Telefon 2", notices);
  if (!contact.emails.empty()) FitText(contact, card.email, contact.emails.front(), "E-mail", notices);
  if (!contact.webs.empty()) FitText(contact, card.web, contact.webs.front(), "WWW", notices);
  // The third phone and the second e-mail go where a free field claims them.
  for (std::size_t i = SlotOf(FreeFieldRole::kThirdPhone) ? 3 : 2; i < contact.phones.size(); ++i)
    notices.push_back({line, Ordinal(i, false) + " telefon nepřevzat: " + contact.phones[i]});
  for (std::size_t i = SlotOf(FreeFieldRole::kSecondEmail) ? 2 : 1; i < contact.emails.size(); ++i)
    notices.push_back({line, Ordinal(i, false) + " e-mail nepřevzat: " + contact.emails[i]});
  for (std::size_t i = 1; i < contact.addresses.size(); ++i)
    notices.push_back({line, Ordinal(i, true) + " adresa nepřevzata: " + AddressText(contact.addresses[i])});
  for (std::size_t i = 1; i < contact.webs.size(); ++i)
    notices.push_back({line, Ordinal(i, true) + " adresa WWW nepřevzata: " + contact.webs[i]});
  FillFreeFields(contact, organisationIsSurname, card, notices);
  return true;
}

ConvertedContact ContactToCard(const Contact& contact, const CustomLabels& captions) {
  ConvertedContact result;
  result.notices = contact.notices;
  Card card;
  if (ContactConverter(captions).Convert(contact, card, result.notices)) result.card = card;
  return result;
}

CustomLabels CaptionsForNewFile(const Contact& first, std::vector<ContactNotice>& notices) {
  bool own = false;
  for (const auto& caption : first.freeFieldCaptions) own = own || caption.has_value();
  if (!own) {
    using namespace literals;
    return {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp};
  }
  CustomLabels captions;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (!first.freeFieldCaptions[i]) continue;
    captions[i].Assign(FitToCp852(*first.freeFieldCaptions[i], captions[i].kCapacity,
                                  "popis vlastního pole " + std::to_string(i + 1), first.line, notices));
  }
  return captions;
}

}  // namespace dorano
