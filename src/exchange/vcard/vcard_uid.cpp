#include "exchange/vcard/vcard_uid.h"

#include <uuid/uuid.h>

namespace dorano {
namespace {

// The program's own namespace of name-based UUIDs, made once at random.
constexpr uuid_t kNamespace = {0xe6, 0x4f, 0xc1, 0x15, 0x91, 0xcb, 0x45, 0xfa,
                               0xbb, 0x73, 0xb0, 0x56, 0xde, 0xf3, 0x7a, 0xb7};

}  // namespace

std::string CardUid(std::string_view surname, std::string_view firstName, int occurrence) {
  // A card's text in UTF-8 never holds the unit separator (a control byte of
  // a card is its glyph there), so no two pairs of names give the same bytes. The first card of its names has no
  // number, so that its UID stays when a card of equal names is added after it.
  std::string name(surname);
  name += '\x1f';
  name += firstName;
  if (occurrence > 1) name += '\x1f' + std::to_string(occurrence);
  uuid_t uuid;
  uuid_generate_sha1(uuid, kNamespace, name.data(), name.size());
  char text[37];
  uuid_unparse_lower(uuid, text);
  return std::string("urn:uuid:") + text;
}

}  // namespace dorano
