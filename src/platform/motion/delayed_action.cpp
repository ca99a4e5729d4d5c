/*
 * Keeps a list of actions per world, counts each one down by frame time and runs it once when due.
 * Scheduling appends an entry. phase() walks the list, and cancelling only marks an entry as
 * ended, so both the walk and the calls made by a running action can change the state of the list
 * without moving entries. sweep() then removes what has ended, once no walk is under way. The free
 * functions reach the runner through the world: scheduling attaches one if needed, while
 * cancelling and asking only look for one.
 */
#include "platform/motion/delayed_action.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/motion/sequence.h"
#include "platform/motion/runner_list.h"

namespace playrooms {

namespace {
constexpr float kTimeSlack = 1e-5f;  // as for waits: float sums of frame times fall a hair short
// Used only as the name given to guarded(). The entry keeps no name, so cancelling by this one
// does not find unnamed actions.
constexpr const char* kLambdaName = "invokeLater";
}  // namespace

struct DelayedActionRunner::Action {
  InvokeId id = 0;
  std::weak_ptr<Component> owner;
  // Only compared, so it still matches while the owner is being destroyed, when the weak pointer
  // may no longer lock.
  const Component* ownerKey = nullptr;
  std::string operation;  // empty for an unnamed function
  std::function<void()> run;
  float remaining = 0;
  int64_t createdFrame = 0;
  bool ended = false;
};

DelayedActionRunner::DelayedActionRunner(World& world) : world_(world) {
  // Made first, so that every frame runs sequences before delayed actions, whichever is used first.
  world.system<SequenceRunner>();
}

DelayedActionRunner::~DelayedActionRunner() = default;

InvokeId DelayedActionRunner::add(Component& owner, std::string operation, float seconds,
                                  std::function<void()> action) {
  auto a = std::make_shared<Action>();
  a->id = nextId_++;
  a->owner = std::static_pointer_cast<Component>(owner.sharedFromBase());
  a->ownerKey = &owner;
  a->operation = std::move(operation);
  a->run = std::move(action);
  // Negative and NaN delays become 0, because std::max keeps its first argument unless the second
  // compares greater.
  a->remaining = std::max(0.0f, seconds);
  a->createdFrame = world_.time().frameCount;
  // The caller still gets an id, but cancel() returns false for it and the next sweep drops the
  // entry.
  if (owner.isDestroyed()) a->ended = true;  // nothing would ever run it
  actions_.push_back(a);
  return a->id;
}

void DelayedActionRunner::cancel(const Component& owner, const std::string& operation) {
  for (auto& a : actions_)
    if (a->ownerKey == &owner && a->operation == operation) a->ended = true;
  sweep();
}

void DelayedActionRunner::cancelAll(const Component& owner) {
  for (auto& a : actions_)
    if (a->ownerKey == &owner) a->ended = true;
  sweep();
}

bool DelayedActionRunner::cancel(InvokeId id) {
  bool found = false;
  // An action that cancels its own id while running gets false, since phase() has already marked
  // it as ended.
  for (auto& a : actions_)
    if (a->id == id && !a->ended) found = a->ended = true;
  sweep();
  return found;
}

bool DelayedActionRunner::isPending(const Component& owner, const std::string& operation) const {
  return std::any_of(actions_.begin(), actions_.end(), [&](const std::shared_ptr<Action>& a) {
    return !a->ended && a->ownerKey == &owner && a->operation == operation;
  });
}

bool DelayedActionRunner::isPending(const Component& owner) const {
  return std::any_of(actions_.begin(), actions_.end(),
                     [&](const std::shared_ptr<Action>& a) { return !a->ended && a->ownerKey == &owner; });
}

size_t DelayedActionRunner::pendingCount() const {
  return static_cast<size_t>(
      std::count_if(actions_.begin(), actions_.end(), [](const std::shared_ptr<Action>& a) { return !a->ended; }));
}

size_t DelayedActionRunner::pendingCount(const std::function<bool(const SceneObject&)>& counts) const {
  size_t n = 0;
  for (const auto& a : actions_) {
    if (a->ended) continue;
    // An action whose owner is gone may stay listed until phase() reaches it. It is left out here,
    // though the unfiltered count includes it.
    std::shared_ptr<Component> owner = a->owner.lock();
    if (owner && !owner->isDestroyed() && counts(owner->object())) ++n;
  }
  return n;
}

void DelayedActionRunner::sweep() {
  // Erasing during the walk would shift the indices phase() is using, so the entries wait for its
  // closing sweep.
  if (stepping_) return;
  motion_detail::sweepEnded(actions_);
}

void DelayedActionRunner::phase(World& world, FramePhase phase) {
  if (phase != FramePhase::Sequences) return;
  float dt = world.time().deltaTime;
  int64_t frame = world.time().frameCount;
  if (dt > 0) {
    motion_detail::WalkingFlag walking(stepping_);
    // Taken once, so actions added by a running action are not visited in this walk.
    size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
      // A copy, not a reference: a running action may add others, and the vector may then
      // reallocate.
      std::shared_ptr<Action> a = actions_[i];
      if (a->ended || a->createdFrame >= frame) continue;
      auto owner = a->owner.lock();
      if (!owner || owner->isDestroyed()) {
        a->ended = true;
        continue;
      }
      // A 0.25 s delay with 0.1 s frames goes 0.15, 0.05, -0.05 and runs in the third frame. The
      // 0.05 s surplus is dropped, so an action that reschedules itself starts from its full delay
      // again.
      a->remaining -= dt;
      if (a->remaining > kTimeSlack) continue;
      a->ended = true;  // before running: the action may schedule itself again
      const char* name = a->operation.empty() ? kLambdaName : a->operation.c_str();
      world.guarded(owner.get(), name, [&] {
        if (a->run) a->run();
        else callOperation(*owner, a->operation);
      });
    }
  }
  // Has to come after the block above, where WalkingFlag has cleared stepping_; inside it, sweep()
  // would return at once.
  sweep();
}

// ---- free functions --------------------------------------------------------------------------

namespace {
DelayedActionRunner& runnerOf(Component& owner) { return owner.object().world().system<DelayedActionRunner>(); }
DelayedActionRunner* findRunner(Component& owner) { return owner.object().world().findSystem<DelayedActionRunner>(); }
}  // namespace

InvokeId invokeLater(Component& owner, const std::string& operationName, float seconds) {
  // The empty function makes phase() call the owner's operation by name.
  return runnerOf(owner).add(owner, operationName, seconds, nullptr);
}

InvokeId invokeLater(Component& owner, float seconds, std::function<void()> action) {
  return runnerOf(owner).add(owner, std::string(), seconds, std::move(action));
}

void cancelInvoke(Component& owner, const std::string& operationName) {
  if (auto* r = findRunner(owner)) r->cancel(owner, operationName);
}

void cancelInvoke(Component& owner) {
  if (auto* r = findRunner(owner)) r->cancelAll(owner);
}

bool cancelInvoke(World& world, InvokeId id) {
  auto* r = world.findSystem<DelayedActionRunner>();
  return r && r->cancel(id);
}

bool isInvoking(Component& owner, const std::string& operationName) {
  auto* r = findRunner(owner);
  return r && r->isPending(owner, operationName);
}

bool isInvoking(Component& owner) {
  auto* r = findRunner(owner);
  return r && r->isPending(owner);
}

}  // namespace playrooms
