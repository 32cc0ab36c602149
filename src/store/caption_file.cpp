/*
 * Turns the three free-field captions into one fixed-size record and back, and finds the file that
 * holds it. Loading and saving both get the name from CaptionFileName, so a save replaces the file
 * a load would read. A failed load silently gives all three default captions, while a failed save
 * is returned to the caller.
 */
#include "store/caption_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <tuple>

#include "platform/atomic_replace.h"
#include "platform/file_names.h"
#include "text/cp852.h"

namespace dorano {

using namespace literals;

namespace {

using CaptionRecord = std::array<uint8_t, kCaptionRecordSize>;
constexpr std::size_t kCaptionCapacity = CustomLabels::value_type::kCapacity;
constexpr std::size_t kSlotSize = 1 + kCaptionCapacity;
// Three slots of 1 + 14 bytes start at 0, 15 and 30; a capacity that no longer matches the record
// size stops the build.
static_assert(kSlotSize * std::tuple_size_v<CustomLabels> == kCaptionRecordSize);

// Reads the whole record; false when the file is missing, shorter than a
// record or fails on the way.
bool ReadCaptionRecord(FileSystem& fs, const std::string& name, CaptionRecord& record) {
  std::unique_ptr<OpenFile> file;
  if (fs.Open(name, OpenMode::ReadOnlyNotLink, file) != 0) return false;
  std::size_t count = 0;
  // Only the first 45 bytes are asked for, so a longer file is accepted and its rest ignored.
  const int readError = file->ReadAt(0, record, count);
  const int closeError = file->Close();
  return readError == 0 && closeError == 0 && count == record.size();
}

}  // namespace

std::string CaptionFileName(FileSystem& fs, std::string_view cardFileName) {
  // Three characters, not bytes: a letter past ASCII takes more than one byte
  // in the system's names.
  std::size_t stemLength = cardFileName.size();
  // For "KÁŤA", six bytes long, the length goes 6, 5, 3, 1 and the result is Kksp. A name of three
  // characters or fewer leaves just ksp.
  for (int characters = 0; characters < 3 && stemLength > 0; ++characters) {
    do --stemLength;
    while (stemLength > 0 && (static_cast<uint8_t>(cardFileName[stemLength]) & 0xC0) == 0x80);
  }
  return ResolveFileName(fs, std::string(cardFileName.substr(0, stemLength)) + "ksp");
}

CustomLabels DefaultCustomLabels() { return {"Vlastní 1"_cp, "Vlastní 2"_cp, "Vlastní 3"_cp}; }

CustomLabels LoadCaptions(FileSystem& fs, std::string_view cardFileName) {
  CaptionRecord record{};
  if (!ReadCaptionRecord(fs, CaptionFileName(fs, cardFileName), record)) return DefaultCustomLabels();
  CustomLabels labels;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const uint8_t* slot = record.data() + k * kSlotSize;
    // A damaged length byte never reaches past the slot.
    const std::size_t length = std::min<std::size_t>(slot[0], kCaptionCapacity);
    // A stored length of 0 gives an empty caption, not the default one.
    labels[k].Assign({reinterpret_cast<const char*>(slot + 1), length});
  }
  return labels;
}

CaptionRecord CaptionRecordOf(const CustomLabels& labels) {
  // Zeroed first, so the bytes past a caption are defined: "Dům" becomes 3, its three letters and
  // eleven zeros.
  CaptionRecord record{};
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const std::string_view caption = labels[k].view();
    uint8_t* slot = record.data() + k * kSlotSize;
    slot[0] = static_cast<uint8_t>(caption.size());
    std::copy(caption.begin(), caption.end(), slot + 1);
  }
  return record;
}

int SaveCaptions(FileSystem& fs, std::string_view cardFileName, const CustomLabels& labels,
                 const ReplaceOptions& options) {
  return ReplaceFileAtomically(fs, CaptionFileName(fs, cardFileName), CaptionRecordOf(labels), options);
}

}  // namespace dorano
