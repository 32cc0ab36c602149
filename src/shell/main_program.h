// Dorano from its banner to its farewell: start-up, the command-line file or
// the INFO box, the main menu, and the exit sequence.
#pragma once

#include <string>
#include <vector>

#include "backdrop/app.h"

namespace dorano {

// The card file a command-line argument names: converted from UTF-8 to CP852
// and cut to its first 12 characters, otherwise taken as typed.
FileName CommandLineFileName(const std::string& argument);
// Whether CP852 spells every letter of a command-line card file name: one it
// cannot would be shown, remembered and saved as another name.
bool CommandLineFileNameFits(const std::string& argument);

// args are the plain command-line arguments the screens were started with, as
// the system gave them (UTF-8); the first names the card file to open, the
// others are not used. Returns the exit code.
int RunMainProgram(App& app, const std::vector<std::string>& args);

}  // namespace dorano
