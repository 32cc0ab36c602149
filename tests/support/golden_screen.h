// Golden screens: a whole screen with its colour maps (DumpScreen with colours)
// kept in a file of a golden folder below tests/ and compared exactly. Setting
// DORANO_UPDATE_GOLDEN=1 rewrites the files instead; read every rewritten one
// before committing it.
#pragma once

#include <string>

#include "platform/terminal.h"

namespace dorano::test {

// Compares grid with the golden file name in folder, a path below tests/
// (e.g. "shell/golden" and "main_menu.txt"); on a difference the test fails
// with the differing rows side by side.
void ExpectGoldenScreen(const CellGrid& grid, const std::string& folder, const std::string& name);

}  // namespace dorano::test
