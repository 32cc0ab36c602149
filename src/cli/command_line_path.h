// A file name from the command line (UTF-8) as the file interface takes it
// (CP852). A name with a character the code page lacks cannot be reached
// through the interface, and is refused rather than changed into another name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dorano {

std::optional<std::string> Cp852PathOf(std::string_view utf8);

// The directory standard input is copied to before it is read: $TMPDIR where
// it can be named, else /tmp.
std::string TemporaryDirectory();

}  // namespace dorano
