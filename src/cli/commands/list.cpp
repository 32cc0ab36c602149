// --list: every card of a card file in file order (the Czech order the file
// keeps), as tab-separated lines under a header of the captions, or as the
// names alone.
#include <string>

#include "cli/modes.h"
#include "cli/named_card_file.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/reminders/day_words.h"
#include "store/caption_file.h"
#include "store/card_fields.h"
#include "text/field_text.h"
#include "text/visible_text.h"

namespace dorano {
namespace {

// The header: the card form's captions of the fixed fields, then the card
// file's own captions of its free fields, in the order the form shows them.
std::string TsvHeader(const CustomLabels& captions) {
  std::string line;
  for (const std::string& caption : OwnFixedCaptions()) line += caption + "\t";
  for (const auto& caption : captions) line += FieldUtf8(caption.view()) + "\t";
  line.back() = '\n';
  return line;
}

std::string TsvLine(const Card& card) {
  std::string line;
  for (const CardField* field : kShownFields) line += FieldUtf8(field->text(card)) + "\t";
  line.back() = '\n';
  return line;
}

}  // namespace

int RunList(const ParsedArgs& args, CliEnv& env) {
  const auto format = args.options.find("--format");
  const bool text = format != args.options.end() && format->second == "text";
  if (format != args.options.end() && !text && format->second != "tsv") {
    env.err << "dorano: neznámá podoba výpisu „" << VisibleText(format->second)
            << "“ (tsv nebo text); nápověda: dorano --help\n";
    return kUsageExitCode;
  }
  const std::string& name = args.operands.front();
  CardFile file;
  if (const int code = OpenNamedCardFile(env, name, OpenMode::ReadOnly, file)) return code;
  if (!text) env.out << TsvHeader(LoadCaptions(env.fs, file.name()));
  const int32_t count = file.Count();
  Card card;
  for (int32_t index = 0; index < count; ++index) {
    file.Read(index, card);
    env.out << (text ? CardNameText(card) + "\n" : TsvLine(card));
  }
  return FinishOutput(env);
}

}  // namespace dorano
