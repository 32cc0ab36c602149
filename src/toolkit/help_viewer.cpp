#include "toolkit/help_viewer.h"

namespace dorano {

void ShowHelpFile(Console&, FileSystem&, std::string_view) {}
void OpenHelp(Console& console, FileSystem&, const std::string&) { console.lastKey = 0; }

}  // namespace dorano
