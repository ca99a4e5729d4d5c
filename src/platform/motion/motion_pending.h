// What the motion runners of a world still have to do: tweens not yet completed or killed,
// sequences still running and delayed actions not yet run. Read-only; a runner the world never
// attached counts as having nothing.
#pragma once

#include <cstddef>
#include <functional>

namespace playrooms {

class World;
class SceneObject;

struct MotionPending {
  size_t tweens = 0;          // paused and delayed tweens count
  size_t sequences = 0;       // ambient loops (SequenceHandle::markAmbient) do not count
  size_t delayedActions = 0;

  bool idle() const { return tweens == 0 && sequences == 0 && delayedActions == 0; }
};

MotionPending pendingMotion(const World& world);
// Only the motion of objects that `counts` (a tween's node, a sequence's or action's owner).
MotionPending pendingMotion(const World& world, const std::function<bool(const SceneObject&)>& counts);

}  // namespace playrooms
