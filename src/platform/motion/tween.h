// Tweens: animate one property of a node (world or local position, one axis of it, world or
// local rotation, local scale) to a target over game time, with an easing curve.
//
// Contract:
// - A tween made at any point of frame F is first stepped in the Tweens phase of frame F + 1,
//   so its start and completion actions always run in a later frame than the call that made it,
//   even for a zero duration. A tween made between frames is stepped by the next frame.
// - Steps use Time::deltaTime; a frame with no game time (time scale 0) steps nothing.
// - After its delay the tween starts: it reads its start value from the node, then runs its
//   start action. Time left over from the delay in that frame is spent on the motion.
// - The last step sets the target exactly, then the completion action runs. Rotations take
//   the shorter way round. Single-axis moves leave the other axes as they are at each step.
// - A tween whose node is destroyed ends silently. One whose owner() component is destroyed
//   keeps moving its node but its actions no longer run (they usually capture the owner).
// - A throwing action is caught and logged with the owner; the runner goes on.
// - pauseAll freezes a node's current tweens until resumeAll; a paused tween never completes.
//   kill and killAll end tweens without running their completion; finish ends them by
//   jumping to their targets and running their completion.
// - Any of these may be called from inside an action, including killing the tween that is
//   finishing or starting new tweens on the same node.
// - A node whose tween was killed before it completed stays "interrupted" until a later tween on
//   it completes: its motion was cut short, so it may be resting anywhere on the way. finish()
//   brings tweens to their end at once instead, as if their time had passed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/motion/easing.h"

namespace playrooms {

class Node;
class Component;
class TweenRunner;
struct TweenState;

using TweenId = uint64_t;

// A handle to one tween. Setters on a tween that has ended do nothing.
class Tween {
 public:
  Tween() = default;
  Tween& ease(Ease e);
  // Only before the tween has started.
  Tween& delay(float seconds);
  Tween& onStart(std::function<void()> action);
  Tween& onComplete(std::function<void()> action);
  // The component that errors are logged against, and whose destruction silences the actions.
  Tween& owner(const Component* component);
  TweenId id() const { return id_; }
  // Not yet completed or killed.
  bool active() const;

 private:
  friend class TweenRunner;
  Tween(std::weak_ptr<TweenState> state, TweenId id) : state_(std::move(state)), id_(id) {}
  std::weak_ptr<TweenState> state_;
  TweenId id_ = 0;
};

class TweenRunner : public WorldSystem {
 public:
  explicit TweenRunner(World& world) : world_(world) {}
  ~TweenRunner() override;

  Tween move(Node& node, Vec3 worldTarget, float seconds);
  Tween moveLocal(Node& node, Vec3 localTarget, float seconds);
  Tween moveX(Node& node, float worldX, float seconds);
  Tween moveY(Node& node, float worldY, float seconds);
  Tween moveZ(Node& node, float worldZ, float seconds);
  Tween moveLocalX(Node& node, float localX, float seconds);
  Tween moveLocalY(Node& node, float localY, float seconds);
  Tween moveLocalZ(Node& node, float localZ, float seconds);
  Tween rotate(Node& node, Vec3 worldEulerDegrees, float seconds);
  Tween rotate(Node& node, Quat worldTarget, float seconds);
  Tween rotateLocal(Node& node, Vec3 localEulerDegrees, float seconds);
  Tween rotateLocal(Node& node, Quat localTarget, float seconds);
  Tween scale(Node& node, Vec3 localScale, float seconds);

  void pauseAll(Node& node);
  void resumeAll(Node& node);
  void kill(Node& node);
  bool kill(TweenId id);
  // Brings every tween whose node's object `counts` to its end at once, start and completion
  // actions included, and so the tweens those actions start (up to a few rounds of them): for a
  // room that must be at rest before its first frame.
  void finish(const std::function<bool(const SceneObject&)>& counts);
  void killAll();
  // Brings the node's running tweens to their end at once: each lands on its target and runs
  // its completion, and tweens those completions start on the node are finished too (a few
  // rounds at most). Paused tweens stay as they are. For play that must be at rest now, such
  // as a drop still settling when its room is left.
  void finish(Node& node);
  // A node has a tween that has not completed or been killed (paused and delayed ones count).
  bool isTweening(const Node& node) const;
  // Tweens not yet completed or killed, for diagnostics.
  size_t activeCount() const;
  // Those whose node's object `counts`.
  size_t activeCount(const std::function<bool(const SceneObject&)>& counts) const;
  // Whether a node whose object `counts` is interrupted (see the contract above).
  bool anyInterrupted(const std::function<bool(const SceneObject&)>& counts) const;

  void phase(World& world, FramePhase phase) override;

 private:
  Tween add(Node& node, std::shared_ptr<TweenState> state);
  void step(TweenState& t, float dt);
  void apply(TweenState& t, float eased, bool last);
  void runAction(TweenState& t, std::function<void()>& action, const char* name);
  void sweep();
  void killed(TweenState& t);

  World& world_;
  std::vector<std::weak_ptr<Node>> interrupted_;
  std::vector<std::shared_ptr<TweenState>> tweens_;  // creation order
  TweenId nextId_ = 1;
  bool stepping_ = false;
};

// The current world's tween runner.
TweenRunner& tweens();

}  // namespace playrooms
