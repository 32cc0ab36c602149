#include "exchange/vcard/vcard_captions.h"

namespace dorano {

int ReadVcardCaptions(ByteSource& source, const VcardReadOptions& options, NewFileCaptions& captions) {
  VcardReadOptions untilNamed = options;
  untilNamed.enough = [&](const Contact&) { return captions.complete(); };
  int readError = 0;
  ReadVcards(
      source, untilNamed, [&](const Contact& contact) { captions.Take(contact); }, [](ContactNotice&&) {}, readError);
  if (readError != 0) return readError;
  return source.Rewind();
}

}  // namespace dorano
