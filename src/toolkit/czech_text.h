// Czech upper-casing of CP852 text, and the folder of the running program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dorano {

uint8_t CzechUpCase(uint8_t ch);
// The same length, every byte through CzechUpCase.
std::string CzechUpperString(std::string_view text);

// The folder part of a program path, with its trailing "/"; empty when the
// path holds no "/".
std::string ProgramDirectoryOf(std::string_view programPath);
// The folder of the running program's real file, as a CP852 path.
std::string ProgramDirectory();

}  // namespace dorano
