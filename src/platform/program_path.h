// Where the running program file lies.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

// The full path of the running program's real file (symbolic links resolved),
// or the empty text when the system does not tell.
std::string ProgramFilePath();

// The folder part of a program path, with its trailing "/"; empty when the
// path holds no "/".
std::string ProgramDirectoryOf(std::string_view programPath);
// The folder of the running program's real file, as the system names it.
std::string ProgramDirectory();

}  // namespace dorano
