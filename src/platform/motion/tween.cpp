/*
 * Animates node properties by keeping one shared state per tween in a list and advancing it once a
 * frame. The starters fill in a state and pass it to add(), which lists it and returns a handle
 * holding only a weak reference, so a handle never keeps a tween alive. phase() and both finish()
 * overloads drive the same step(), which spends the delay, reads the start value, writes the node
 * through apply() and runs the actions through runAction(). Ending a tween only sets its ended
 * flag. sweep() takes ended states off the list later, and does nothing while stepping_ is set,
 * because actions may call back into the runner during a walk.
 */
#include "platform/motion/tween.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/motion/runner_list.h"

namespace playrooms {

namespace {

// Selects the node getter in step() and the setter in apply(); a new kind needs a case in both
// switches.
enum class TweenKind { Position, LocalPosition, Axis, LocalAxis, Rotation, LocalRotation, Scale };

// Float sums of frame times land a hair short of round durations; this keeps a 0.25 s tween at
// 60 fps from needing a sixteenth frame.
constexpr float kTimeSlack = 1e-5f;

// Returns a reference, so it serves for reading and writing. Anything but 0 or 1 means z.
float& axisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The argument order matters: std::max returns its first argument when the comparison is false, as
// it is for NaN, so swapping the two would let NaN through.
float safeSeconds(float s) { return std::max(0.0f, s); }  // negative and NaN read as 0

}  // namespace

// State shared by the runner, which owns it, and the handles. Vector and axis kinds use fromV and
// toV, rotations fromQ and toQ; the from value means nothing until started is set.
struct TweenState {
  TweenId id = 0;
  std::weak_ptr<Node> node;
  TweenKind kind = TweenKind::Position;
  int axis = 0;
  Vec3 fromV, toV;
  Quat fromQ, toQ;
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;
  Ease ease = Ease::OutQuad;
  std::function<void()> onStart, onComplete;
  std::weak_ptr<const Component> owner;
  // Tells a tween that never had an owner, whose actions run, from one whose owner is gone, whose
  // actions are dropped. The weak pointer alone is null in both cases.
  bool hasOwner = false;
  int64_t createdFrame = 0;
  bool started = false;
  bool paused = false;
  bool ended = false;

  bool targets(const Node& n) const {
    auto p = node.lock();
    return p.get() == &n;
  }
};

// ---- handle ----------------------------------------------------------------------------------

namespace {
// The raw pointer stays valid after the local shared pointer goes because the runner's list still
// holds the state. Use it at once and don't store it.
TweenState* live(const std::weak_ptr<TweenState>& weak) {
  auto p = weak.lock();  // the runner keeps it alive; this only checks
  return p && !p->ended ? p.get() : nullptr;
}
}  // namespace

// Also works in mid-motion, but the next step evaluates the new curve at the time already elapsed,
// so the node may jump.
Tween& Tween::ease(Ease e) {
  if (auto* s = live(state_)) s->ease = e;
  return *this;
}

Tween& Tween::delay(float seconds) {
  if (auto* s = live(state_); s && !s->started) s->delayLeft = safeSeconds(seconds);
  return *this;
}

Tween& Tween::onStart(std::function<void()> action) {
  if (auto* s = live(state_); s && !s->started) s->onStart = std::move(action);
  return *this;
}

// Accepted until the tween ends, and replaces the earlier action. From inside the completion
// itself it does nothing, as ended is already set by then.
Tween& Tween::onComplete(std::function<void()> action) {
  if (auto* s = live(state_)) s->onComplete = std::move(action);
  return *this;
}

Tween& Tween::owner(const Component* component) {
  if (auto* s = live(state_)) {
    s->owner = component ? component->weak_from_this() : std::weak_ptr<const Component>();
    s->hasOwner = component != nullptr;
  }
  return *this;
}

bool Tween::active() const { return live(state_) != nullptr; }

// ---- starters --------------------------------------------------------------------------------

TweenRunner::~TweenRunner() = default;

// Every starter comes through here, so this is the one place where a duration is clamped. The
// handle must be built before state is moved into the list.
Tween TweenRunner::add(Node& node, std::shared_ptr<TweenState> state) {
  state->id = nextId_++;
  state->node = node.sharedFromBase();
  state->createdFrame = world_.time().frameCount;
  state->duration = safeSeconds(state->duration);
  Tween handle(state, state->id);
  tweens_.push_back(std::move(state));
  return handle;
}

namespace {
std::shared_ptr<TweenState> make(TweenKind kind, float seconds, int axis = 0) {
  auto s = std::make_shared<TweenState>();
  s->kind = kind;
  s->duration = seconds;
  s->axis = axis;
  return s;
}
std::shared_ptr<TweenState> makeVec(TweenKind kind, Vec3 target, float seconds) {
  auto s = make(kind, seconds);
  s->toV = target;
  return s;
}
std::shared_ptr<TweenState> makeAxis(TweenKind kind, int axis, float target, float seconds) {
  auto s = make(kind, seconds, axis);
  axisOf(s->toV, axis) = target;
  return s;
}
// Normalised here because the last step writes toQ to the node as it stands.
std::shared_ptr<TweenState> makeQuat(TweenKind kind, Quat target, float seconds) {
  auto s = make(kind, seconds);
  s->toQ = target.normalized();
  return s;
}
}  // namespace

Tween TweenRunner::move(Node& n, Vec3 t, float s) { return add(n, makeVec(TweenKind::Position, t, s)); }
Tween TweenRunner::moveLocal(Node& n, Vec3 t, float s) { return add(n, makeVec(TweenKind::LocalPosition, t, s)); }
Tween TweenRunner::moveX(Node& n, float v, float s) { return add(n, makeAxis(TweenKind::Axis, 0, v, s)); }
Tween TweenRunner::moveY(Node& n, float v, float s) { return add(n, makeAxis(TweenKind::Axis, 1, v, s)); }
Tween TweenRunner::moveZ(Node& n, float v, float s) { return add(n, makeAxis(TweenKind::Axis, 2, v, s)); }
Tween TweenRunner::moveLocalX(Node& n, float v, float s) { return add(n, makeAxis(TweenKind::LocalAxis, 0, v, s)); }
Tween TweenRunner::moveLocalY(Node& n, float v, float s) { return add(n, makeAxis(TweenKind::LocalAxis, 1, v, s)); }
Tween TweenRunner::moveLocalZ(Node& n, float v, float s) { return add(n, makeAxis(TweenKind::LocalAxis, 2, v, s)); }
// The angles become a single orientation, so whole turns are lost: a target of 360 degrees ends
// like 0 and does not spin the node.
Tween TweenRunner::rotate(Node& n, Vec3 deg, float s) { return rotate(n, Quat::euler(deg), s); }
Tween TweenRunner::rotate(Node& n, Quat q, float s) { return add(n, makeQuat(TweenKind::Rotation, q, s)); }
Tween TweenRunner::rotateLocal(Node& n, Vec3 deg, float s) { return rotateLocal(n, Quat::euler(deg), s); }
Tween TweenRunner::rotateLocal(Node& n, Quat q, float s) { return add(n, makeQuat(TweenKind::LocalRotation, q, s)); }
Tween TweenRunner::scale(Node& n, Vec3 t, float s) { return add(n, makeVec(TweenKind::Scale, t, s)); }

// ---- control ---------------------------------------------------------------------------------

void TweenRunner::pauseAll(Node& node) {
  for (auto& t : tweens_)
    if (!t->ended && t->targets(node)) t->paused = true;
}

void TweenRunner::resumeAll(Node& node) {
  for (auto& t : tweens_)
    if (!t->ended && t->targets(node)) t->paused = false;
}

// Marks a tween as cut short and lists its node once in interrupted_, dropping expired entries on
// the way. The early return keeps a tween that has already completed from marking its node.
// Callers sweep afterwards.
void TweenRunner::killed(TweenState& t) {
  if (t.ended) return;
  t.ended = true;
  std::shared_ptr<Node> node = t.node.lock();
  if (!node) return;
  std::erase_if(interrupted_, [](const std::weak_ptr<Node>& n) { return n.expired(); });
  for (const auto& n : interrupted_)
    if (n.lock() == node) return;
  interrupted_.push_back(node);
}

void TweenRunner::kill(Node& node) {
  for (auto& t : tweens_)
    if (t->targets(node)) killed(*t);
  sweep();
}

void TweenRunner::finish(const std::function<bool(const SceneObject&)>& counts) {
  // A completion that starts a tween every time (a loop made of tweens) must not hold the room.
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    // Collected before any step runs, since actions can add to tweens_. Tweens they start are
    // picked up in the next round, and step() skips a collected one that an earlier action has
    // killed.
    std::vector<std::shared_ptr<TweenState>> due;
    for (const auto& t : tweens_) {
      if (t->ended || t->paused) continue;
      std::shared_ptr<Node> node = t->node.lock();
      if (node && !node->isDestroyed() && counts(node->object())) due.push_back(t);
    }
    if (due.empty()) break;
    {
      motion_detail::WalkingFlag walking(stepping_);
      // Long enough for delay and motion in one step. With a delay of 0.5 and a duration of 0.25,
      // dt is 1.75; the delay leaves 1.25, which is past 0.25, so this step is the last.
      for (auto& t : due) step(*t, t->delayLeft + t->duration + 1.0f);
    }
    sweep();
  }
}

// Ids start at 1, so the id 0 of an empty handle finds nothing and returns false.
bool TweenRunner::kill(TweenId id) {
  bool found = false;
  for (auto& t : tweens_)
    if (t->id == id && !t->ended) {
      killed(*t);
      found = true;
    }
  sweep();
  return found;
}

void TweenRunner::killAll() {
  for (auto& t : tweens_) killed(*t);
  sweep();
}

void TweenRunner::finish(Node& node) {
  // A completion that keeps starting new tweens on the node (a loop) cannot hold this forever.
  constexpr int kRounds = 8;
  constexpr float kForever = 1e9f;
  for (int round = 0; round < kRounds && !node.isDestroyed(); ++round) {
    bool any = false;
    // Called from inside a tween's action, the outer walk still owns the list: no sweep then.
    const bool outerWalk = stepping_;
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
      std::shared_ptr<TweenState> t = tweens_[i];  // kept alive through its own actions
      if (t->ended || t->paused || !t->targets(node)) continue;
      any = true;
      step(*t, kForever);
    }
    stepping_ = outerWalk;
    sweep();
    if (!any) return;
  }
}

bool TweenRunner::isTweening(const Node& node) const {
  // A tween on a destroyed node stays listed until its next step ends it, so the node must be
  // tested here.
  if (node.isDestroyed()) return false;
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const std::shared_ptr<TweenState>& t) { return !t->ended && t->targets(node); });
}

// Still includes tweens whose node is gone but which have not been stepped since; the overload
// below leaves them out.
size_t TweenRunner::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const std::shared_ptr<TweenState>& t) { return !t->ended; }));
}

size_t TweenRunner::activeCount(const std::function<bool(const SceneObject&)>& counts) const {
  size_t n = 0;
  for (const auto& t : tweens_) {
    if (t->ended) continue;
    std::shared_ptr<Node> node = t->node.lock();
    if (node && !node->isDestroyed() && counts(node->object())) ++n;
  }
  return n;
}

bool TweenRunner::anyInterrupted(const std::function<bool(const SceneObject&)>& counts) const {
  for (const auto& weak : interrupted_) {
    std::shared_ptr<Node> node = weak.lock();
    if (node && !node->isDestroyed() && counts(node->object())) return true;
  }
  return false;
}

void TweenRunner::sweep() {
  // Ended tweens stay listed while the runner walks the list; they go once it is done.
  if (stepping_) return;
  motion_detail::sweepEnded(tweens_);
}

// ---- stepping --------------------------------------------------------------------------------

void TweenRunner::phase(World& world, FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  float dt = world.time().deltaTime;
  int64_t frame = world.time().frameCount;
  if (dt > 0) {
    motion_detail::WalkingFlag walking(stepping_);
    // Tweens made during this frame (their `createdFrame` is this frame) wait for the next.
    size_t count = tweens_.size();
    // Walks by index because an action may append to tweens_ and reallocate it, which would
    // invalidate iterators. The fixed count leaves out tweens added during the walk, the
    // createdFrame test those made earlier in this frame.
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<TweenState> t = tweens_[i];  // kept alive through its own actions
      if (t->createdFrame < frame) step(*t, dt);
    }
  }
  sweep();
}

void TweenRunner::step(TweenState& t, float dt) {
  if (t.ended) return;
  std::shared_ptr<Node> node = t.node.lock();
  // Ends the tween directly and not through killed(), so no completion runs and no interruption is
  // recorded. This comes before the pause test so that a paused tween on a destroyed node ends
  // too.
  if (!node || node->isDestroyed()) {
    t.ended = true;
    return;
  }
  if (t.paused) return;

  if (!t.started) {
    t.delayLeft -= dt;
    if (t.delayLeft > kTimeSlack) return;
    // With a delay of 0.1 and steps of 0.04, delayLeft goes 0.06, 0.02, -0.02, so 0.02 goes to the
    // motion. A remainder within the slack is still positive and gives 0.
    dt = std::max(0.0f, -t.delayLeft);  // what the delay did not use goes to the motion
    t.delayLeft = 0;
    t.started = true;
    // Read only now, so a delayed tween sets out from wherever the node is when the delay ends. It
    // is also read before the start action, so moving the node in that action does not change the
    // start value.
    switch (t.kind) {
      case TweenKind::Position:
      case TweenKind::Axis: t.fromV = node->position(); break;
      case TweenKind::LocalPosition:
      case TweenKind::LocalAxis: t.fromV = node->localPosition(); break;
      case TweenKind::Rotation: t.fromQ = node->rotation(); break;
      case TweenKind::LocalRotation: t.fromQ = node->localRotation(); break;
      case TweenKind::Scale: t.fromV = node->localScale(); break;
    }
    runAction(t, t.onStart, "tween start");
    // The start action may have killed or paused this tween, or destroyed its node. After a pause
    // the motion begins at elapsed 0 on a later step, and the time left from the delay is dropped.
    if (t.ended || t.paused) return;
    if (node->isDestroyed()) {
      t.ended = true;
      return;
    }
  }

  t.elapsed += dt;
  // A zero duration is always last, even with dt 0, so the division below never has a zero
  // divisor.
  bool last = t.elapsed >= t.duration - kTimeSlack;
  apply(t, last ? 1.0f : evaluateEase(t.ease, t.elapsed / t.duration), last);
  if (last) {
    // Set before the completion runs, so an action that kills this tween or its node's tweens does
    // not mark the finished motion as interrupted.
    t.ended = true;
    // The node's motion came to its end: whatever cut an earlier one short is over.
    std::erase_if(interrupted_, [&](const std::weak_ptr<Node>& n) { return n.expired() || n.lock() == node; });
    // Runs after the interruption is cleared, so one caused by the action itself is kept.
    runAction(t, t.onComplete, "tween complete");
  }
}

// Relies on step() holding the node, hence no null check. The last step writes the target itself,
// free of interpolation rounding.
void TweenRunner::apply(TweenState& t, float e, bool last) {
  std::shared_ptr<Node> node = t.node.lock();
  switch (t.kind) {
    case TweenKind::Position: node->setPosition(last ? t.toV : Vec3::lerp(t.fromV, t.toV, e)); break;
    case TweenKind::LocalPosition: node->setLocalPosition(last ? t.toV : Vec3::lerp(t.fromV, t.toV, e)); break;
    case TweenKind::Scale: node->setLocalScale(last ? t.toV : Vec3::lerp(t.fromV, t.toV, e)); break;
    case TweenKind::Axis:
    case TweenKind::LocalAxis: {
      bool world = t.kind == TweenKind::Axis;
      // Reads the position afresh each step and replaces one component, so tweens on x and y can
      // run together on a node. Going from 2 to 6 with e at 0.25 writes 3.
      Vec3 p = world ? node->position() : node->localPosition();
      float from = axisOf(t.fromV, t.axis), to = axisOf(t.toV, t.axis);
      axisOf(p, t.axis) = last ? to : from + (to - from) * e;
      if (world) node->setPosition(p);
      else node->setLocalPosition(p);
      break;
    }
    case TweenKind::Rotation: node->setRotation(last ? t.toQ : Quat::slerp(t.fromQ, t.toQ, e)); break;
    case TweenKind::LocalRotation: node->setLocalRotation(last ? t.toQ : Quat::slerp(t.fromQ, t.toQ, e)); break;
  }
}

// The action is used up even when a missing owner keeps it from running. The local shared pointer
// holds the owner until the call returns; without an owner, guarded() gets null.
void TweenRunner::runAction(TweenState& t, std::function<void()>& action, const char* name) {
  if (!action) return;
  std::function<void()> run = std::move(action);  // each action runs once
  action = nullptr;
  std::shared_ptr<const Component> owner;
  if (t.hasOwner) {
    owner = t.owner.lock();
    if (!owner || owner->isDestroyed()) return;
  }
  world_.guarded(owner.get(), name, run);
}

TweenRunner& tweens() { return World::current().system<TweenRunner>(); }

}  // namespace playrooms
