// The one rule that parts a person's name given whole (a vCard's FN, a CSV
// file's name column, the display name of a mail's sender) into surname and
// first name, with the academic titles of Czech usage kept out of both and
// handed back. What a caller does with a name it should not part (a company's)
// or with no name at all is the caller's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorano {

struct PartedName {
  // Each with one space between its words; the surname is empty only when
  // the text held nothing but titles, blanks and commas.
  std::string surname;
  std::string firstName;
  std::vector<std::string> titlesBefore;  // "doc.", "Ing.", as the name had them, in their order
  std::vector<std::string> titlesAfter;   // "Ph.D.", "CSc."
};

// fullName in UTF-8, blanks (spaces and tabs) anywhere:
//   "Jan Novák"   the last word is the surname, the words before it the first name;
//   "Novák, Jan"  the words before the first comma are the surname, the rest the first name;
//   "Cher"        a single word is the surname.
// Titles before the name ("Ing. arch.", "doc.", also leading the first name
// after a comma) and after it ("Ph.D.", with or without a comma before) are
// taken off first, matched as whole words in their letter case; a comma with
// only titles after it ("Nováková, Ph.D.") does not turn the name round.
PartedName SplitFullName(std::string_view fullName);

// The titles as a free field captioned Titul holds them: those before the
// name, then after a comma those after it ("doc. Ing., CSc.", "Mgr.", ", MBA").
std::string TitlesText(std::string_view before, std::string_view after);
std::string TitlesText(const PartedName& name);

}  // namespace dorano
