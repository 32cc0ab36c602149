#include "store_rig.h"

#include "platform/cp852.h"
#include "support/screen_dump.h"
#include "toolkit/keys.h"

namespace dorano::test {

StoreRig::StoreRig() {
  console.SetTextColour(15);
  console.SetBackColour(1);
  SaveColour(console);
}

bool StoreRig::SaveErrorShown() const { return RowText(console.grid(), 10, 24, 51) == "  Chyba při ukládání souboru"; }

Card MakeCard(std::string_view surname, std::string_view firstName, std::string_view street) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  card.street.Assign(Cp852FromUtf8(street));
  return card;
}

std::string RecordBytes(const CardBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string FileBytes(const std::vector<Card>& cards) {
  std::string bytes;
  for (const Card& card : cards) bytes += RecordBytes(EncodeCard(card));
  return bytes;
}

}  // namespace dorano::test
