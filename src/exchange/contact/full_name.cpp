/*
 * Parts a whole name by cutting it into words and commas, then narrowing a span over them from
 * both ends. Titles come off first, those after the name before those in front of it, and what is
 * left is parted at its first comma or, without one, before its last word. The words are views
 * into the caller's text and the span points into the vector of them, so both must last until the
 * parts are copied into the PartedName.
 */
#include "exchange/contact/full_name.h"

#include <algorithm>
#include <span>

#include "text/trimmed.h"

namespace dorano {
namespace {

using Words = std::span<const std::string_view>;

// The titles as Czech usage writes them, one space between the words of a
// title of several.
constexpr std::string_view kTitlesBefore[] = {
    "Bc.",   "BcA.",  "Ing.",  "Ing. arch.", "Mgr.",  "MgA.",       "MUDr.",       "MDDr.",       "MVDr.",  "PharmDr.",
    "PhDr.", "RNDr.", "JUDr.", "PaedDr.",    "ThDr.", "ThLic.",     "ThMgr.",      "ICDr.",       "ICLic.", "RSDr.",
    "RTDr.", "PhMr.", "Dr.",   "doc.",       "prof.", "akad. mal.", "akad. soch.", "akad. arch.",
};
constexpr std::string_view kTitlesAfter[] = {
    "Ph.D.", "Th.D.", "CSc.", "DrSc.", "DSc.", "DiS.", "MBA", "MPA", "LL.M.", "MSc.", "dr. h. c.",
};

// The words of text and its commas, each comma a word of its own.
std::vector<std::string_view> WordsAndCommas(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view rest = Trimmed(text); !rest.empty(); rest = Trimmed(rest)) {
    // With no separator left, find_first_of gives npos, and the min turns that into the rest's
    // length, which remove_prefix needs. "Ph.D.,CSc." comes out as three words: "Ph.D.", "," and
    // "CSc.".
    const std::size_t end = rest.front() == ',' ? 1 : std::min(rest.find_first_of(" \t,"), rest.size());
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return words;
}

// Counts spaces, so it holds for titles with exactly one space between words, as the tables write
// them.
std::size_t WordCount(std::string_view title) { return static_cast<std::size_t>(std::ranges::count(title, ' ')) + 1; }

// Eats the title word by word: for "Ing. arch." the first word leaves "arch.", the second leaves
// nothing, which is a match. A title with words left over does not match.
bool Spells(Words words, std::string_view title) {
  for (const std::string_view word : words) {
    const std::size_t space = title.find(' ');
    if (word != title.substr(0, space)) return false;
    title = space == std::string_view::npos ? std::string_view() : title.substr(space + 1);
  }
  return title.empty();
}

// The longest of titles that words start with (or, atEnd, end with); empty
// when none.
std::string_view TitleAt(Words words, std::span<const std::string_view> titles, bool atEnd) {
  std::string_view longest;
  for (const std::string_view title : titles) {
    const std::size_t count = WordCount(title);
    // The first test keeps first(count) and last(count) within words. The second lets just a title
    // of more words replace the one found, so "Ing. arch." wins over "Ing." in whatever order the
    // table has them.
    if (count > words.size() || (!longest.empty() && count <= WordCount(longest))) continue;
    if (Spells(atEnd ? words.last(count) : words.first(count), title)) longest = title;
  }
  return longest;
}

// Takes the titles before a name, and the commas among them, off the start
// of words.
void TakeTitlesBefore(Words& words, std::vector<std::string>& titles) {
  while (!words.empty()) {
    if (words.front() == ",") {
      words = words.subspan(1);
    } else if (const std::string_view title = TitleAt(words, kTitlesBefore, false); !title.empty()) {
      titles.emplace_back(title);
      words = words.subspan(WordCount(title));
    } else {
      return;
    }
  }
}

// The same after a name, off the end of words.
void TakeTitlesAfter(Words& words, std::vector<std::string>& titles) {
  while (!words.empty()) {
    if (words.back() == ",") {
      words = words.first(words.size() - 1);
    } else if (const std::string_view title = TitleAt(words, kTitlesAfter, true); !title.empty()) {
      // The last title is found first, so each goes in at the front: "Ph.D., CSc." gives CSc.,
      // then Ph.D. before it.
      titles.emplace(titles.begin(), title);
      words = words.first(words.size() - WordCount(title));
    } else {
      return;
    }
  }
}

// One space between words, none before a comma.
std::string Joined(Words words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty() && word != ",") text += ' ';
    text += word;
  }
  return text;
}

}  // namespace

PartedName SplitFullName(std::string_view fullName) {
  PartedName parted;
  const std::vector<std::string_view> all = WordsAndCommas(fullName);
  Words words(all);
  // This has to come before the search for a comma: "Nováková, Ph.D." loses its title and then its
  // comma here, and is left as a single word.
  TakeTitlesAfter(words, parted.titlesAfter);
  TakeTitlesBefore(words, parted.titlesBefore);
  // A leading comma is already gone by now, so there is at least one word before the one found.
  if (const auto comma = std::ranges::find(words, ","); comma != words.end()) {
    const Words before = words.first(static_cast<std::size_t>(comma - words.begin()));
    Words after = words.subspan(before.size() + 1);
    TakeTitlesBefore(after, parted.titlesBefore);
    if (!after.empty()) {
      parted.surname = Joined(before);
      parted.firstName = Joined(after);
      return parted;
    }
    // Nothing but titles stood after the comma, as in "Jan Novák, Ing.", so the words before it
    // are parted as if there were no comma: surname Novák, first name Jan.
    words = before;
  }
  if (!words.empty()) {
    parted.surname = words.back();
    parted.firstName = Joined(words.first(words.size() - 1));
  }
  return parted;
}

std::string TitlesText(std::string_view before, std::string_view after) {
  before = Trimmed(before);
  after = Trimmed(after);
  if (after.empty()) return std::string(before);
  return std::string(before) + ", " + std::string(after);
}

std::string TitlesText(const PartedName& name) {
  const auto joined = [](const std::vector<std::string>& titles, std::string_view separator) {
    std::string text;
    for (const std::string& title : titles) text += (text.empty() ? "" : std::string(separator)) + title;
    return text;
  };
  return TitlesText(joined(name.titlesBefore, " "), joined(name.titlesAfter, ", "));
}

}  // namespace dorano
