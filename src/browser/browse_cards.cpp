#include "browser/browse_cards.h"

namespace dorano {

void BrowseCards(App&) {}
void DrawListFrame(App&) {}

}  // namespace dorano
