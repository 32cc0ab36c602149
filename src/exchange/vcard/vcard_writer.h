// The vCard writer: cards of a card file as vCard 3.0 in UTF-8, one card at a
// time straight into a stream, lines ended by CR LF and folded at 75 octets.
// The free fields travel as X-DORANO-FIELDn with their captions, so that an
// import gives back the same cards; fields captioned Firma, Narozeniny and
// Poznámka are also written as ORG, BDAY and NOTE for other programs, and so
// is every free field whose caption claims a property (free_field_roles.h).
// Every card carries a UID (vcard_uid.h) and every phone a TYPE.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "exchange/contact/free_field_roles.h"
#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

class VcardWriter {
 public:
  // captions: the card file's captions (CP852).
  VcardWriter(std::ostream& out, const CustomLabels& captions);
  // Writes one card. The first card carries all three captions, its empty
  // free fields included, so that a file created by an import of the output
  // gets the captions back.
  void Write(const Card& card);

 private:
  // Appends line_ to card_, folded.
  void EndLine();
  // The free field that holds role's values; empty where none does.
  std::string_view FieldOfRole(const Card& card, FreeFieldRole role) const;
  void WriteName(const Card& card);
  void WriteAddress(const Card& card);
  void WritePhone(std::string_view phone, bool preferred);
  void WriteRoleLine(FreeFieldRole role, std::string_view field);

  std::ostream& out_;
  // Per free field, what the caption gives every card: the start of its
  // X-DORANO-FIELD line and the property it is written as for others.
  std::array<std::string, 3> fieldLineStarts_;
  std::array<FreeFieldRole, 3> roles_;
  RoleSlots slots_;
  bool first_ = true;
  // How many cards of each pair of names (surname, NUL, first name; CP852)
  // were written, which tells the UID of the next one.
  std::unordered_map<std::string, int> namesSeen_;
  // The line being built and the card's lines: kept from card to card, so
  // that a card costs no allocation.
  std::string line_;
  std::string card_;
};

}  // namespace dorano
