#include "platform/fatal_error.h"

#include <cstring>

#include "platform/cp852.h"

namespace dorano {

FatalError::FatalError(int errorNumber, std::string operation, std::string path)
    : std::runtime_error(operation + " " + path),
      errorNumber_(errorNumber),
      operation_(std::move(operation)),
      path_(std::move(path)) {}

void ThrowFatal(int errorNumber, std::string operation, std::string path) {
  throw FatalError(errorNumber, std::move(operation), std::move(path));
}

std::string FatalReport(const FatalError& error) {
  const std::string reason =
      error.errorNumber() == kShortReadError ? "neúplný záznam na konci souboru" : std::strerror(error.errorNumber());
  return "Dorano: chyba běhu " + std::to_string(error.errorNumber()) + " (" + reason + ") – " + error.operation() +
         ": " + Utf8FromCp852(error.path());
}

}  // namespace dorano
