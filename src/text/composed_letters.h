// Letters written as a base letter and a combining mark (decomposed, as macOS
// and the sync tools from it write file names) put together into the one
// letter CP852 holds, so that "r" + U+030C shows, compares and is typed as ř.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// The letter that base and the combining mark (U+0300-U+036F) make together
// where CP852 holds it, else 0.
char32_t ComposedCp852Letter(char32_t base, char32_t mark);

// UTF-8 text with every base letter followed by a combining mark that
// ComposedCp852Letter puts together replaced by the composed letter; all else
// (marks CP852 has no letter for, malformed bytes) stays as it is.
std::string ComposeCp852Letters(std::string_view utf8);

}  // namespace dorano
