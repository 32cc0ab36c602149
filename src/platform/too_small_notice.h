// The notice shown instead of the screen while the terminal is smaller than
// 80 x 25: what size it has, what it needs, and how to leave. Pure, so that
// its wrapping to any width can be tested without a terminal.
#pragma once

#include <string>
#include <vector>

namespace dorano {

// The notice for a terminal of columns x rows, wrapped at spaces into lines of
// at most columns characters and cut after rows lines.
std::vector<std::wstring> TooSmallNoticeLines(int columns, int rows);

}  // namespace dorano
