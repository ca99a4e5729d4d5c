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
  std::vector<std::weak_ptr<Component>> players_;  // in the order they were enabled
};

}  // namespace playrooms
