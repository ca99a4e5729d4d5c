// Feeds a parsed input script into a world, frame by frame. An event whose time has come goes
// in the first frame at or after its time, and each event takes a frame of its own, so a down
// and an up at the same moment still give a frame where the touch began and one where it ended.
// Touch events go to the finger their line names (finger 0 unless it names one). Network and ads changes apply when due without taking a frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/world.h"
#include "platform/headless/input_script.h"

namespace playrooms {

class InputFeeder {
 public:
  explicit InputFeeder(std::vector<InputEvent> events) : events_(std::move(events)) {}

  // Call before running the frame whose clock will read `frameTime` (real seconds since the
  // start). Queues at most one due event into world.input(); true when it did.
  bool feed(World& world, double frameTime);
  // Applies the network and ads changes due by `time` (those at 0 apply before the scene loads).
  void applyServiceChanges(double time);
  bool done() const { return next_ >= events_.size(); }
  // Called for every press queued, with the screen point it goes to.
  std::function<void(World&, const InputEvent&, Vec2 screen)> onPress;
  size_t remaining() const { return events_.size() - next_; }

 private:
  static void applyServiceChange(const InputEvent& e);
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace playrooms
