#include "store/staged_records.h"

namespace dorano {

void StagedRecords::KeepDiskRecords(int32_t diskCount) {
  runs_.clear();
  if (diskCount > 0) runs_.push_back({.diskFirst = 0, .diskCount = diskCount});
}

int32_t StagedRecords::Count() const {
  int32_t count = 0;
  for (const Run& run : runs_) count += run.length();
  return count;
}

std::size_t StagedRecords::FindRun(int32_t index, int32_t& offset) const {
  offset = index;
  std::size_t i = 0;
  while (i < runs_.size() && offset >= runs_[i].length()) {
    offset -= runs_[i].length();
    ++i;
  }
  return i;
}

std::size_t StagedRecords::SplitAt(int32_t index) {
  int32_t offset = 0;
  const std::size_t i = FindRun(index, offset);
  if (offset == 0) return i;
  // Only a run of disk records is longer than one, so only such a run splits.
  Run tail = runs_[i];
  tail.diskFirst += offset;
  tail.diskCount -= offset;
  runs_[i].diskCount = offset;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i + 1), tail);
  return i + 1;
}

void StagedRecords::Insert(int32_t index, const CardBytes& card) {
  const std::size_t at = SplitAt(index);
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(at), Run{.isCard = true, .card = card});
}

void StagedRecords::Append(const CardBytes& card) { runs_.push_back(Run{.isCard = true, .card = card}); }

void StagedRecords::InsertAll(const std::vector<Placement>& placements) {
  std::vector<Run> merged;
  merged.reserve(runs_.size() * 2 + placements.size());
  std::size_t next = 0;
  int32_t index = 0;  // records of runs_ moved to merged so far
  const auto placeDue = [&] {
    for (; next < placements.size() && placements[next].index == index; ++next)
      merged.push_back(Run{.isCard = true, .card = EncodeCard(*placements[next].card)});
  };
  for (Run run : runs_) {
    placeDue();
    // Only a run of disk records is longer than one, so only such a run splits.
    while (next < placements.size() && placements[next].index < index + run.length()) {
      const int32_t head = placements[next].index - index;
      merged.push_back(Run{.diskFirst = run.diskFirst, .diskCount = head});
      run.diskFirst += head;
      run.diskCount -= head;
      index += head;
      placeDue();
    }
    merged.push_back(run);
    index += run.length();
  }
  placeDue();
  runs_ = std::move(merged);
}

void StagedRecords::Remove(int32_t index) {
  const std::size_t at = SplitAt(index);
  Run& run = runs_[at];
  if (run.length() == 1) {
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    ++run.diskFirst;
    --run.diskCount;
  }
}

StagedRecords::Source StagedRecords::Locate(int32_t index) const {
  int32_t offset = 0;
  const Run& run = runs_[FindRun(index, offset)];
  if (run.isCard) return {&run.card, 0};
  return {nullptr, run.diskFirst + offset};
}

}  // namespace dorano
