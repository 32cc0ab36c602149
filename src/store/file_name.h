// The name of a card file as the program holds it: CP852, at most 12
// characters, as the history file and the status panel keep it.
#pragma once

#include "text/short_str.h"

namespace dorano {

using FileName = ShortStr<12>;

}  // namespace dorano
