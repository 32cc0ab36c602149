#include "cli/field_text.h"

#include "platform/cp852.h"

namespace dorano {

std::string FieldUtf8(std::string_view cp852) {
  std::string spaced(cp852);
  for (char& byte : spaced)
    if (byte >= '\t' && byte <= '\r') byte = ' ';
  return Utf8FromCp852(spaced);
}

}  // namespace dorano
