// The help viewer: pages through the help file's 76-byte line records inside
// the help frame, and reports a missing or damaged file in a red box.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "toolkit/console.h"

namespace dorano {

// Pages through the help file at path inside the current window until Esc; a
// missing or damaged file, or one that cannot be closed, is reported in a red
// box instead, leaving white on red. The Esc goes no further. Home goes to
// the first page and End to the last. With a startHeading, the first page
// shown is the one that starts at the first line reading exactly that (or
// the last page, where fewer lines follow it); without one, or where no
// line reads it, the first page.
void ShowHelpFile(Console& console, FileSystem& fs, std::string_view path, std::string_view startHeading = {});
// The help screen every caller opens: hint bar, the "NÁPOVĚDA" frame and the
// viewer on programDirectory + "dorano.hlp". The caller redraws its own screen
// afterwards.
void OpenHelp(Console& console, FileSystem& fs, const std::string& programDirectory,
              std::string_view startHeading = {});

}  // namespace dorano
