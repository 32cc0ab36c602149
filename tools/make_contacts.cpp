// Benchmark tool: writes a card file of COUNT realistic Czech contacts, made
// by recombining the fields of the built sample card file: first names with
// surnames of the same sex, streets, cities with their postcodes, telephones,
// e-mails, webs and free fields each taken from a sample card of its own. Names
// repeat as they do in a real address book. The cards are sorted with the
// store's collation and written through its record encoding; the same
// arguments always give the same file.
// Usage: make_contacts SAMPLE.krt COUNT FILE
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/card.h"
#include "store/czech_compare.h"

namespace dorano {
namespace {

constexpr uint8_t kCp852SmallAAcute = 0xA0;

std::vector<Card> ReadCards(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Card> cards;
  CardBytes bytes;
  while (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    cards.push_back(DecodeCard(bytes));
  }
  return cards;
}

// Czech women's surnames end in á (Nováková, Černá).
bool IsWomansSurname(const Card& card) {
  const std::string_view surname = card.surname.view();
  return !surname.empty() && static_cast<uint8_t>(surname.back()) == kCp852SmallAAcute;
}

class Recombiner {
 public:
  explicit Recombiner(const std::vector<Card>& sample) : sample_(sample) {
    // Cards without a first name (a firm, a family) lend only their other fields.
    for (const Card& card : sample) {
      if (!card.firstName.empty()) (IsWomansSurname(card) ? women_ : men_).push_back(&card);
    }
  }
  bool Usable() const { return !men_.empty() && !women_.empty(); }

  Card Next() {
    const std::vector<const Card*>& sex = Pick(2) == 0 ? men_ : women_;
    Card card = *sex[Pick(sex.size())];
    card.firstName = sex[Pick(sex.size())]->firstName;
    const Card& address = Any();
    card.street = address.street;
    const Card& town = Any();
    card.city = town.city;
    card.postCode = town.postCode;
    card.phone1 = Any().phone1;
    card.phone2 = Any().phone2;
    card.email = Any().email;
    card.web = Any().web;
    card.custom1 = Any().custom1;
    card.custom2 = Any().custom2;
    card.custom3 = Any().custom3;
    return card;
  }

 private:
  // The generator's raw output, not a distribution, so that every standard
  // library gives the same file.
  std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(random_() % count); }
  const Card& Any() { return sample_[Pick(sample_.size())]; }

  const std::vector<Card>& sample_;
  std::vector<const Card*> men_, women_;
  std::mt19937 random_{20240101};
};

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  using namespace dorano;
  int count = -1;
  if (argc == 4) {
    const std::string_view text = argv[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size()) count = -1;
  }
  if (count < 0 || count > kMaxCards) {
    std::fprintf(stderr, "usage: make_contacts SAMPLE.krt COUNT FILE (COUNT from 0 to %d)\n", kMaxCards);
    return 2;
  }
  const std::vector<Card> sample = ReadCards(argv[1]);
  Recombiner recombiner(sample);
  if (!recombiner.Usable()) {
    std::fprintf(stderr, "make_contacts: %s holds no cards of men and women to recombine\n", argv[1]);
    return 1;
  }
  std::vector<Card> cards;
  std::generate_n(std::back_inserter(cards), count, [&] { return recombiner.Next(); });
  std::stable_sort(cards.begin(), cards.end(),
                   [](const Card& a, const Card& b) { return !CzechCompare(CardKey(b), CardKey(a)); });
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  for (const Card& card : cards) {
    const CardBytes bytes = EncodeCard(card);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  out.close();
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
