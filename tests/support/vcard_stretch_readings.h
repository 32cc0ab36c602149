// A vCard source read in one pass and in stretches on several threads, each
// reading recorded as lines that compare whole: the notices with their lines
// in the file and the cards by their line, surname and hash.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/contact/made_cards.h"
#include "exchange/vcard/vcard_reader.h"
#include "exchange/vcard/vcard_stretches.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano::test {

// The captions of a new card file made by an import.
inline CustomLabels StretchCaptions() {
  using namespace literals;
  return {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp};
}

// The maker of a new card file's cards, which tells of own free fields
// captioned otherwise.
inline CardMaker StretchMaker() { return CardMaker(StretchCaptions(), true); }

// Appends what a run hands on to events.
inline void RecordRun(const MadeCards& made, long lineBase, std::vector<std::string>& events) {
  const auto notice = [&](const ContactNotice& n) {
    events.push_back("notice " + std::to_string(n.line > 0 ? n.line + lineBase : n.line) + " " + n.text + " " +
                     std::to_string(static_cast<int>(n.kind)));
  };
  std::size_t next = 0;
  for (const MadeCard& card : made.cards) {
    for (; next < card.noticesBefore; ++next) notice(made.notices[next]);
    events.push_back("card " + std::to_string(card.line + lineBase) + " " + Utf8FromCp852(card.card.surname.view()) +
                     " " + std::to_string(card.hash));
  }
  for (; next < made.notices.size(); ++next) notice(made.notices[next]);
}

struct Reading {
  VcardReadResult result;
  std::vector<std::string> events;
  std::vector<long> lineBases;  // of the runs handed on
  std::size_t stretches = 0;
};

inline Reading InOnePass(const std::string& bytes) {
  Reading reading;
  std::istringstream in(bytes);
  const CardMaker maker = StretchMaker();
  MadeCards made;
  reading.result = ReadVcards(
      in, {}, [&](const Contact& contact) { maker.Make(contact, made); },
      [&](ContactNotice&& notice) { made.notices.push_back(std::move(notice)); });
  RecordRun(made, 0, reading.events);
  return reading;
}

inline Reading InStretches(const std::string& bytes, uint64_t stretchBytes, unsigned threads) {
  test::TempDir dir;
  dir.Write("zdroj.vcf", bytes);
  PosixFileSystem fs;
  std::unique_ptr<OpenFile> file;
  std::vector<uint64_t> starts;
  if (fs.Open(dir.path() + "/zdroj.vcf", OpenMode::ReadOnly, file) != 0 ||
      VcardStretchStarts(*file, bytes.size(), stretchBytes, starts) != 0) {
    throw std::runtime_error("zdroj.vcf cannot be read");
  }
  Reading reading;
  reading.stretches = starts.size();
  int readError = 0;
  reading.result = ReadVcardStretches(
      *file, bytes.size(), starts, {}, StretchMaker(), threads,
      [&](const MadeCards& made, long lineBase) {
        RecordRun(made, lineBase, reading.events);
        reading.lineBases.push_back(lineBase);
      },
      readError);
  if (readError != 0) throw std::runtime_error("zdroj.vcf cannot be read");
  return reading;
}

}  // namespace dorano::test
