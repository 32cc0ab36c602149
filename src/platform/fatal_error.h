// The one way a file failure that no screen handles ends the program: the file
// layer throws a FatalError carrying the error number, the failed operation and
// the file; main restores the terminal, prints the report and exits with the
// number. Nothing else throws across screens.
#pragma once

#include <stdexcept>
#include <string>

namespace dorano {

// Error number of a record read that ends inside a record (the file is shorter
// than the record it was asked for).
inline constexpr int kShortReadError = 100;

// The operations a FatalError names, as the reports show them.
inline constexpr const char* kReadOperation = "čtení";
inline constexpr const char* kWriteOperation = "zápis";
inline constexpr const char* kSizeOperation = "zjištění velikosti";

class FatalError : public std::runtime_error {
 public:
  // operation is a short Czech UTF-8 text ("zápis"); path is the CP852 name.
  FatalError(int errorNumber, std::string operation, std::string path);
  int errorNumber() const { return errorNumber_; }
  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }

 private:
  int errorNumber_;
  std::string operation_;
  std::string path_;
};

[[noreturn]] void ThrowFatal(int errorNumber, std::string operation, std::string path);

// The one-line UTF-8 report main prints after restoring the terminal; it names
// the error number, the operation and the file (whose CP852 name is converted).
std::string FatalReport(const FatalError& error);

}  // namespace dorano
