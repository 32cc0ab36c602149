// --export: every card of a card file, in file order, as vCard 3.0 or CSV in
// UTF-8, on standard output or through an atomic replacement into a file.
// The cards are read and written one at a time, so memory stays small.
#include <cerrno>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/error_text.h"
#include "cli/modes.h"
#include "exchange/csv/csv_writer.h"
#include "exchange/io/byte_streams.h"
#include "exchange/vcard/vcard_writer.h"
#include "platform/atomic_replace.h"
#include "platform/fatal_error.h"
#include "store/caption_file.h"
#include "store/card_file.h"
#include "store/card_file_limit.h"
#include "text/visible_text.h"

namespace dorano {
namespace {

void WriteCards(bool vcard, CardFile& file, const CustomLabels& captions, std::ostream& out) {
  const int32_t count = file.Count();
  Card card;
  if (vcard) {
    VcardWriter writer(out, captions);
    for (int32_t index = 0; index < count; ++index) {
      file.Read(index, card);
      writer.Write(card);
    }
    return;
  }
  CsvWriter writer(out);
  writer.WriteHeader(captions);
  for (int32_t index = 0; index < count; ++index) {
    file.Read(index, card);
    writer.Write(card);
  }
}

int Export(const ParsedArgs& args, CliEnv& env) {
  const std::string& format = args.operands[0];
  const std::string& cardArg = args.operands[1];
  if (format != "vcard" && format != "csv") {
    env.err << UsageErrorLine({"neznámý formát „" + format + "“; možnosti: vcard, csv"}) << "\n";
    return kUsageExitCode;
  }
  CardFile file;
  const int error = OpenWholeCardFile(env.fs, cardArg, OpenMode::ReadOnly, file);
  if (error == ENOENT) {
    env.err << "dorano: " << VisibleText(cardArg) << ": kartotéka neexistuje\n";
    return kCardFileExitCode;
  }
  if (error) {
    env.err << "dorano: " << VisibleText(cardArg) << ": kartotéku nelze otevřít (" << ErrorText(error) << ")\n";
    return kCardFileExitCode;
  }
  const CustomLabels captions = LoadCaptions(env.fs, file.name());
  const bool vcard = format == "vcard";

  const auto output = args.options.find("--output");
  if (output == args.options.end()) {
    WriteCards(vcard, file, captions, env.out);
    return FinishOutput(env);
  }
  const int writeError = ReplaceFileAtomically(env.fs, output->second, [&](OpenFile& out, uint64_t& size) {
    OpenFileWriteBuf buffer(out);
    std::ostream stream(&buffer);
    WriteCards(vcard, file, captions, stream);
    buffer.pubsync();
    size = buffer.written();
    return buffer.error();
  });
  if (writeError) {
    env.err << "dorano: " << VisibleText(output->second) << ": soubor nelze zapsat (" << ErrorText(writeError)
            << "); nic nezměněno\n";
    return kCardFileExitCode;
  }
  return 0;
}

}  // namespace

int RunExport(const ParsedArgs& args, CliEnv& env) {
  try {
    return Export(args, env);
  } catch (const FatalError& error) {
    env.err << "dorano: " << VisibleText(args.operands[1]) << ": kartotéku nelze přečíst ("
            << ErrorText(error.errorNumber()) << ")\n";
    return kCardFileExitCode;
  }
}

}  // namespace dorano
