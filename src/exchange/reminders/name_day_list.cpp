/*
 * Matches the calendar's names against the cards. The cards are indexed once by the words of their
 * first names, then each day looks its names up in that index, so more days do not mean more
 * passes over the cards. Both sides are upper-cased by the same function, without which the lookup
 * would miss.
 */
#include "exchange/reminders/name_day_list.h"

#include <algorithm>
#include <map>

#include "exchange/reminders/calendar_days.h"
#include "exchange/reminders/day_words.h"
#include "text/cp852.h"
#include "text/czech_text.h"
#include "text/name_days.h"

namespace dorano {
namespace {

// Upper-cased first-name word -> the cards bearing it. A first name of two
// names ("Jan Pavel", "Anna-Marie") celebrates both.
std::map<std::string, std::vector<std::size_t>> CardsByFirstName(std::span<const Card> cards) {
  std::map<std::string, std::vector<std::size_t>> index;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string upper = CzechUpperString(cards[i].firstName);
    std::size_t start = 0;
    // For ANNA-MARIE the words end at 4 and 10, and start = 11 then ends the loop. Neighbouring
    // separators give an empty word, which is skipped.
    while (start <= upper.size()) {
      std::size_t end = upper.find_first_of(" -", start);
      if (end == std::string::npos) end = upper.size();
      if (end > start) {
        auto& bearers = index[upper.substr(start, end - start)];
        // Cards come in rising order, so a look at the last entry is enough to keep a card with a
        // repeated name from being listed twice.
        if (bearers.empty() || bearers.back() != i) bearers.push_back(i);
      }
      start = end + 1;
    }
  }
  return index;
}

}  // namespace

std::vector<NameDayMatch> NameDaysWithin(std::span<const Card> cards, const CalendarDate& today, int days) {
  const auto index = CardsByFirstName(cards);
  std::vector<NameDayMatch> matches;
  const std::chrono::sys_days start = DayOf(today);
  for (int offset = 0; offset < days; ++offset) {
    const auto date = DateOf(start + std::chrono::days{offset});
    NameDayMatch match{static_cast<int>(static_cast<unsigned>(date.day())),
                       static_cast<int>(static_cast<unsigned>(date.month())),
                       offset,
                       {},
                       {}};
    const std::string_view text = NameDayFor(static_cast<uint16_t>(match.day), static_cast<uint16_t>(match.month));
    for (const std::string_view name : NamesInNameDay(text)) {
      const auto found = index.find(CzechUpperString(name));
      if (found == index.end()) continue;
      match.names.push_back(name);
      match.cards.insert(match.cards.end(), found->second.begin(), found->second.end());
    }
    if (match.cards.empty()) continue;
    // A card named after both of a day's names is listed once.
    std::sort(match.cards.begin(), match.cards.end());
    // unique removes only neighbouring duplicates, so it needs the sort before it, which also
    // restores file order across the day's names.
    match.cards.erase(std::unique(match.cards.begin(), match.cards.end()), match.cards.end());
    matches.push_back(std::move(match));
  }
  return matches;
}

// cards must be the same list NameDaysWithin was given, since match.cards holds indexes into it.
std::string NameDayLine(const NameDayMatch& match, std::span<const Card> cards) {
  std::string line = DayMonthText(match.day, match.month) + " (" + RelativeDayText(match.daysFromToday) + ")  ";
  for (std::size_t i = 0; i < match.names.size(); ++i) line += (i ? ", " : "") + Utf8FromCp852(match.names[i]);
  line += " ";
  // The first card's own space and the one added above make the two-space gap after the names.
  for (std::size_t i = 0; i < match.cards.size(); ++i) line += (i ? ", " : " ") + CardNameText(cards[match.cards[i]]);
  return line;
}

}  // namespace dorano
