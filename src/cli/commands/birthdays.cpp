// --birthdays: the birthdays of the coming days from the free field captioned
// "Narozeniny" of each card file given, soonest first across all of them. A
// date that cannot be read is reported once for its card and left out; a
// file without the caption, or one that cannot be read, is reported and the
// others answer.
#include "exchange/reminders/birthdays.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/days_option.h"
#include "cli/modes.h"
#include "cli/named_card_file.h"
#include "exchange/contact/free_field_roles.h"
#include "exchange/reminders/day_words.h"
#include "store/caption_file.h"
#include "text/field_text.h"
#include "text/visible_text.h"

namespace dorano {
namespace {

std::optional<std::size_t> BirthdayField(const CustomLabels& captions) {
  for (std::size_t i = 0; i < captions.size(); ++i)
    if (RoleOfCaption(captions[i].view()) == FreeFieldRole::kBirthday) return i;
  return std::nullopt;
}

}  // namespace

int RunBirthdays(const ParsedArgs& args, CliEnv& env) {
  const auto days = DaysOption(args, env);
  if (!days) return kUsageExitCode;
  std::vector<Card> cards;
  std::vector<CardBirthday> birthdays;
  std::string reports;
  bool anyCaptioned = false;
  const int code = ReadEachCardFile(env, args.operands, [&](const std::string& name, CardFile& file) {
    const auto slot = BirthdayField(LoadCaptions(env.fs, file.name()));
    if (!slot) {
      env.err << "dorano: kartotéka " << QuotedName(name)
              << " nemá volné pole „Narozeniny“; pojmenujte tak jedno z volných polí klávesou F10 v seznamu karet\n";
      return;
    }
    anyCaptioned = true;
    for (const Card& card : ReadAllCards(file)) {
      const std::string text = FieldUtf8(FreeFieldOf(card, *slot));
      if (text.find_first_not_of(' ') != std::string::npos) {
        const auto date = ParseBirthday(text);
        if (const auto* reason = std::get_if<std::string>(&date)) {
          reports += "dorano: " + VisibleText(name + ": " + CardNameText(card) + ": " + *reason) + "\n";
        } else {
          birthdays.push_back({cards.size(), std::get<BirthdayDate>(date)});
        }
      }
      cards.push_back(card);
    }
  });
  if (code) return code;
  env.err << reports;
  if (!anyCaptioned) return kInputExitCode;
  for (const UpcomingBirthday& birthday : BirthdaysWithin(birthdays, env.calendar.Today(), *days))
    env.out << BirthdayLine(birthday, cards[birthday.card]) << "\n";
  return FinishOutput(env);
}

}  // namespace dorano
