// The messages of one import on standard error, each one line in Czech:
// "dorano: SOURCE:LINE: text", "dorano: SOURCE: text" or "dorano: text".
#pragma once

#include <ostream>
#include <string>
#include <utility>

namespace dorano {

class Reporter {
 public:
  Reporter(std::ostream& err, std::string source) : err_(err), source_(std::move(source)) {}
  void Source(const std::string& text) { err_ << "dorano: " << source_ << ": " << text << "\n"; }
  void Line(long line, const std::string& text) {
    if (line <= 0) return Source(text);
    err_ << "dorano: " << source_ << ":" << line << ": " << text << "\n";
  }
  void Plain(const std::string& text) { err_ << "dorano: " << text << "\n"; }

 private:
  std::ostream& err_;
  std::string source_;
};

}  // namespace dorano
