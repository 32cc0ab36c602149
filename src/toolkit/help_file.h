// The help file's format: 76-byte line records of a length byte (0-75) and 75
// CP852 bytes. The viewer reads the records; the build tool makes them from
// the UTF-8 help text and refuses any line the viewer could not show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorano {

inline constexpr std::size_t kHelpRecordSize = 76;
inline constexpr std::size_t kHelpLineLength = 75;
// The viewer's page: a help file needs at least this many lines.
inline constexpr int kHelpPageLines = 19;

using HelpRecord = std::array<uint8_t, kHelpRecordSize>;

// The characters of a record; a length byte above 75 gives all 75.
std::string_view HelpLineText(const HelpRecord& record);

struct HelpTextError {
  int line = 0;    // 1-based; 0 for the text as a whole
  int column = 0;  // 1-based character column; 0 for the whole line
  std::string message;
};

struct EncodedHelp {
  std::string records;  // whole records, only meaningful without errors
  std::vector<HelpTextError> errors;
};

// One record per line of the UTF-8 text ("\n" or "\r\n" ends a line), the
// bytes past each line's length zero. Reports every line that is longer than
// 75 characters or holds a character that code page 852 lacks or that the
// console would act on instead of showing, and a text shorter than one page.
EncodedHelp EncodeHelpText(std::string_view utf8);

}  // namespace dorano
