// --import: the contacts of a vCard or CSV file, of abook's book or of a
// folder of vCards into a card file, as one transaction. Everything is read
// and converted first, with every loss reported; only then is the card file
// changed, by one sorted batch insertion and one commit, so a failure at any
// point leaves it as it was.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/card_file_findings.h"
#include "cli/command_line.h"
#include "cli/commands/import_collector.h"
#include "cli/commands/import_format.h"
#include "cli/commands/import_reporter.h"
#include "cli/commands/import_summary.h"
#include "cli/error_text.h"
#include "cli/modes.h"
#include "exchange/abook/abook_reader.h"
#include "exchange/contact/new_file_captions.h"
#include "exchange/csv/csv_reader.h"
#include "exchange/io/byte_source.h"
#include "exchange/vcard/vcard_captions.h"
#include "exchange/vcard/vcard_reader.h"
#include "exchange/vcard/vcard_stretches.h"
#include "platform/atomic_replace.h"
#include "platform/fatal_error.h"
#include "platform/file_names.h"
#include "platform/temporary_directory.h"
#include "store/caption_file.h"
#include "store/card_file.h"
#include "store/card_file_creation.h"
#include "store/card_file_limit.h"
#include "store/card_file_operations.h"
#include "store/file_name.h"
#include "text/charset.h"
#include "text/cp852.h"
#include "text/czech_plural.h"
#include "text/visible_text.h"

namespace dorano {
namespace {

// A source of fewer than two stretches, or on one processor, is read in one
// pass.
constexpr uint64_t kVcardStretchBytes = uint64_t{128} * 1024;
constexpr unsigned kMaxReadingThreads = 8;
constexpr uint64_t kStretchesPerThread = 32;
// The most of standard input an import copies to its temporary file: 10,000
// cards of 26 KB each, which even a vCard with a small photo stays under.
constexpr uint64_t kMaxStandardInputBytes = uint64_t{256} * 1024 * 1024;

// Reads the vCards of a large source on several threads where it holds more
// than one stretch; false where it is to be read in one pass. result and
// readError as ReadVcardStretches gives them.
bool ReadVcardsOnThreads(OpenFile& file, uint64_t size, const VcardReadOptions& options, Collector& collector,
                         VcardReadResult& result, int& readError) {
  const unsigned threads = std::min(std::thread::hardware_concurrency(), kMaxReadingThreads);
  if (threads < 2 || size < 2 * kVcardStretchBytes) return false;
  // A large file in larger stretches, a few dozen for each thread: every
  // stretch's reading sets up its buffers afresh.
  const uint64_t stretchBytes = std::max(kVcardStretchBytes, size / (kStretchesPerThread * threads));
  std::vector<uint64_t> starts;
  readError = VcardStretchStarts(file, size, stretchBytes, starts);
  if (readError != 0) {
    result.status = VcardReadStatus::kUnreadable;
    return true;
  }
  if (starts.size() < 2) return false;
  result = ReadVcardStretches(
      file, size, starts, options, collector.maker(), threads,
      [&](const MadeCards& made, long lineBase) { collector.Replay(made, lineBase); }, readError);
  return true;
}

// Reads source whole into collector; 0, or the exit code of a source that
// cannot be read at all (reported).
int ReadSource(ImportFormat format, OpenFile& file, uint64_t size, ByteSource& source, const std::string& charset,
               Collector& collector, Reporter& report) {
  if (format == ImportFormat::kVcard) {
    const VcardReadOptions options{charset};
    VcardReadResult result;
    int readError = 0;
    // The cards are made for the captions, which a new card file takes from
    // the source's contacts.
    if (!collector.captions()) {
      NewFileCaptions captions;
      readError = ReadVcardCaptions(source, captions);
      collector.SettleCaptions(captions);
    }
    if (readError == 0 && !ReadVcardsOnThreads(file, size, options, collector, result, readError)) {
      result = ReadVcards(
          source, options, [&](const Contact& contact) { collector.Take(contact); },
          [&](ContactNotice&& notice) { collector.Notice(notice); }, readError);
    }
    if (readError) {
      report.Source("soubor nelze přečíst (" + ErrorText(readError) + ")");
      return kInputExitCode;
    }
    if (result.status != VcardReadStatus::kOk) {
      report.Source(VcardReadErrorText(result.status));
      return kInputExitCode;
    }
    return 0;
  }
  if (format == ImportFormat::kAbook) {
    const AbookReadResult result = ReadAbook(
        source, charset, [&](const Contact& contact) { collector.Take(contact); },
        [&](ContactNotice&& notice) { collector.Notice(notice); });
    if (result.status == AbookReadStatus::kUnreadable) {
      report.Source("soubor nelze přečíst (" + ErrorText(result.error) + ")");
      return kInputExitCode;
    }
    if (result.status != AbookReadStatus::kOk) {
      report.Source(AbookReadErrorText(result.status));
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

// One file of the source, open, and its size.
struct OpenedSource {
  std::unique_ptr<OpenFile> file;
  uint64_t size = 0;
};

// Opens the file at path, or standard input; 0, or the exit code of a file
// that cannot be read or is empty (reported).
int OpenSource(CliEnv& env, const std::string& path, bool fromStdin, OpenedSource& opened, Reporter& report) {
  // Telling the format and the character set takes more than one look, which
  // a pipe does not give.
  int error = fromStdin
                  ? SpoolToTemporaryFile(env.fs, TemporaryDirectory(), env.in, kMaxStandardInputBytes, opened.file)
                  : env.fs.Open(path, OpenMode::ReadOnly, opened.file);
  if (error == 0) error = opened.file->Size(opened.size);
  if (error) {
    report.Source(error == kStreamTooLong
                      ? "vstup je delší než 256 MB, tolik import 10 000 karet nepotřebuje; nic nezměněno"
                      : "soubor nelze přečíst (" + ErrorText(error) + ")");
    return kInputExitCode;
  }
  if (opened.size == 0) {
    report.Source("soubor je prázdný");
    return kInputExitCode;
  }
  return 0;
}

// The .vcf files of a folder source, as khard and vdirsyncer keep them; 0, or
// the exit code of a folder that gives none (reported).
int ListFolder(const ParsedArgs& args, FileSystem& fs, std::vector<std::string>& names, Reporter& report) {
  if (const auto it = args.options.find("--from"); it != args.options.end() && it->second != "vcard") {
    report.Source("je složka, z ní se čtou soubory .vcf; --from " + it->second + " se na ni nehodí");
    return kInputExitCode;
  }
  if (const int error = VcardFilesOf(fs, args.operands[0], names)) {
    report.Source("složku nelze přečíst (" + ErrorText(error) + ")");
    return kInputExitCode;
  }
  if (names.empty()) {
    report.Source("ve složce není žádný soubor .vcf");
    return kInputExitCode;
  }
  return 0;
}

std::optional<ImportFormat> DecideFormat(const ParsedArgs& args, ByteSource& source, Reporter& report) {
  if (const auto it = args.options.find("--from"); it != args.options.end()) return FormatNamed(it->second);
  if (const auto format = FormatOfExtension(args.operands[0])) return format;
  bool abook = false;
  bool vcard = false;
  int error = IsAbookBook(source, abook);
  if (error == 0 && !abook) error = HoldsVcardLine(source, vcard);
  if (error) {
    report.Source("soubor nelze přečíst (" + ErrorText(error) + ")");
    return std::nullopt;
  }
  if (abook) return ImportFormat::kAbook;
  if (vcard) return ImportFormat::kVcard;
  report.Source("formát souboru nelze poznat; zadejte --from vcard, --from csv nebo --from abook");
  return std::nullopt;
}

std::string CardFileRefusal(int error) {
  if (error == EWOULDBLOCK) return "kartotéku má otevřenou jiná kopie programu Dorano; nic nezměněno";
  return "kartotéku nelze otevřít pro zápis (" + ErrorText(error) + "); nic nezměněno";
}

// Why the screens could not open a new card file of this path, or "" when
// they could: they take a name in their own directory, spelled in CP852 and
// of at most FileName's characters.
std::string WhyTheScreensCannotOpen(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::string why = "kartotéku „" + name + "“ by obrazovky neotevřely: název má ";
  const std::optional<std::string> shown = ShownFileName(name);
  if (!shown) return why + "znak, který kódová stránka 852 nemá";
  if (shown->size() > FileName::kCapacity)
    return why + CzechCount(shown->size(), "znak", "znaky", "znaků") + ", smí mít nejvýše " +
           std::to_string(FileName::kCapacity);
  return "";
}

// Writes a card file that did not exist, with its caption file: both appear
// together once the import is done, or neither does. A file of that name
// that appeared meanwhile is left as it is.
int CommitNewFile(CliEnv& env, const std::string& name, const std::string& resolved, const std::vector<Card>& cards,
                  const CustomLabels& captions, Reporter& report) {
  const int error = CreateCardFile(env.fs, resolved, cards, captions);
  if (error == EEXIST) {
    report.Plain(name + ": kartotéka mezitím vznikla jinde (jiný import nebo jiná kopie programu); nic nezměněno");
    return kCardFileExitCode;
  }
  if (error) {
    report.Plain(name + ": soubor nelze zapsat (" + ErrorText(error) + "); nic nezměněno");
    return kCardFileExitCode;
  }
  return 0;
}

// The merged cards of the file in their places first, while the records keep
// their numbers; then those that move out, from the last; then the new ones.
int CommitToExistingFile(CardFile& file, const std::string& name, const Collector& collector, Reporter& report) {
  for (const auto& [record, card] : collector.replacedRecords()) ReplaceCardAt(file, record, card);
  std::vector<int32_t> removed = collector.removedRecords();
  std::ranges::sort(removed, std::greater<>());
  for (const int32_t record : removed) DeleteCardAt(file, record);
  if (!InsertCardsSorted(file, collector.cards())) return kTooManyCardsExitCode;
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
    env.err << UsageErrorLine(
                   {"neznámý formát „" + option("--from") + "“ u volby „--from“; možnosti: vcard, csv, abook"})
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

  FileStatus sourceStatus;
  const bool folder =
      !fromStdin && env.fs.Status(sourceArg, sourceStatus) == 0 && sourceStatus.kind == FileKind::Directory;
  // A folder's files, or the one file and its format.
  std::vector<std::string> names;
  OpenedSource single;
  std::optional<ImportFormat> format;
  if (folder) {
    if (const int code = ListFolder(args, env.fs, names, report)) return code;
  } else {
    if (const int code = OpenSource(env, sourceArg, fromStdin, single, report)) return code;
    OpenFileByteSource source(*single.file);
    format = DecideFormat(args, source, report);
    if (!format) return kInputExitCode;
  }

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
    if (const int error = OpenWholeCardFile(env.fs, resolved, OpenMode::ReadWrite, file, env.lockWait)) {
      report.Plain(targetArg + ": " + CardFileRefusal(error));
      return kCardFileExitCode;
    }
    if (const std::string why = WhyNoCardFileToAddTo(env.fs, file); !why.empty()) {
      report.Plain(targetArg + ": " + why + "; nic nezměněno");
      return kCardFileExitCode;
    }
    captions = LoadCaptions(env.fs, file.name());
  } else if (const std::string why = WhyTheScreensCannotOpen(targetArg); !why.empty()) {
    report.Plain(why + "; nic nevytvořeno");
    return kUsageExitCode;
  }

  Collector collector(report, file, captions,
                      args.Has("--keep-duplicates") ? ImportMatching::kKeepDuplicates
                      : args.Has("--no-merge")      ? ImportMatching::kSkipDuplicates
                                                    : ImportMatching::kMerge);
  if (folder) {
    for (const std::string& name : names) {
      const std::string path = PathInFolder(sourceArg, name);
      report.SetSource(path);
      OpenedSource one;
      if (const int code = OpenSource(env, path, false, one, report)) return code;
      OpenFileByteSource source(*one.file);
      if (const int code = ReadSource(ImportFormat::kVcard, *one.file, one.size, source, charset, collector, report))
        return code;
    }
  } else {
    OpenFileByteSource source(*single.file);
    // Decided above for a single file.
    if (!format) throw std::logic_error("import: a single source without its format");
    if (const int code = ReadSource(*format, *single.file, single.size, source, charset, collector, report))
      return code;
  }
  if (collector.overLimit()) {
    report.Plain(targetArg + ": kartotéka by měla " + CzechCount(collector.total(), "kartu", "karty", "karet") +
                 ", víc než 10 000; nic nezměněno");
    return kTooManyCardsExitCode;
  }
  const std::string summary = ImportSummary(collector.tally());
  if (args.Has("--strict") && collector.reported()) {
    report.Plain(summary);
    report.Plain("--strict: něco by bylo zkráceno, nahrazeno nebo vynecháno; nic nezapsáno");
    return kStrictExitCode;
  }
  if (args.Has("--dry-run")) {
    collector.ListNewCards();
    report.Plain(summary + " (--dry-run: nic nezapsáno)");
    return 0;
  }
  if (collector.changesFile()) {
    const std::optional<CustomLabels>& newCaptions = collector.captions();
    if (!newCaptions) throw std::logic_error("import: cards without captions");
    const int code = exists ? CommitToExistingFile(file, targetArg, collector, report)
                            : CommitNewFile(env, targetArg, resolved, collector.cards(), *newCaptions, report);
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
    env.err << "dorano: " << VisibleText(args.operands[1]) << ": " << CardFileFailureText(error) << "; nic nezměněno\n";
    return kCardFileExitCode;
  }
}

}  // namespace dorano
