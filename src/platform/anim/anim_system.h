// Steps every enabled AnimPlayer once a frame, in the Tweens phase: after the update moment and
// the timed sequences, before late update (where the IK solver bends chains over the new pose).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/world.h"

namespace playrooms {

class AnimPlayer;

class AnimSystem : public WorldSystem {
 public:
  explicit AnimSystem(World&) {}
  void add(AnimPlayer& player);
  void remove(AnimPlayer& player);
  void phase(World& world, FramePhase phase) override;

 private:
  // In the order they were enabled. A player leaves in its onDisable, which destroying it runs
  // too, so every one listed is alive.
  std::vector<AnimPlayer*> players_;
  std::vector<AnimPlayer*> stepping_;  // this frame's copy: events may enable, disable or make players
};

}  // namespace playrooms
