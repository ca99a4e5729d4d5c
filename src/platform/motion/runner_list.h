// What the tween and delayed-action runners share about walking their lists: entries that end
// mid-walk stay listed until the walk is over, then go in one sweep.
#pragma once

#include <memory>
#include <vector>

namespace playrooms::motion_detail {

// Sets `flag` for the length of a scope: the runner is walking its list.
class WalkingFlag {
 public:
  explicit WalkingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~WalkingFlag() { flag_ = false; }
  WalkingFlag(const WalkingFlag&) = delete;
  WalkingFlag& operator=(const WalkingFlag&) = delete;

 private:
  bool& flag_;
};

// Drops ended entries. They are released only after the list is consistent again, because the
// state they captured may call back into the runner as it dies.
template <class T>
void sweepEnded(std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::shared_ptr<T>> ended;
  for (auto& entry : list)
    if (entry->ended) ended.push_back(std::move(entry));
  std::erase(list, nullptr);
}

}  // namespace playrooms::motion_detail
