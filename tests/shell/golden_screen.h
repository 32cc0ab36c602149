// Golden screens: a whole screen with its colour maps (DumpScreen with colours)
// kept in a file under tests/shell/golden/ and compared exactly. Setting
// DORANO_UPDATE_GOLDEN=1 rewrites the files instead; read every rewritten one
// before committing it.
#pragma once

#include <string>

#include "platform/terminal.h"

namespace dorano::test {

// Compares grid with the golden file name (e.g. "main_menu.txt"); on a
// difference the test fails with the differing rows side by side.
void ExpectGoldenScreen(const CellGrid& grid, const std::string& name);

}  // namespace dorano::test
