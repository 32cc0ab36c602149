// The records a card file is to hold once its staged changes are committed:
// runs of records kept from the file on disk, in their new order, and runs of
// the cards that the changes wrote. Nothing here touches a file; the card
// file copies the kept runs as raw bytes when it commits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/card.h"

namespace dorano {

class StagedRecords {
 public:
  enum class From : uint8_t {
    kDisk,    // records of the file on disk
    kStaged,  // cards staged one by one, as their records' bytes
    kBatch,   // cards of a batch, still the caller's
  };
  // count records from first on, of the file on disk or of the staged cards
  // of their kind (StagedBytes, BatchCard).
  struct Run {
    int32_t first = 0;
    int32_t count = 0;
    From from = From::kDisk;
  };

  // The first diskCount records of the file, unchanged.
  void KeepDiskRecords(int32_t diskCount);
  void Clear();

  int32_t Count() const;
  // 0 <= index <= Count(): the card becomes record index.
  void Insert(int32_t index, const CardBytes& card);
  // The card becomes the last record.
  void Append(const CardBytes& card);
  // 0 <= index < Count(): the record is taken out.
  void Remove(int32_t index);

  // A card and the place it goes to, counted in the records as they are
  // before any card of the same batch is inserted.
  struct Placement {
    int32_t index = 0;
    const Card* card = nullptr;
  };
  // Inserts every card of placements (indices non-decreasing, each at most
  // Count()) in one pass; cards with the same index keep their given order.
  // The cards are not copied: they are encoded when they are read or
  // written, so they must stay as they are until the next Clear.
  void InsertAll(const std::vector<Placement>& placements);

  // Where record index (0 <= index < Count()) comes from: a card of the
  // changes (its bytes, or the batch card that encodes to them), or the
  // record diskRecord of the file on disk.
  struct Source {
    std::span<const uint8_t> bytes{};
    const Card* card = nullptr;
    int32_t diskRecord = 0;
  };
  Source Locate(int32_t index) const;

  const std::vector<Run>& runs() const { return runs_; }
  // The bytes of a run of cards staged one by one, record after record.
  std::span<const uint8_t> StagedBytes(const Run& run) const;
  // Card i of the batches' cards.
  const Card& BatchCard(int32_t i) const { return *batch_[static_cast<std::size_t>(i)]; }

 private:
  // The run holding record index, or runs_.size() for the end; offset is the
  // record's place inside that run.
  std::size_t FindRun(int32_t index, int32_t& offset) const;
  // Makes record index the first of a run and returns that run's place.
  std::size_t SplitAt(int32_t index);

  std::vector<Run> runs_;
  // Every card staged one by one since the last Clear, kCardSize bytes each,
  // in the order staged. A card removed again keeps its place until the
  // Clear.
  std::vector<uint8_t> staged_;
  // The cards of every batch since the last Clear, in the order placed.
  std::vector<const Card*> batch_;
};

}  // namespace dorano
