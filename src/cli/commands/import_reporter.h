// The messages of one import on standard error, each one line in Czech:
// "dorano: SOURCE:LINE: text", "dorano: SOURCE: text" or "dorano: text". The
// source's name and texts quoted from it are shown with their control
// characters visible.
#pragma once

#include <ostream>
#include <string>

#include "text/visible_text.h"

namespace dorano {

class Reporter {
 public:
  Reporter(std::ostream& err, const std::string& source) : err_(err), source_(VisibleText(source)) {}
  // The file the messages name from now on (one of a folder's).
  void SetSource(const std::string& source) { source_ = VisibleText(source); }
  void Source(const std::string& text) { err_ << "dorano: " << source_ << ": " << VisibleText(text) << "\n"; }
  void Line(long line, const std::string& text) {
    if (line <= 0) return Source(text);
    err_ << "dorano: " << source_ << ":" << line << ": " << VisibleText(text) << "\n";
  }
  void Plain(const std::string& text) { err_ << "dorano: " << VisibleText(text) << "\n"; }

 private:
  std::ostream& err_;
  std::string source_;
};

}  // namespace dorano
