/*
 * Keeps the new order of records as a list of runs, each naming a source and a stretch of it, so
 * that edits rearrange runs, not record bytes. Indices count across the runs in order: SplitAt
 * cuts a run where an edit falls, and Locate maps an index back to its source. Between Clears
 * staged_ and batch_ only grow, so the positions the runs hold in them stay valid.
 */
#include "store/staged_records.h"

namespace dorano {

void StagedRecords::KeepDiskRecords(int32_t diskCount) {
  Clear();
  if (diskCount > 0) runs_.push_back({.first = 0, .count = diskCount});
}

void StagedRecords::Clear() {
  runs_.clear();
  staged_ = {};
  batch_ = {};
}

int32_t StagedRecords::Count() const {
  int32_t count = 0;
  for (const Run& run : runs_) count += run.count;
  return count;
}

// An index on a boundary belongs to the later run: with runs of 3 and 4 records, index 3 gives run
// 1 and index 7 the end, both with offset 0.
std::size_t StagedRecords::FindRun(int32_t index, int32_t& offset) const {
  offset = index;
  std::size_t i = 0;
  while (i < runs_.size() && offset >= runs_[i].count) {
    offset -= runs_[i].count;
    ++i;
  }
  return i;
}

// Cutting a run of 10 at its offset 4 leaves 4 records there and puts a run of the other 6 after
// it. Offset 0 cuts nothing, so no empty run arises.
std::size_t StagedRecords::SplitAt(int32_t index) {
  int32_t offset = 0;
  const std::size_t i = FindRun(index, offset);
  if (offset == 0) return i;
  Run tail = runs_[i];
  tail.first += offset;
  tail.count -= offset;
  runs_[i].count = offset;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i + 1), tail);
  return i + 1;
}

void StagedRecords::Insert(int32_t index, const CardBytes& card) {
  const std::size_t at = SplitAt(index);
  const auto staged = static_cast<int32_t>(staged_.size() / kCardSize);
  staged_.insert(staged_.end(), card.begin(), card.end());
  // A card that follows the last one staged, right after it, extends its
  // run: a file staged record by record stays one run.
  if (at > 0) {
    Run& before = runs_[at - 1];
    if (before.from == From::kStaged && before.first + before.count == staged) {
      ++before.count;
      return;
    }
  }
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(at),
               Run{.first = staged, .count = 1, .from = From::kStaged});
}

void StagedRecords::Append(const CardBytes& card) { Insert(Count(), card); }

void StagedRecords::InsertAll(const std::vector<Placement>& placements) {
  batch_.reserve(batch_.size() + placements.size());
  std::vector<Run> merged;
  merged.reserve(runs_.size() + 2 * placements.size());
  std::size_t next = 0;
  int32_t index = 0;  // records of runs_ moved to merged so far
  // The cards of one place become one run.
  const auto placeDue = [&] {
    const auto first = static_cast<int32_t>(batch_.size());
    for (; next < placements.size() && placements[next].index == index; ++next) {
      batch_.push_back(placements[next].card);
    }
    const auto count = static_cast<int32_t>(batch_.size()) - first;
    if (count > 0) merged.push_back({.first = first, .count = count, .from = From::kBatch});
  };
  for (Run run : runs_) {
    placeDue();
    // placeDue has taken every card due at index, so head is at least 1. A card due just past this
    // run waits for the next placeDue: for a run of 5 and cards at 2 and 5, merged gets 2 records,
    // a card, 3 records, a card.
    while (next < placements.size() && placements[next].index < index + run.count) {
      const int32_t head = placements[next].index - index;
      merged.push_back({.first = run.first, .count = head, .from = run.from});
      run.first += head;
      run.count -= head;
      index += head;
      placeDue();
    }
    merged.push_back(run);
    index += run.count;
  }
  placeDue();
  runs_ = std::move(merged);
}

// After the cut the record is the first of its run, so moving the run's start past it takes it
// out.
void StagedRecords::Remove(int32_t index) {
  const std::size_t at = SplitAt(index);
  Run& run = runs_[at];
  if (run.count == 1) {
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    ++run.first;
    --run.count;
  }
}

StagedRecords::Source StagedRecords::Locate(int32_t index) const {
  int32_t offset = 0;
  const Run& run = runs_[FindRun(index, offset)];
  const int32_t at = run.first + offset;
  switch (run.from) {
    case From::kStaged: return {.bytes = StagedBytes({.first = at, .count = 1, .from = From::kStaged})};
    case From::kBatch: return {.card = &BatchCard(at)};
    case From::kDisk: break;
  }
  return {.diskRecord = at};
}

std::span<const uint8_t> StagedRecords::StagedBytes(const Run& run) const {
  return std::span<const uint8_t>(staged_).subspan(static_cast<std::size_t>(run.first) * kCardSize,
                                                   static_cast<std::size_t>(run.count) * kCardSize);
}

}  // namespace dorano
