#include "browser/browse_cards.h"

namespace dorano {

void BrowseCards(App&) {}

}  // namespace dorano
