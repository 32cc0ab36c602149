// --import: the contacts of a vCard or CSV file into a card file, as one
// transaction. Everything is read and converted first, with every loss
// reported; only then is the card file changed, by one sorted batch
// insertion and one commit, so a failure at any point leaves it as it was.
#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/charset.h"
#include "cli/command_line.h"
#include "cli/contact_to_card.h"
#include "cli/csv_input.h"
#include "cli/csv_reader.h"
#include "cli/duplicate_cards.h"
#include "cli/error_text.h"
#include "cli/import_format.h"
#include "cli/import_summary.h"
#include "cli/modes.h"
#include "cli/temporary_directory.h"
#include "cli/vcard_lines.h"
#include "cli/vcard_reader.h"
#include "platform/cp852.h"
#include "platform/fatal_error.h"
#include "store/caption_file.h"
#include "store/card_file.h"
#include "store/card_file_operations.h"
#include "toolkit/file_names.h"

namespace dorano {
namespace {

// The messages of one import: "dorano: SOURCE:LINE: text".
class Reporter {
 public:
  Reporter(std::ostream& err, std::string source) : err_(err), source_(std::move(source)) {}
  void Source(const std::string& text) { err_ << "dorano: " << source_ << ": " << text << "\n"; }
  void Line(long line, const std::string& text) {
    if (line <= 0) return Source(text);
    err_ << "dorano: " << source_ << ":" << line << ": " << text << "\n";
  }
  void Plain(const std::string& text) { err_ << "dorano: " << text << "\n"; }

 private:
  std::ostream& err_;
  std::string source_;
};

// The contacts read, turned into the cards the import takes.
class Collector {
 public:
  Collector(Reporter& report, CardFile& file, std::optional<CustomLabels> captions, bool keepDuplicates)
      : report_(report),
        stored_(file.Count()),
        duplicates_(file),
        captions_(captions),
        keepDuplicates_(keepDuplicates) {
    // Room for as many cards as the file can take, so that the cards are not
    // copied as the vector grows; what is never written to costs no memory.
    cards_.reserve(static_cast<std::size_t>(kMaxCards - stored_));
  }

  void Take(const Contact& contact) {
    if (!converter_) {
      // A new card file takes its captions from the first contact.
      if (!captions_) {
        std::vector<ContactNotice> notices;
        captions_ = CaptionsForNewFile(contact, notices);
        for (const ContactNotice& notice : notices) Notice(notice);
      }
      converter_.emplace(*captions_);
    }
    for (const ContactNotice& notice : contact.notices) Notice(notice);
    notices_.clear();
    // The card is made in its place among the cards taken, and taken back if
    // it is not kept, rather than made aside and copied there. Past the limit
    // only the count goes on, so that memory stays bounded: such a card is
    // made aside.
    const bool room = stored_ + static_cast<long>(cards_.size()) < kMaxCards;
    Card& card = room ? cards_.emplace_back() : beyondLimitCard_;
    const auto drop = [&] {
      if (room) cards_.pop_back();
    };
    const bool converted = converter_->Convert(contact, card, notices_);
    for (const ContactNotice& notice : notices_) Notice(notice);
    if (!converted) return drop();
    // The card itself is not yet known to the duplicates, so it is not found.
    const std::size_t hash = DuplicateCards::HashOf(card);
    if (!keepDuplicates_ && duplicates_.Seen(card, hash, cards_)) {
      Notice({contact.line, "karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)"});
      ++tally_.duplicates;
      return drop();
    }
    if (!room) {
      ++beyondLimit_;
      return;
    }
    duplicates_.RememberLast(hash, cards_);
  }

  void Notice(const ContactNotice& notice) {
    report_.Line(notice.line, notice.text);
    reported_ = true;
    if (notice.kind == NoticeKind::kFieldCut) ++tally_.cutFields;
    if (notice.kind == NoticeKind::kCardDropped) ++tally_.empty;
  }

  const std::vector<Card>& cards() const { return cards_; }
  const std::optional<CustomLabels>& captions() const { return captions_; }
  long total() const { return stored_ + static_cast<long>(cards_.size()) + beyondLimit_; }
  bool overLimit() const { return beyondLimit_ > 0; }
  // Whether anything was cut, replaced or left out.
  bool reported() const { return reported_; }
  ImportTally tally() const {
    ImportTally tally = tally_;
    tally.taken = static_cast<long>(cards_.size());
    return tally;
  }

 private:
  Reporter& report_;
  long stored_;
  DuplicateCards duplicates_;
  std::optional<CustomLabels> captions_;
  std::optional<ContactConverter> converter_;  // once the captions are known
  bool keepDuplicates_;
  // The converter's notices of the contact being taken, kept from one contact
  // to the next for their memory.
  std::vector<ContactNotice> notices_;
  std::vector<Card> cards_;
  Card beyondLimitCard_;
  long beyondLimit_ = 0;
  bool reported_ = false;
  ImportTally tally_;
};

// The vCard reader's blocks are read past the source's buffer only when they
// are at least as large as it.
static_assert(kVcardBlockBytes >= kByteSourceBufferBytes);

// Reads source whole into collector; 0, or the exit code of a source that
// cannot be read at all (reported).
int ReadSource(ImportFormat format, CsvInput& source, const std::string& charset, Collector& collector,
               Reporter& report) {
  if (format == ImportFormat::kVcard) {
    ByteSourceBuf buffer(source);
    std::istream in(&buffer);
    const VcardReadResult result = ReadVcards(
        in, VcardReadOptions{charset}, [&](const Contact& contact) { collector.Take(contact); },
        [&](ContactNotice&& notice) { collector.Notice(notice); });
    if (buffer.error()) {
      report.Source("soubor nelze přečíst (" + ErrorText(buffer.error()) + ")");
      return kInputExitCode;
    }
    if (result.status != VcardReadStatus::kOk) {
      report.Source(VcardReadErrorText(result.status));
      return kInputExitCode;
    }
    return 0;
  }
  const CsvReadResult result = ReadCsv(source, charset, [&](const Contact& contact) { collector.Take(contact); });
  if (result.error) {
    report.Line(result.error->line, result.error->text);
    return kInputExitCode;
  }
  return 0;
}

std::optional<ImportFormat> DecideFormat(const ParsedArgs& args, CsvInput& source, Reporter& report) {
  if (const auto it = args.options.find("--from"); it != args.options.end()) return FormatNamed(it->second);
  if (const auto format = FormatOfExtension(args.operands[0])) return format;
  bool vcard = false;
  if (const int error = HoldsVcardLine(source, vcard)) {
    report.Source("soubor nelze přečíst (" + ErrorText(error) + ")");
    return std::nullopt;
  }
  if (vcard) return ImportFormat::kVcard;
  report.Source("formát souboru nelze poznat; zadejte --from vcard nebo --from csv");
  return std::nullopt;
}

std::string CardFileRefusal(int error) {
  if (error == EWOULDBLOCK) return "kartotéku má otevřenou jiná kopie programu Dorano; nic nezměněno";
  return "kartotéku nelze otevřít pro zápis (" + ErrorText(error) + "); nic nezměněno";
}

// Writes a card file that did not exist: its caption file first, then the
// cards. A failure takes both away again (an older caption file gets its
// captions back), so the import leaves nothing behind. The caption file's
// rename is made durable by the card file's directory sync (both names are in
// one directory), which comes before anything is reported done: a power loss
// before it may forget either rename, which is as if the import had not run.
int CommitNewFile(CliEnv& env, CardFile& file, const std::string& name, const std::vector<Card>& cards,
                  const CustomLabels& captions, Reporter& report) {
  if (const int error = file.Open(env.fs, name, OpenMode::Create)) {
    report.Plain(name + ": " + CardFileRefusal(error));
    return kCardFileExitCode;
  }
  const std::string captionName = CaptionFileName(env.fs, file.name());
  FileStatus captionStatus;
  const bool hadCaptions = env.fs.Status(captionName, captionStatus) == 0 && captionStatus.kind != FileKind::Missing;
  const CustomLabels oldCaptions = LoadCaptions(env.fs, file.name());
  const auto undo = [&](const std::string& what, int error) {
    file.Close();
    env.fs.Remove(file.name());
    if (hadCaptions) {
      (void)SaveCaptions(env.fs, file.name(), oldCaptions);
    } else {
      env.fs.Remove(captionName);
    }
    report.Plain(what + ": soubor nelze zapsat (" + ErrorText(error) + "); nic nezměněno");
    return kCardFileExitCode;
  };
  // A card file name that became a link since the check commits in the
  // link's directory, whose sync would not cover the caption file.
  FileStatus cardStatus;
  const bool sameDirectory = env.fs.Status(file.name(), cardStatus) == 0 && !cardStatus.isSymlink;
  if (const int error = SaveCaptions(env.fs, file.name(), captions, !sameDirectory)) return undo(captionName, error);
  int error = 0;
  try {
    error = InsertCardsSorted(file, cards) ? file.Commit() : EFBIG;
  } catch (const FatalError& fatal) {
    error = fatal.errorNumber();
  }
  return error ? undo(file.name(), error) : 0;
}

int CommitToExistingFile(CardFile& file, const std::string& name, const std::vector<Card>& cards, Reporter& report) {
  if (!InsertCardsSorted(file, cards)) return kTooManyCardsExitCode;
  if (const int error = file.Commit()) {
    report.Plain(name + ": kartotéku nelze zapsat (" + ErrorText(error) + "); nic nezměněno");
    return kCardFileExitCode;
  }
  return 0;
}

int Import(const ParsedArgs& args, CliEnv& env) {
  const std::string& sourceArg = args.operands[0];
  const std::string& targetArg = args.operands[1];
  const auto option = [&](std::string_view name) {
    const auto it = args.options.find(name);
    return it == args.options.end() ? std::string() : it->second;
  };
  if (args.Has("--from") && !FormatNamed(option("--from"))) {
    env.err << UsageErrorLine({"neznámý formát „" + option("--from") + "“ u volby „--from“; možnosti: vcard, csv"})
            << "\n";
    return kUsageExitCode;
  }
  const std::string charset = option("--charset");
  if (args.Has("--charset") && !IsKnownCharset(charset)) {
    env.err << UsageErrorLine({"neznámá znaková sada „" + charset + "“ u volby „--charset“"}) << "\n";
    return kUsageExitCode;
  }
  const bool fromStdin = sourceArg == "-";
  Reporter report(env.err, fromStdin ? "standardní vstup" : sourceArg);

  std::unique_ptr<OpenFile> sourceFile;
  // Telling the format and the character set takes more than one look, which
  // a pipe does not give.
  if (const int error = fromStdin ? SpoolToTemporaryFile(env.fs, TemporaryDirectory(), env.in, sourceFile)
                                  : env.fs.Open(sourceArg, OpenMode::ReadOnly, sourceFile)) {
    report.Source("soubor nelze přečíst (" + ErrorText(error) + ")");
    return kInputExitCode;
  }
  OpenFileCsvInput source(*sourceFile);
  uint64_t sourceSize = 0;
  if (const int error = sourceFile->Size(sourceSize)) {
    report.Source("soubor nelze přečíst (" + ErrorText(error) + ")");
    return kInputExitCode;
  }
  if (sourceSize == 0) {
    report.Source("soubor je prázdný");
    return kInputExitCode;
  }
  const auto format = DecideFormat(args, source, report);
  if (!format) return kInputExitCode;

  // An existing card file is locked before it is read, so that nothing can
  // change it between the check for duplicates and the commit.
  CardFile file;
  FileStatus status;
  const std::string resolved = ResolveFileName(env.fs, targetArg);
  if (const int error = env.fs.Status(resolved, status)) {
    report.Plain(targetArg + ": " + CardFileRefusal(error));
    return kCardFileExitCode;
  }
  const bool exists = status.kind != FileKind::Missing;
  std::optional<CustomLabels> captions;
  if (exists) {
    if (const int error = file.Open(env.fs, resolved, OpenMode::ReadWrite)) {
      report.Plain(targetArg + ": " + CardFileRefusal(error));
      return kCardFileExitCode;
    }
    captions = LoadCaptions(env.fs, file.name());
  }

  Collector collector(report, file, captions, args.Has("--keep-duplicates"));
  if (const int code = ReadSource(*format, source, charset, collector, report)) return code;
  if (collector.overLimit()) {
    report.Plain(targetArg + ": kartotéka by měla " + std::to_string(collector.total()) +
                 " karet, víc než 10 000; nic nezměněno");
    return kTooManyCardsExitCode;
  }
  const std::string summary = ImportSummary(collector.tally());
  if (args.Has("--strict") && collector.reported()) {
    report.Plain(summary);
    report.Plain("--strict: něco by bylo zkráceno, nahrazeno nebo vynecháno; nic nezapsáno");
    return kStrictExitCode;
  }
  if (args.Has("--dry-run")) {
    report.Plain(summary + " (--dry-run: nic nezapsáno)");
    return 0;
  }
  if (!collector.cards().empty()) {
    // The first card taken decides the captions of a new file.
    const std::optional<CustomLabels>& newCaptions = collector.captions();
    if (!newCaptions) throw std::logic_error("import: cards without captions");
    const int code = exists ? CommitToExistingFile(file, targetArg, collector.cards(), report)
                            : CommitNewFile(env, file, targetArg, collector.cards(), *newCaptions, report);
    if (code) return code;
  }
  report.Plain(summary);
  return 0;
}

}  // namespace

int RunImport(const ParsedArgs& args, CliEnv& env) {
  try {
    return Import(args, env);
  } catch (const FatalError& error) {
    // A card file that cannot be read to its end is not changed either.
    env.err << "dorano: " << args.operands[1] << ": kartotéku nelze přečíst (" << ErrorText(error.errorNumber())
            << "); nic nezměněno\n";
    return kCardFileExitCode;
  }
}

}  // namespace dorano
