// --export: every card of a card file, in file order, as vCard 3.0 or CSV in
// UTF-8, on standard output or through an atomic replacement into a file,
// never over the card file itself, its caption file or a file another copy
// holds. The cards are read and written one at a time, so memory stays small.
#include <cerrno>
#include <memory>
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

// Why the export of cardFile may not write target, or "" where it may. A
// file another copy of the program holds is refused by its lock, which
// stays taken in held until the export is written, so that no copy takes the
// file meanwhile. The files are told apart by what they are (device and
// inode), whatever names lead to them.
std::string TargetRefusal(FileSystem& fs, const std::string& target, const std::string& cardFile,
                          std::unique_ptr<OpenFile>& held) {
  FileStatus status;
  // What is not there yet, or is no regular file, the replacement reports.
  if (fs.Status(target, status) != 0 || status.kind != FileKind::Regular) return "";
  FileStatus own;
  if (fs.Status(cardFile, own) == 0 && SameFile(own, status)) return "to je sama vyvážená kartotéka";
  if (fs.Status(CaptionFileName(fs, cardFile), own) == 0 && SameFile(own, status))
    return "to je soubor popisků vyvážené kartotéky";
  if (fs.Open(target, OpenMode::ReadOnly, held) == 0 && held->TryLock() == EWOULDBLOCK)
    return "soubor má otevřený jiná kopie programu Dorano";
  return "";
}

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
  std::unique_ptr<OpenFile> held;
  if (const std::string refusal = TargetRefusal(env.fs, output->second, file.name(), held); !refusal.empty()) {
    env.err << "dorano: " << output->second << ": " << refusal << "; nic nezměněno\n";
    return kCardFileExitCode;
  }
  const int writeError = ReplaceFileAtomically(
      env.fs, output->second,
      [&](OpenFile& out, uint64_t& size) {
        OpenFileWriteBuf buffer(out);
        std::ostream stream(&buffer);
        WriteCards(vcard, file, captions, stream);
        buffer.pubsync();
        size = buffer.written();
        return buffer.error();
      },
      kCommandLineReplacement);
  if (held) held->Close();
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
    env.err << "dorano: " << VisibleText(args.operands[1]) << ": " << CardFileFailureText(error) << "\n";
    return kCardFileExitCode;
  }
}

}  // namespace dorano
