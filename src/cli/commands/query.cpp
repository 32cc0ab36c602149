// --query: the addresses a mail client completes from, in its query format:
// a first line of free text, then "e-mail<TAB>First Surname<TAB>city" for
// every card with an e-mail that the text matches, the files in the order
// given; the name column is the display name the client writes, so it has
// the first name first, as Czech mail writes it. A file that cannot be read
// is reported and the others answer. Each file is opened for reading only
// and read through one descriptor, so a commit of another copy (a rename)
// leaves this query with the old file or the new one as a whole.
#include <span>
#include <string>

#include "cli/commands/query_matching.h"
#include "cli/modes.h"
#include "cli/named_card_file.h"
#include "store/card_fields.h"
#include "text/field_text.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

constexpr FieldPlace kFirstName = FieldPlaceOf<&Card::firstName>();
constexpr FieldPlace kSurname = FieldPlaceOf<&Card::surname>();
constexpr FieldPlace kCity = FieldPlaceOf<&Card::city>();
constexpr FieldPlace kEmail = FieldPlaceOf<&Card::email>();
// A glyph is at most three bytes of UTF-8; two tabs, a space and the line end.
constexpr std::size_t kLongestRow =
    3 * (kEmail.capacity + kSurname.capacity + kFirstName.capacity + kCity.capacity) + 4;

// "e-mail<TAB>First Surname<TAB>city", appended to rows; a card of one name
// (a company's) has that name alone.
void AppendRow(std::string& rows, std::string_view email, const CardBytes& record) {
  const std::string_view surname = FieldText(record, kSurname);
  const std::string_view firstName = FieldText(record, kFirstName);
  AppendFieldUtf8(rows, email);
  rows += '\t';
  AppendFieldUtf8(rows, firstName);
  if (!surname.empty() && !firstName.empty()) rows += ' ';
  AppendFieldUtf8(rows, surname);
  rows += '\t';
  AppendFieldUtf8(rows, FieldText(record, kCity));
  rows += '\n';
}

}  // namespace

int RunQuery(const ParsedArgs& args, CliEnv& env) {
  const CardQuery query(args.operands.front());
  std::string rows;
  std::size_t found = 0;
  const int code = ReadEachCardFile(env, std::span(args.operands).subspan(1), [&](const std::string&, CardFile& file) {
    const int32_t count = file.Count();
    // Room for every card's longest row, taken from the system as the rows
    // fill it, so that growing never copies what is already written.
    rows.reserve(rows.size() + static_cast<std::size_t>(count) * kLongestRow);
    CardBytes record;
    for (int32_t index = 0; index < count; ++index) {
      file.ReadRaw(index, record);
      const std::string_view rawEmail = FieldText(record, kEmail);
      const std::string_view email = Trimmed(rawEmail, " ");
      if (email.empty() || !query.Matches(FieldText(record, kSurname), FieldText(record, kFirstName), rawEmail))
        continue;
      AppendRow(rows, email, record);
      ++found;
    }
  });
  if (code) return code;
  // The count is of the lines that follow: the addresses a client can pick.
  env.out << (found == 0 ? std::string("Dorano: nic nenalezeno") : "Dorano: " + std::to_string(found) + " nalezeno")
          << "\n"
          << rows;
  if (const int finished = FinishOutput(env)) return finished;
  return found == 0 ? 1 : 0;
}

}  // namespace dorano
