// The vCard writer: cards of a card file as vCard 3.0 in UTF-8, one card at a
// time straight into a stream, lines ended by CR LF and folded at 75 octets.
// The free fields travel as X-DORANO-FIELDn with their captions, so that an
// import gives back the same cards; fields captioned Firma, Narozeniny and
// Poznámka are also written as ORG, BDAY and NOTE for other programs.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

class VcardWriter {
 public:
  // captions: the card file's captions (CP852).
  VcardWriter(std::ostream& out, const CustomLabels& captions) : out_(out), captions_(captions) {}

  // Writes one card. The first card carries all three captions, its empty
  // free fields included, so that a file created by an import of the output
  // gets the captions back.
  void Write(const Card& card);

 private:
  void Line(std::string_view line);

  std::ostream& out_;
  CustomLabels captions_;
  bool first_ = true;
};

// The text of a content line's value: backslash, comma, semicolon and line
// break escaped.
std::string EscapeVcardText(std::string_view utf8);

}  // namespace dorano
