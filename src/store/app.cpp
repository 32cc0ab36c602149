/*
 * Supplies the captions a new AppState starts with, as CP852 text.
 */
#include "store/app.h"

#include "platform/cp852.h"

namespace dorano {

using namespace literals;

CustomLabels DefaultCustomLabels() { return {"Vlastní 1"_cp, "Vlastní 2"_cp, "Vlastní 3"_cp}; }

}  // namespace dorano
