// Undo actions recorded as each change is made and run newest first, so that
// whatever was changed is put back on every way out, and only that.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace dorano {

class UndoStack {
 public:
  UndoStack() = default;
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;
  ~UndoStack() { Unwind(); }

  void Push(std::function<void()> undo) { undos_.push_back(std::move(undo)); }
  // Runs every recorded undo, the newest first, and forgets them.
  void Unwind() {
    while (!undos_.empty()) {
      const std::function<void()> undo = std::move(undos_.back());
      undos_.pop_back();
      undo();
    }
  }

 private:
  std::vector<std::function<void()>> undos_;
};

}  // namespace dorano
