// The three free-field captions of a card file, written in UTF-8 in a test.
#pragma once

#include <string_view>

#include "store/caption_file.h"
#include "text/cp852.h"

namespace dorano::test {

inline CustomLabels Captions(std::string_view first, std::string_view second, std::string_view third) {
  CustomLabels captions;
  captions[0].Assign(Cp852FromUtf8(first));
  captions[1].Assign(Cp852FromUtf8(second));
  captions[2].Assign(Cp852FromUtf8(third));
  return captions;
}

}  // namespace dorano::test
