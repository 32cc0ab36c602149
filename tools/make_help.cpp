// Build tool: turns the UTF-8 help text into the help file dorano.hlp, one
// 76-byte CP852 record per line. Any line the viewer could not show fails the
// build with a compiler-style message naming the line, and no file is left.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "toolkit/help_file.h"

namespace {

void Report(const std::string& source, const dorano::HelpTextError& error) {
  std::cerr << source;
  if (error.line > 0) std::cerr << ':' << error.line;
  if (error.column > 0) std::cerr << ':' << error.column;
  std::cerr << ": error: " << error.message << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help <help text (UTF-8)> <help file to write>\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::string target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in.is_open()) {
    std::cerr << source << ": error: cannot open: " << std::strerror(errno) << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const dorano::EncodedHelp encoded = dorano::EncodeHelpText(text.str());
  std::error_code ignored;
  if (!encoded.errors.empty()) {
    for (const dorano::HelpTextError& error : encoded.errors) Report(source, error);
    // A stale file would make the next build believe the help is up to date.
    std::filesystem::remove(target, ignored);
    return 1;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(encoded.records.data(), static_cast<std::streamsize>(encoded.records.size()));
  out.close();
  if (!out) {
    std::cerr << target << ": error: cannot write: " << std::strerror(errno) << '\n';
    std::filesystem::remove(target, ignored);
    return 1;
  }
  return 0;
}
