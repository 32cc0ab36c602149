#include "exchange/vcard/vcard_captions.h"

#include <istream>
#include <string_view>

#include "exchange/io/byte_streams.h"
#include "exchange/vcard/vcard_lines.h"
#include "exchange/vcard/vcard_property.h"
#include "exchange/vcard/vcard_reader.h"
#include "text/ascii_case.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

// Whether line's property name, its group aside, starts as an own free
// field's: a look that takes nothing apart.
bool MayBeOwnFreeField(std::string_view line) {
  std::string_view name = line.substr(0, line.find_first_of(":;"));
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  return StartsWithIgnoringCase(Trimmed(name), "X-DORANO-FIELD");
}

}  // namespace

int ReadVcardCaptions(ByteSource& source, NewFileCaptions& captions) {
  ByteSourceBuf buffer(source);
  std::istream in(&buffer);
  VcardLineReader lines(in);
  VcardLine line;
  VcardProperty property;
  long card = 0;  // the line the card being read began on
  while (!captions.complete() && lines.Next(line)) {
    if (EqualsIgnoringCase(Trimmed(line.text), "BEGIN:VCARD")) {
      card = line.number;
    } else if (!line.cut && MayBeOwnFreeField(line.text) && ParseVcardProperty(line.text, property)) {
      if (const auto own = OwnFreeFieldOf(property); own && own->caption) captions.Name(own->slot, *own->caption, card);
    }
  }
  if (buffer.error() != 0) return buffer.error();
  return source.Rewind();
}

}  // namespace dorano
