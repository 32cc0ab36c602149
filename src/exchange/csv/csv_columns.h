// What each column of a CSV file holds, recognised from its header: one table
// of the header names that address books, mail clients, spreadsheets and the
// program's own export write, matched ignoring case, accents and punctuation.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorano {

enum class ColumnSlot {
  FirstName,
  Surname,
  FullName,  // used only when no first name or surname is given
  Organisation,
  Street,
  StreetExtra,  // a second address line, joined to the street
  City,
  PostCode,
  Phone,
  PhoneType,  // "* ..." marks the phone of the same number as the preferred one
  Email,
  EmailType,
  Web,
  Birthday,
  BirthYear,
  BirthMonth,
  BirthDay,
  Note,
  TitlesBefore,  // "Ing.", "Mgr."
  TitlesAfter,   // "Ph.D."
  Nickname,
  JobTitle,
  Anniversary,
  Event,      // a date whose type column says what it is
  EventType,  // "Anniversary" makes the event of the same number the anniversary
  Categories,
  Region,
  Country,
  Described,  // a column that only describes another (its type, its label) or the record
  FreeField,  // only in the program's own export
};

struct ColumnRole {
  ColumnSlot slot;
  // Which address, or which numbered value a type belongs to, or which free
  // field (0-2).
  int group = 0;
  // Values of a kind are ordered by rank, then by column; 0 is preferred.
  int rank = 0;
};

struct ColumnMap {
  // One entry per header cell; nothing for a column no field takes, whose
  // values are reported under its name.
  std::vector<std::optional<ColumnRole>> columns;
  // Each header cell as the file wrote it, without the blanks around it.
  std::vector<std::string> names;
  // The header is the program's own, so cells carry its formula guard and the
  // last three columns are its free fields.
  bool ownExport = false;
  std::array<std::optional<std::string>, 3> freeFieldCaptions;
};

// The card form's captions of the fields with fixed captions, in form order
// and UTF-8, without their colons: the program's own export writes them first
// in its header, then the free fields under the card file's captions.
const std::vector<std::string>& OwnFixedCaptions();

// The header cell folded for matching: lower-case ASCII letters and digits,
// accents dropped, hyphens and dots dropped, any other run of characters one
// space ("E-mail 1 - Value" -> "email 1 value", "PSČ" -> "psc").
std::string FoldHeaderName(std::string_view cell);

ColumnMap RecogniseColumns(const std::vector<std::string>& header);

// Whether the map finds a name or an e-mail in a record, without which no
// contact can be told.
bool HasNameOrEmail(const ColumnMap& map);

// The header cells that were understood, in column order.
std::vector<std::string> UnderstoodColumns(const ColumnMap& map, const std::vector<std::string>& header);

}  // namespace dorano
