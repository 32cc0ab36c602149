// The card form: edits currentCard field by field; F2 saves, Esc restores.
#pragma once

#include <cstdint>

#include "store/app.h"

namespace dorano {

void EditCard(App& app);

}  // namespace dorano
