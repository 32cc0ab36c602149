// The Czech name-day calendar: for every date of a 365-day year the first name
// or names celebrated on it, or the public holiday. The table does not depend
// on the year; 29 February has no entry of its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace dorano {

// The CP852 text for the date, day first; empty for 29 February and for dates
// that do not exist.
std::string_view NameDayFor(uint16_t day, uint16_t month);

}  // namespace dorano
