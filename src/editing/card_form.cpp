#include "editing/card_form.h"

namespace dorano {

void EditCard(App&) {}

}  // namespace dorano
