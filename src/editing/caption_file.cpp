/*
 * Moves the three free-field captions between app.state.customLabels and one fixed-size record in
 * a file named after the open card file. Loading and saving use the same slot arithmetic, so slot
 * k holds caption k in both directions. A record that cannot be read whole gives the defaults for
 * the entire set, never for a single caption.
 */
#include "editing/caption_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <tuple>

#include "platform/atomic_replace.h"
#include "toolkit/file_names.h"

namespace dorano {

namespace {

using CaptionRecord = std::array<uint8_t, kCaptionRecordSize>;
constexpr std::size_t kCaptionCapacity = CustomLabels::value_type::kCapacity;
constexpr std::size_t kSlotSize = 1 + kCaptionCapacity;
static_assert(kSlotSize * std::tuple_size_v<CustomLabels> == kCaptionRecordSize);

// Reads the whole record; false when the file is missing, shorter than a
// record or fails on the way.
bool ReadCaptionRecord(FileSystem& fs, const std::string& name, CaptionRecord& record) {
  std::unique_ptr<OpenFile> file;
  if (fs.Open(name, OpenMode::ReadOnly, file) != 0) return false;
  std::size_t count = 0;
  const int readError = file->ReadAt(0, record, count);
  const int closeError = file->Close();
  // The count is tested apart from the error codes, because a file that ends before the record is
  // full need not make the read itself fail.
  return readError == 0 && closeError == 0 && count == record.size();
}

}  // namespace

std::string CaptionFileName(FileSystem& fs, std::string_view cardFileName) {
  // The min keeps the subtraction from wrapping on names under three characters: "AB" leaves an
  // empty stem and gives just "ksp".
  const std::string_view stem =
      cardFileName.substr(0, cardFileName.size() - std::min<std::size_t>(3, cardFileName.size()));
  return ResolveFileName(fs, std::string(stem) + "ksp");
}

void LoadCaptions(App& app) {
  CaptionRecord record{};
  if (!ReadCaptionRecord(app.fs, CaptionFileName(app.fs, app.state.cardFileName), record)) {
    app.state.customLabels = DefaultCustomLabels();
    return;
  }
  for (std::size_t k = 0; k < app.state.customLabels.size(); ++k) {
    const uint8_t* slot = record.data() + k * kSlotSize;
    // A damaged length byte never reaches past the slot.
    const std::size_t length = std::min<std::size_t>(slot[0], kCaptionCapacity);
    app.state.customLabels[k].Assign({reinterpret_cast<const char*>(slot + 1), length});
  }
}

bool SaveCaptions(App& app) {
  // Zeroed first, so that the bytes behind a short caption are defined: "Firma" fills its slot
  // with the length 5, five letters and nine zeros.
  CaptionRecord record{};
  for (std::size_t k = 0; k < app.state.customLabels.size(); ++k) {
    const std::string_view caption = app.state.customLabels[k].view();
    uint8_t* slot = record.data() + k * kSlotSize;
    slot[0] = static_cast<uint8_t>(caption.size());
    std::copy(caption.begin(), caption.end(), slot + 1);
  }
  return ReplaceFileAtomically(app.fs, CaptionFileName(app.fs, app.state.cardFileName), record) == 0;
}

}  // namespace dorano
