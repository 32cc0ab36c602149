// Text from outside (a source file, a mail, a file name) made safe for a
// message on a terminal: the terminal obeys control characters, so each is
// shown as its bytes instead.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// utf8 with every control character (below 32, 127, and U+0080 to U+009F,
// which a terminal may take for ESC sequences too) and every byte that is no
// part of valid UTF-8 written as \xNN per byte; a line break is one as well,
// so that the text stays on its line.
std::string VisibleText(std::string_view utf8);

}  // namespace dorano
