/*
 * Gathers the open work of the three motion runners into one struct. A runner that is not attached
 * leaves its count at 0.
 */
#include "platform/motion/motion_pending.h"

#include "platform/motion/delayed_action.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tween.h"

namespace playrooms {

MotionPending pendingMotion(const World& world) {
  MotionPending p;
  // findSystem, not system: asking must not attach a runner to a world that has none.
  if (auto* t = world.findSystem<TweenRunner>()) p.tweens = t->activeCount();
  if (auto* s = world.findSystem<SequenceRunner>()) p.sequences = s->pendingCount();
  if (auto* d = world.findSystem<DelayedActionRunner>()) p.delayedActions = d->pendingCount();
  return p;
}

// Each runner applies the filter to its own entries. Sequences and delayed actions whose owner is
// gone are left out, so even a filter that accepts everything can give less than the plain count.
MotionPending pendingMotion(const World& world, const std::function<bool(const SceneObject&)>& counts) {
  MotionPending p;
  if (auto* t = world.findSystem<TweenRunner>()) p.tweens = t->activeCount(counts);
  if (auto* s = world.findSystem<SequenceRunner>()) p.sequences = s->pendingCount(counts);
  if (auto* d = world.findSystem<DelayedActionRunner>()) p.delayedActions = d->pendingCount(counts);
  return p;
}

}  // namespace playrooms
