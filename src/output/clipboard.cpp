#include "output/clipboard.h"

namespace dorano {

void CopyToClipboard(App&, int32_t) {}
void PasteClipboard(App&) {}
void ShowClipboard(App&) {}

}  // namespace dorano
