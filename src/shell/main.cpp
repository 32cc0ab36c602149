/*
 * Hands the command line to RunDorano and returns its exit code.
 */
#include "shell/program.h"

int main(int argc, char** argv) { return dorano::RunDorano(argc, argv); }
