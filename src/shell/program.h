// The program's entry: wires the real terminal, file system and calendar
// together and runs Dorano; returns the exit code.
#pragma once

namespace dorano {

int RunDorano(int argc, char** argv);

}  // namespace dorano
