#include "exchange/contact/contact_to_card.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/contact/birthday_date.h"
#include "exchange/contact/cp852_fitting.h"
#include "exchange/contact/free_field_roles.h"
#include "exchange/contact/new_file_captions.h"
#include "text/cp852.h"
#include "text/latin_base_letters.h"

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

ContactConverter::ContactConverter(const CustomLabels& captions, bool captionsFromSource)
    : freeFieldNames_{FreeFieldName(captions, 0), FreeFieldName(captions, 1), FreeFieldName(captions, 2)},
      slots_(RoleSlotsOf(captions)),
      captionsFromSource_(captionsFromSource) {
  for (std::size_t i = 0; i < captions.size(); ++i) {
    captionKeys_[i] = FoldForComparison(Utf8FromCp852(captions[i].view()));
    roles_[i] = RoleOfCaption(captions[i].view());
  }
}

ContactConverter::OwnPlaces ContactConverter::PlaceOwnFields(const Contact& contact) const {
  OwnPlaces places;
  // Each own field's caption as the file's are compared; one without a
  // caption is taken for its place's.
  std::array<std::optional<std::string>, 3> keys;
  std::array<FreeFieldRole, 3> roles{};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!contact.freeFields[i]) continue;
    const auto& caption = contact.freeFieldCaptions[i];
    const std::string stored = caption ? CaptionAsStored(*caption) : std::string();
    keys[i] = caption ? FoldForComparison(Utf8FromCp852(stored)) : captionKeys_[i];
    roles[i] = caption ? RoleOfCaption(stored) : roles_[i];
    if (roles[i] != FreeFieldRole::kOther) places.covered[static_cast<std::size_t>(roles[i])] = true;
  }
  std::array<bool, 3> taken{};
  const auto place = [&](std::size_t field, std::size_t slot) {
    places.slotOf[field] = slot;
    taken[slot] = true;
  };
  // A field keeps its place where the place's caption is its own; else it
  // goes to the first other place of its caption, else to its role's.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (const auto& key = keys[i]; key && *key == captionKeys_[i]) place(i, i);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& key = keys[i];
    if (!key) continue;
    for (std::size_t slot = 0; !places.slotOf[i] && slot < taken.size(); ++slot)
      if (!taken[slot] && captionKeys_[slot] == *key) place(i, slot);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i] || places.slotOf[i] || roles[i] == FreeFieldRole::kOther) continue;
    if (const auto& slot = SlotOf(roles[i]); slot && !taken[*slot]) place(i, *slot);
  }
  return places;
}

std::string ContactConverter::Disagreement(const Contact& contact) const {
  std::string differing;
  for (std::size_t i = 0; i < contact.freeFieldCaptions.size(); ++i) {
    const auto& caption = contact.freeFieldCaptions[i];
    if (!contact.freeFields[i] || !caption) continue;
    const std::string stored = CaptionAsStored(*caption);
    if (FoldForComparison(Utf8FromCp852(stored)) == captionKeys_[i]) continue;
    differing += (differing.empty() ? "" : ", ") + std::to_string(i + 1) + " „" + Utf8FromCp852(stored) + "“ místo „" +
                 (captionKeys_[i].empty() ? "" : freeFieldNames_[i]) + "“";
  }
  return differing;
}

void ContactConverter::FillFreeFields(const Contact& contact, const OwnPlaces& places, bool organisationIsSurname,
                                      Card& card, std::vector<ContactNotice>& notices) const {
  const long line = contact.line;
  // What no field and no free field takes, named in one line.
  std::string lost;
  const auto lose = [&lost](std::string_view name, const std::string& text) {
    lost += (lost.empty() ? "" : ", ") + std::string(name) + " „" + OnOneLine(text) + "“";
  };
  for (const UnmappedValue& value : contact.unmapped) lose(value.name, value.text);
  // No caption keeps an address's region.
  if (!contact.addresses.empty() && !contact.addresses.front().region.empty())
    lose("kraj", contact.addresses.front().region);
  if (captionsFromSource_) {
    if (const std::string differing = Disagreement(contact); !differing.empty())
      notices.push_back(
          {line, "vlastní pole popsána jinak než v nové kartotéce: " + differing + "; pole zařazena podle popisů",
           NoticeKind::kCaptionsDisagree});
  }
  for (std::size_t i = 0; i < contact.freeFields.size(); ++i) {
    const auto& value = contact.freeFields[i];
    if (!value) continue;
    if (const auto& slot = places.slotOf[i]) {
      FitText(contact, FreeFieldOf(card, *slot), *value, freeFieldNames_[*slot], notices);
    } else if (!value->empty()) {
      const auto& caption = contact.freeFieldCaptions[i];
      lose(caption && !caption->empty() ? *caption : "Vlastní " + std::to_string(i + 1), *value);
    }
  }
  const auto covered = [&](FreeFieldRole role) { return places.covered[static_cast<std::size_t>(role)]; };
  std::string birthday;
  if (!contact.birthday.empty() && !covered(FreeFieldRole::kBirthday)) {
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
    // A value an own field carries is the field's, taken or reported with it.
    if (claim.value.empty() || covered(claim.role)) continue;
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
  if (!lost.empty()) notices.push_back({line, "nepřevzato: " + lost});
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
  // The third phone and the second e-mail go where a free field claims them,
  // or are an own field's.
  const OwnPlaces places = PlaceOwnFields(contact);
  const auto claimed = [&](FreeFieldRole role) {
    return SlotOf(role) || places.covered[static_cast<std::size_t>(role)];
  };
  for (std::size_t i = claimed(FreeFieldRole::kThirdPhone) ? 3 : 2; i < contact.phones.size(); ++i)
    notices.push_back({line, Ordinal(i, false) + " telefon nepřevzat: " + contact.phones[i]});
  for (std::size_t i = claimed(FreeFieldRole::kSecondEmail) ? 2 : 1; i < contact.emails.size(); ++i)
    notices.push_back({line, Ordinal(i, false) + " e-mail nepřevzat: " + contact.emails[i]});
  for (std::size_t i = 1; i < contact.addresses.size(); ++i)
    notices.push_back({line, Ordinal(i, true) + " adresa nepřevzata: " + AddressText(contact.addresses[i])});
  for (std::size_t i = 1; i < contact.webs.size(); ++i)
    notices.push_back({line, Ordinal(i, true) + " adresa WWW nepřevzata: " + contact.webs[i]});
  FillFreeFields(contact, places, organisationIsSurname, card, notices);
  return true;
}

ConvertedContact ContactToCard(const Contact& contact, const CustomLabels& captions) {
  ConvertedContact result;
  result.notices = contact.notices;
  Card card;
  if (ContactConverter(captions).Convert(contact, card, result.notices)) result.card = card;
  return result;
}

}  // namespace dorano
