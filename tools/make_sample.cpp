// Build tool: turns the readable UTF-8 list of sample contacts into a card
// file and its caption file in the current directory through the program's
// own store: every card goes through the sorted insertion and one commit, so
// the sample is ordered exactly as the program orders cards. Any line it cannot take fails
// the build with a compiler-style message naming the line, and no file is left.
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "output/field_captions.h"
#include "platform/fatal_error.h"
#include "store/caption_file.h"
#include "store/card_fields.h"
#include "store/card_file_creation.h"
#include "store/file_name.h"
#include "text/cp852.h"

namespace dorano {
namespace {

constexpr std::string_view kCaptionsLabel = "Popisky";
constexpr char kCaptionSeparator = '|';
constexpr std::size_t kFieldCount = kCardFieldCount;

struct SourceError {
  int line;
  std::string message;
};

struct Sample {
  std::array<std::string, 3> captions;  // UTF-8, as written in the source
  std::vector<Card> cards;
};

// field is the place in the shown order; false when the text is longer than
// the field holds.
bool SetField(Card& card, std::size_t field, std::string_view cp852) {
  const CardField& shown = *kShownFields[field];
  if (cp852.size() > shown.capacity) return false;
  shown.assign(card, cp852);
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The CP852 form of a UTF-8 text, or nothing when CP852 lacks one of its
// characters.
std::optional<std::string> ToCp852(std::string_view utf8) {
  std::string cp852 = Cp852FromUtf8(utf8);
  if (Utf8FromCp852(cp852) != utf8) return std::nullopt;
  return cp852;
}

class SourceReader {
 public:
  explicit SourceReader(std::vector<SourceError>& errors) : errors_(errors) {}

  void Line(int number, std::string_view line) {
    line = Trimmed(line);
    if (line.empty()) return EndCard();
    if (line.front() == '#') return;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Fail(number, "expected \"label: value\"");
    const std::string_view label = Trimmed(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (label == kCaptionsLabel) return Captions(number, value);
    const std::optional<std::size_t> field = FieldOf(label);
    if (!field) return Fail(number, "unknown label \"" + std::string(label) + "\"");
    Field(number, *field, value);
  }

  // The sample; every card ended, and a check that captions were given.
  Sample Finish(int lastLine) {
    EndCard();
    if (!captionsGiven_) Fail(lastLine, "no \"Popisky:\" line with the three captions");
    return std::move(sample_);
  }

 private:
  void Fail(int number, std::string message) { errors_.push_back({number, std::move(message)}); }

  std::optional<std::size_t> FieldOf(std::string_view label) const {
    // The fixed captions come first in the shown order, so a caption of a
    // free field that repeats one of them names the fixed field.
    for (std::size_t i = 0; i < kShownFields.size(); ++i) {
      const CardField& field = *kShownFields[i];
      if (field.freeField < 0 && label == Utf8FromCp852(FixedCaptionsOf(field).view)) return i;
      if (field.freeField >= 0 && captionsGiven_ &&
          label == sample_.captions[static_cast<std::size_t>(field.freeField)])
        return i;
    }
    return std::nullopt;
  }

  void Captions(int number, std::string_view value) {
    if (captionsGiven_ || !sample_.cards.empty() || inCard_) return Fail(number, "captions must come once, first");
    std::size_t k = 0;
    while (true) {
      const std::size_t end = value.find(kCaptionSeparator);
      const std::string_view caption = Trimmed(value.substr(0, end));
      if (k == sample_.captions.size()) return Fail(number, "more than three captions");
      const std::optional<std::string> cp852 = ToCp852(caption);
      if (!cp852) return Fail(number, "a caption has a character code page 852 lacks");
      if (cp852->size() > CustomLabels::value_type::kCapacity) return Fail(number, "a caption longer than 14");
      sample_.captions[k++] = std::string(caption);
      if (end == std::string_view::npos) break;
      value.remove_prefix(end + 1);
    }
    if (k != sample_.captions.size()) return Fail(number, "fewer than three captions");
    captionsGiven_ = true;
  }

  void Field(int number, std::size_t field, std::string_view value) {
    if (!inCard_) {
      card_ = Card{};
      given_.fill(false);
      inCard_ = true;
      firstLine_ = number;
    }
    if (given_[field]) return Fail(number, "a label given twice in one card");
    given_[field] = true;
    const std::optional<std::string> cp852 = ToCp852(value);
    if (!cp852) return Fail(number, "a character code page 852 lacks");
    if (!SetField(card_, field, *cp852)) return Fail(number, "longer than the field holds");
  }

  void EndCard() {
    if (!inCard_) return;
    inCard_ = false;
    if (card_.surname.empty()) return Fail(firstLine_, "a card without a surname");
    sample_.cards.push_back(card_);
  }

  std::vector<SourceError>& errors_;
  Sample sample_;
  bool captionsGiven_ = false;
  bool inCard_ = false;
  int firstLine_ = 0;
  Card card_;
  std::array<bool, kFieldCount> given_{};
};

// Writes the cards in their sorted order and the captions as a new card file
// in place of an older sample; false with a message when they could not be
// written.
bool WriteSample(const Sample& sample, const std::string& cardFileName) {
  PosixFileSystem fs;
  if (sample.cards.size() > static_cast<std::size_t>(kMaxCards)) {
    std::cerr << cardFileName << ": error: more cards than a card file holds\n";
    return false;
  }
  CustomLabels labels;
  for (std::size_t k = 0; k < sample.captions.size(); ++k) labels[k].Assign(Cp852FromUtf8(sample.captions[k]));
  fs.Remove(cardFileName);
  if (const int error = CreateCardFile(fs, cardFileName, sample.cards, labels)) {
    std::cerr << cardFileName << ": error: cannot create: " << std::strerror(error) << '\n';
    return false;
  }
  return true;
}

}  // namespace
}  // namespace dorano

int main(int argc, char** argv) {
  using namespace dorano;
  if (argc != 3) {
    std::cerr << "usage: make_sample <sample text (UTF-8)> <card file to write in the current directory>\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::string cardFileName = Cp852FromUtf8(argv[2]);
  if (cardFileName.size() > FileName::kCapacity || cardFileName.find('/') != std::string::npos) {
    std::cerr << argv[2] << ": error: a card file name has at most 12 characters and no folder\n";
    return 2;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in.is_open()) {
    std::cerr << source << ": error: cannot open: " << std::strerror(errno) << '\n';
    return 1;
  }
  std::vector<SourceError> errors;
  SourceReader reader(errors);
  int number = 0;
  for (std::string line; std::getline(in, line);) reader.Line(++number, line);
  const Sample sample = reader.Finish(number);
  for (const SourceError& error : errors)
    std::cerr << source << ':' << error.line << ": error: " << error.message << '\n';

  PosixFileSystem fs;
  const std::string captionFile = CaptionFileName(fs, cardFileName);
  bool written = false;
  if (errors.empty()) {
    try {
      written = WriteSample(sample, cardFileName);
    } catch (const FatalError& error) {
      std::cerr << FatalReport(error) << '\n';
    }
  }
  if (written) return 0;
  // A stale pair would make the next build believe the sample is up to date.
  fs.Remove(cardFileName);
  fs.Remove(captionFile);
  return 1;
}
