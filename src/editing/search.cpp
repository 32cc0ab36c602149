#include "editing/search.h"

namespace dorano {

void SearchCards(App&) {}

}  // namespace dorano
