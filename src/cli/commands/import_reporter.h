// The messages of one import on standard error, each one line in Czech:
// "dorano: SOURCE:LINE: text", "dorano: SOURCE: text" or "dorano: text", and
// a notice about a card with the card's name after the place: "dorano:
// SOURCE:LINE: Surname First: text". The source's name, the card's and texts
// quoted from the source are shown with their control characters visible.
#pragma once

#include <ostream>
#include <string>

#include "text/visible_text.h"

namespace dorano {

class Reporter {
 public:
  Reporter(std::ostream& err, const std::string& source) : err_(err), name_(source), source_(VisibleText(source)) {}
  // The file the messages name from now on (one of a folder's).
  void SetSource(const std::string& source) {
    name_ = source;
    source_ = VisibleText(source);
  }
  // That file's name as it was given.
  const std::string& sourceName() const { return name_; }
  void Source(const std::string& text, const std::string& card = {}) {
    err_ << "dorano: " << source_ << ": " << Whose(card) << VisibleText(text) << "\n";
  }
  // card: the name of the card the notice is about; empty for none.
  void Line(long line, const std::string& text, const std::string& card = {}) {
    if (line <= 0) return Source(text, card);
    err_ << "dorano: " << source_ << ":" << line << ": " << Whose(card) << VisibleText(text) << "\n";
  }
  // The same of a line of another file (of a folder's) than the current one.
  void LineOf(const std::string& source, long line, const std::string& text, const std::string& card = {}) {
    err_ << "dorano: " << VisibleText(source) << ":" << line << ": " << Whose(card) << VisibleText(text) << "\n";
  }
  void Plain(const std::string& text) { err_ << "dorano: " << VisibleText(text) << "\n"; }

 private:
  static std::string Whose(const std::string& card) { return card.empty() ? card : VisibleText(card) + ": "; }

  std::ostream& err_;
  std::string name_;
  std::string source_;  // name_ with its control characters visible
};

}  // namespace dorano
