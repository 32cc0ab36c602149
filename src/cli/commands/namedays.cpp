// --namedays: the days of the coming days on which a card of the card files
// given celebrates its first name by the program's name-day calendar; a file
// that cannot be read is reported and the others answer.
#include <vector>

#include "cli/days_option.h"
#include "cli/modes.h"
#include "cli/named_card_file.h"
#include "exchange/reminders/name_day_list.h"

namespace dorano {

int RunNameDays(const ParsedArgs& args, CliEnv& env) {
  const auto days = DaysOption(args, env);
  if (!days) return kUsageExitCode;
  std::vector<Card> cards;
  const int code = ReadEachCardFile(env, args.operands, [&cards](const std::string&, CardFile& file) {
    const std::vector<Card> own = ReadAllCards(file);
    cards.insert(cards.end(), own.begin(), own.end());
  });
  if (code) return code;
  for (const NameDayMatch& match : NameDaysWithin(cards, env.calendar.Today(), *days))
    env.out << NameDayLine(match, cards) << "\n";
  return FinishOutput(env);
}

}  // namespace dorano
