// Fuzzes the CSV reader: the input is a CSV file, its first byte chooses the
// character set the reader is told (or none, so that it decides) and the size
// of the pieces the file arrives in. Read whole and read in pieces, it must
// give the same contacts and the same outcome, with every line inside the
// file and in file order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/csv/csv_reader.h"
#include "fuzz_app.h"

namespace dorano::fuzz {
namespace {

// What one read leaves behind, so that two reads of the same bytes can be set side by side.
struct Outcome {
  CsvReadResult result;
  std::vector<Contact> contacts;
};

// The callback copies each contact in the order the reader reports it, so the index in contacts is
// the order of delivery.
Outcome ReadIn(std::string_view bytes, const std::string& charset, std::size_t piece) {
  Outcome out;
  StringByteSource input(bytes, piece);
  out.result = ReadCsv(input, charset, [&](const Contact& contact) { out.contacts.push_back(contact); });
  return out;
}

bool SameAddresses(const std::vector<ContactAddress>& a, const std::vector<ContactAddress>& b) {
  // The four-iterator std::equal also compares lengths, so a list that is only a prefix of the
  // other counts as different.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ContactAddress& x, const ContactAddress& y) {
    return x.street == y.street && x.city == y.city && x.postCode == y.postCode;
  });
}

bool SameNotices(const std::vector<ContactNotice>& a, const std::vector<ContactNotice>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ContactNotice& x, const ContactNotice& y) {
    return x.line == y.line && x.text == y.text;
  });
}

bool SameContact(const Contact& a, const Contact& b) {
  return a.line == b.line && a.surname == b.surname && a.firstName == b.firstName && a.organisation == b.organisation &&
         SameAddresses(a.addresses, b.addresses) && a.phones == b.phones && a.emails == b.emails && a.webs == b.webs &&
         a.birthday == b.birthday && a.note == b.note && a.freeFields == b.freeFields &&
         a.freeFieldCaptions == b.freeFieldCaptions && SameNotices(a.notices, b.notices);
}

bool SameError(const std::optional<CsvReadError>& a, const std::optional<CsvReadError>& b) {
  // Past this line both errors are present or both absent, so testing a alone is enough before b
  // is dereferenced; two absent errors are equal.
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->kind == b->kind && a->line == b->line && a->text == b->text &&
                a->understoodColumns == b->understoodColumns);
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  // The first byte is the selector, so an empty input has nothing to choose with and size - 1
  // would wrap around.
  if (size == 0) return 0;
  static const std::string kCharsets[] = {"", "", "CP852", "UTF-8"};
  const std::string& charset = kCharsets[data[0] % 4];
  // The low two bits pick the character set and the upper six the piece size, 1 to 64 and never 0:
  // byte 11 gives 11 % 4 = 3, "UTF-8", and 1 + 11 / 4 = 3.
  const std::size_t piece = 1 + data[0] / 4;
  const std::string bytes = InputBytes(data + 1, size - 1);

  // One more than the length covers the whole input in a single piece and stays above 0 when bytes
  // is empty.
  const Outcome whole = ReadIn(bytes, charset, bytes.size() + 1);
  const Outcome pieces = ReadIn(bytes, charset, piece);
  Require(whole.result.charset == pieces.result.charset && whole.result.delimiter == pieces.result.delimiter,
          "the same character set and delimiter whatever the pieces");
  Require(SameError(whole.result.error, pieces.result.error), "the same outcome whatever the pieces");
  // Must come before the loop, which indexes pieces.contacts by the size of whole.contacts.
  Require(whole.contacts.size() == pieces.contacts.size(), "as many contacts whatever the pieces");
  // An upper bound, not an exact count: CR LF counts twice, so "a\r\nb" gives 3 for two lines. The
  // 1 stands for the line after the last break.
  const long lines = 1 + static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n') +
                                           std::count(bytes.begin(), bytes.end(), '\r'));
  long previous = 0;
  for (std::size_t i = 0; i < whole.contacts.size(); ++i) {
    const Contact& contact = whole.contacts[i];
    Require(SameContact(contact, pieces.contacts[i]), "the same contacts whatever the pieces");
    // Strictly greater, starting from 0: lines count from 1 and no two contacts share one.
    Require(contact.line > previous && contact.line <= lines, "contacts in file order, on lines of the file");
    previous = contact.line;
  }
  // Checking one read is enough, as SameError has already matched the line of the other.
  if (whole.result.error) Require(whole.result.error->line <= lines, "an error on a line of the file");
  return 0;
}
