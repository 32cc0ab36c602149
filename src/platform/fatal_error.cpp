/*
 * Builds the exception for a file failure and turns one that was caught into a single line of
 * text.
 */
#include "platform/fatal_error.h"

#include <cstring>

namespace dorano {

// The base class is initialised first, so its message copies both strings before they are moved
// into the members.
FatalError::FatalError(int errorNumber, std::string operation, std::string path)
    : std::runtime_error(operation + " " + path),
      errorNumber_(errorNumber),
      operation_(std::move(operation)),
      path_(std::move(path)) {}

void ThrowFatal(int errorNumber, std::string operation, std::string path) {
  throw FatalError(errorNumber, std::move(operation), std::move(path));
}

std::string FatalReport(const FatalError& error) {
  // The short-read number is the program's own, not an errno, so strerror must not be asked about
  // it.
  const std::string reason =
      error.errorNumber() == kShortReadError ? "neúplný záznam na konci souboru" : std::strerror(error.errorNumber());
  std::string report = "Dorano: chyba běhu ";
  report.append(std::to_string(error.errorNumber())).append(" (").append(reason).append(") – ");
  report.append(error.operation()).append(": ").append(error.path());
  return report;
}

}  // namespace dorano
