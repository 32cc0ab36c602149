// The captions of a card file that an import creates. The program's own
// export names a free field's caption on every card that fills the field (and
// all three on its first card), but a server may hand the cards back in any
// order: each free field takes the caption of the first contact that names
// it. A source that names none gives Firma, Narozeniny and Poznámka.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact/contact.h"
#include "store/caption_file.h"

namespace dorano {

class NewFileCaptions {
 public:
  // Keeps the captions contact names for the free fields not named yet.
  void Take(const Contact& contact);
  // Keeps caption (UTF-8) for free field slot (0 to 2), named by the contact
  // that begins on line, unless the field is named already.
  void Name(std::size_t slot, std::string_view caption, long line);
  // Whether every free field is named, so that no later contact changes
  // the captions.
  bool complete() const;
  // The captions; those cut or changed to fit the caption file are reported
  // with the line of the contact that named them.
  CustomLabels Captions(std::vector<ContactNotice>& notices) const;

 private:
  struct Named {
    std::string caption;  // UTF-8
    long line = 0;
  };
  std::array<std::optional<Named>, 3> named_;
};

// A caption of a contact's own free field (UTF-8) as a caption file would
// hold it, without a word of what fitting it changed: it is only compared.
std::string CaptionAsStored(std::string_view utf8);

}  // namespace dorano
