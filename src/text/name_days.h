// The Czech name-day calendar: for every date of a 365-day year the first name
// or names celebrated on it, or the public holiday. The table does not depend
// on the year; 29 February has no entry of its own. The table lives below the
// store so that the status panel and the command-line name-day list read the
// same calendar.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dorano {

// The CP852 text for the date, day first; empty for 29 February and for dates
// that do not exist.
std::string_view NameDayFor(uint16_t day, uint16_t month);

// The first names in a text of the table, in its order. The names are parted
// by ",", "/" or the word "a"; a part of more than one word is a holiday or a
// feast ("Státní svátek", "2. sv. vánoční") and names nobody.
std::vector<std::string_view> NamesInNameDay(std::string_view text);

}  // namespace dorano
