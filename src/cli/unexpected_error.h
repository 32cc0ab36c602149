// The one-line report of an exception that nothing below the program's entry
// expected (a system resource that ran out, memory), printed after the
// terminal is given back.
#pragma once

#include <exception>
#include <string>

namespace dorano {

// "dorano: nedostatek paměti", "dorano: nečekaná chyba: pipe2: ...": one line
// of UTF-8 without its line end.
std::string UnexpectedErrorReport(const std::exception_ptr& error);

}  // namespace dorano
