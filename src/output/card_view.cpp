#include "output/card_view.h"

namespace dorano {

void ShowCard(App&, int32_t) {}

}  // namespace dorano
