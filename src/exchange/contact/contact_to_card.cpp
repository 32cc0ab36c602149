#include "exchange/contact/contact_to_card.h"

#include <array>
#include <string>
#include <string_view>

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

// Where a value without a field of its own goes: the free field whose caption
// claims it; nothing when no caption does (then the value is reported lost).
std::optional<std::size_t> SlotFor(FreeFieldRole role, const CustomLabels& captions) {
  for (std::size_t i = 0; i < captions.size(); ++i)
    if (RoleOfCaption(captions[i].view()) == role) return i;
  return std::nullopt;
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
      organisationSlot_(SlotFor(FreeFieldRole::kOrganisation, captions)),
      birthdaySlot_(SlotFor(FreeFieldRole::kBirthday, captions)),
      noteSlot_(SlotFor(FreeFieldRole::kNote, captions)) {}

void ContactConverter::FillFreeFields(const Contact& contact, bool organisationIsSurname, Card& card,
                                      std::vector<ContactNotice>& notices) const {
  const long line = contact.line;
  bool own = false;
  for (const auto& value : contact.freeFields) own = own || value.has_value();
  if (own) {
    for (std::size_t i = 0; i < contact.freeFields.size(); ++i)
      if (contact.freeFields[i])
        FitText(contact, FreeFieldOf(card, i), *contact.freeFields[i], freeFieldNames_[i], notices);
    return;
  }
  std::string birthday;
  if (!contact.birthday.empty()) {
    if (const auto parsed = ParseExchangedBirthday(contact.birthday)) {
      birthday = CzechBirthdayText(*parsed);
    } else {
      notices.push_back({line, "datum narození „" + contact.birthday + "“ nelze přečíst, vynecháno"});
    }
  }
  const struct {
    FreeFieldRole role;
    const std::optional<std::size_t>& slot;
    const std::string& value;
    std::string_view lost;
  } claims[] = {
      {FreeFieldRole::kOrganisation, organisationSlot_, contact.organisation,
       "firma nepřevzata (žádné volné pole Firma): "},
      {FreeFieldRole::kBirthday, birthdaySlot_, birthday, "datum narození nepřevzato (žádné volné pole Narozeniny): "},
      {FreeFieldRole::kNote, noteSlot_, contact.note, "poznámka nepřevzata (žádné volné pole Poznámka): "},
  };
  for (const auto& claim : claims) {
    if (claim.value.empty()) continue;
    if (claim.slot) {
      // The fitting makes a note's line breaks spaces.
      FitToField(FreeFieldOf(card, *claim.slot), claim.value, freeFieldNames_[*claim.slot], line, notices);
    } else if (claim.role != FreeFieldRole::kOrganisation || !organisationIsSurname) {
      std::string text = std::string(claim.lost) + claim.value;
      // A notice is one line.
      if (claim.role == FreeFieldRole::kNote)
        for (char& c : text)
          if (c == '\n' || c == '\r') c = ' ';
      notices.push_back({line, std::move(text)});
    }
  }
}

bool ContactConverter::Convert(const Contact& contact, Card& card, std::vector<ContactNotice>& notices) const {
  const long line = contact.line;
  card = Card();
  FitText(contact, card.surname, contact.surname, "Příjmení", notices);
  FitText(contact, card.firstName, contact.firstName, "Jméno", notices);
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
  for (std::size_t i = 2; i < contact.phones.size(); ++i)
    notices.push_back({line, Ordinal(i, false) + " telefon nepřevzat: " + contact.phones[i]});
  for (std::size_t i = 1; i < contact.emails.size(); ++i)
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
