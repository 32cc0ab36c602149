// Double-line frames with a centred title, the yellow-on-red frame of the
// warning and question boxes, and the hint bar on row 25.
#pragma once

#include <string_view>

#include "toolkit/colours.h"
#include "toolkit/console.h"

namespace dorano {

// Draws the frame (absolute corners) in the current colours and leaves its
// cleared inside as the window, cursor at its top-left cell.
void DrawFrame(Console& console, int x1, int y1, int x2, int y2, std::string_view title);

// The frame of every warning, error and question box, yellow on red; the
// colours stay set for the box's text.
void DrawWarningFrame(Console& console, int x1, int y1, int x2, int y2, std::string_view title = {});

// A question box: the " A¤no¤   N¤e" hint bar and the warning frame, which the
// caller fills with its question before it asks for the answer.
void DrawQuestionFrame(Console& console, int x1, int y1, int x2, int y2);

// Rewrites row 25, on black, from a hint text that starts in red and in which
// byte 0xCF (¤) switches between red and white; leaves the whole screen as the
// window and the colours as before.
void ShowHintBar(Console& console, std::string_view text);

}  // namespace dorano
