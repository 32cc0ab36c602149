// Fuzzes the reader of abook's book: the input is the book, its first byte
// chooses the character set the reader is told (or none, so that it falls
// back) and the size of the pieces the file arrives in. Read whole and read in
// pieces, it must give the same contacts and the same outcome, with every
// line inside the file and in file order; the look at the first lines must
// tell the book the same way too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/abook/abook_reader.h"
#include "fuzz_app.h"

namespace dorano::fuzz {
namespace {

struct Outcome {
  AbookReadResult result;
  std::vector<Contact> contacts;
  std::vector<ContactNotice> notices;
  bool book = false;
};

Outcome ReadIn(std::string_view bytes, const std::string& charset, std::size_t piece) {
  Outcome out;
  StringByteSource input(bytes, piece);
  Require(IsAbookBook(input, out.book) == 0, "no read error in memory");
  out.result = ReadAbook(
      input, charset, [&](const Contact& contact) { out.contacts.push_back(contact); },
      [&](ContactNotice&& notice) { out.notices.push_back(std::move(notice)); });
  return out;
}

bool SameNotices(const std::vector<ContactNotice>& a, const std::vector<ContactNotice>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ContactNotice& x, const ContactNotice& y) {
    return x.line == y.line && x.text == y.text;
  });
}

bool SameContact(const Contact& a, const Contact& b) {
  const auto sameAddress = [](const ContactAddress& x, const ContactAddress& y) {
    return x.street == y.street && x.city == y.city && x.postCode == y.postCode && x.region == y.region &&
           x.country == y.country;
  };
  return a.line == b.line && a.surname == b.surname && a.firstName == b.firstName &&
         std::equal(a.addresses.begin(), a.addresses.end(), b.addresses.begin(), b.addresses.end(), sameAddress) &&
         a.phones == b.phones && a.emails == b.emails && a.webs == b.webs && a.note == b.note &&
         a.nickname == b.nickname && a.categories == b.categories && a.unmapped.size() == b.unmapped.size() &&
         SameNotices(a.notices, b.notices);
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  if (size == 0) return 0;
  static const std::string kCharsets[] = {"", "", "WINDOWS-1250", "UTF-8"};
  const std::string& charset = kCharsets[data[0] % 4];
  const std::size_t piece = 1 + data[0] / 4;
  const std::string bytes = InputBytes(data + 1, size - 1);

  const Outcome whole = ReadIn(bytes, charset, bytes.size() + 1);
  const Outcome pieces = ReadIn(bytes, charset, piece);
  Require(whole.book == pieces.book, "the book told the same way whatever the pieces");
  Require(whole.result.status == pieces.result.status, "the same outcome whatever the pieces");
  Require(SameNotices(whole.notices, pieces.notices), "the same notices whatever the pieces");
  Require(whole.contacts.size() == pieces.contacts.size(), "as many contacts whatever the pieces");
  Require(whole.result.contacts == static_cast<long>(whole.contacts.size()), "every contact counted");
  const long lines = 1 + static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
  long previous = 0;
  for (std::size_t i = 0; i < whole.contacts.size(); ++i) {
    const Contact& contact = whole.contacts[i];
    Require(SameContact(contact, pieces.contacts[i]), "the same contacts whatever the pieces");
    Require(contact.line > previous && contact.line <= lines, "contacts in file order, on lines of the file");
    for (const ContactNotice& notice : contact.notices)
      Require(notice.line >= contact.line && notice.line <= lines, "a contact's notices on its lines");
    previous = contact.line;
  }
  return 0;
}
