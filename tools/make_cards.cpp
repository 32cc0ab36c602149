// Test tool: writes a sorted card file of a given number of numbered cards
// (surnames "Karta 00000", "Karta 00001", ...) as raw records through the
// store's own record encoding, for the tests that need a large card file.
// Usage: make_cards COUNT FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "store/card.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;

constexpr std::string_view kFirstNames[] = {"Jiří"_cp, "Žofie"_cp, "Řehoř"_cp, "Anežka"_cp, "Čeněk"_cp};

// Card number i; the numbers are zero-padded, so the file order is the
// collation order.
Card NumberedCard(int i) {
  const std::string number = std::to_string(i);
  std::string surname = "Karta ";
  surname.append(number.size() < 5 ? 5 - number.size() : 0, '0').append(number);
  Card card;
  card.surname.Assign(surname);
  card.firstName.Assign(kFirstNames[static_cast<std::size_t>(i) % std::size(kFirstNames)]);
  card.city.Assign("České Budějovice"_cp);
  std::string phone = "+420 387 000 ";
  card.phone1.Assign(phone.append(std::to_string(100 + i % 900)));
  std::string email = "karta";
  card.email.Assign(email.append(number).append("@example.cz"));
  return card;
}

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  const int count = argc == 3 ? std::atoi(argv[1]) : -1;
  if (count < 0 || count > dorano::kMaxCards) {
    std::fprintf(stderr, "usage: make_cards COUNT FILE (COUNT from 0 to %d)\n", dorano::kMaxCards);
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  for (int i = 0; i < count && out; ++i) {
    const dorano::CardBytes bytes = dorano::EncodeCard(dorano::NumberedCard(i));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  out.close();
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
