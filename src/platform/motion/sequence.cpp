/*
 * Runs coroutines as sequences tied to an owner component. start() takes over the coroutine frame
 * and runs it up to its first suspension. Each awaitable writes into the promise what it waits
 * for, and step() reads that once a frame and calls resume() when it is due. Ending goes through
 * end(), which destroys the frame unless it is executing, and sweep() later drops the entry.
 * Handles refer to entries weakly, so they may outlive the sequence.
 */
#include "platform/motion/sequence.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace playrooms {

using motion_detail::Clock;

namespace {
// Float sums of frame times fall a hair short of round waits (six frames of 1/60 s against 0.1 s).
constexpr float kTimeSlack = 1e-5f;
}  // namespace

struct SequenceHandle::Entry {
  // Owned by the entry once start() has taken it over; null after end() has destroyed the frame.
  Sequence::Handle handle;
  std::weak_ptr<Component> owner;
  const Component* ownerKey = nullptr;
  const SceneObject* objectKey = nullptr;
  SequenceRunner* runner = nullptr;
  bool running = false;  // inside resume(): its frame must not be destroyed yet
  bool ended = false;
  bool ambient = false;  // see SequenceHandle::markAmbient
};

// ---- Sequence --------------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// ---- awaitables ------------------------------------------------------------------------------

bool WaitSeconds::await_suspend(Sequence::Handle h) noexcept {
  auto& w = h.promise().wait;
  float need = std::max(0.0f, seconds);  // NaN reads as 0 too
  // Takes the surplus of the previous wait off this one, if both use the same clock. With a
  // surplus of 0.15 s, wait(0.1) leaves -0.05, so the coroutine goes on without suspending and
  // 0.05 is carried further; the next wait(0.1) suspends for 0.05. A wait of 0 skips this and
  // suspends, so a loop of zero waits still gives up a frame each time.
  if (need > kTimeSlack && w.carryClock == clock) {
    need -= w.carry;
    if (need <= kTimeSlack) {
      w.carry = -need;
      return false;
    }
  }
  w.carryClock = Clock::None;
  w.carry = 0;
  w.clock = clock;
  w.remaining = need;
  // step() ignores the wait while this frame lasts, so time that passed before the wait began is
  // not counted.
  w.since = w.time ? w.time->frameCount : 0;
  return true;
}

void NextFrame::await_suspend(Sequence::Handle h) noexcept {
  auto& w = h.promise().wait;
  w.carryClock = Clock::None;
  w.clock = Clock::Frame;
  w.since = w.time ? w.time->frameCount : 0;
}

void WaitUntil::await_suspend(Sequence::Handle h) {
  auto& w = h.promise().wait;
  w.carryClock = Clock::None;
  w.clock = Clock::Until;
  // Moved into the promise, where step() calls it once per frame until it returns true.
  w.until = std::move(condition);
  w.since = w.time ? w.time->frameCount : 0;
}

WaitSeconds wait(float seconds) { return {seconds, Clock::Game}; }
WaitSeconds waitRealtime(float seconds) { return {seconds, Clock::Real}; }
NextFrame nextFrame() { return {}; }
WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// ---- handle ----------------------------------------------------------------------------------

void SequenceHandle::stop() {
  if (auto e = entry_.lock(); e && !e->ended) {
    // A sequence may stop itself this way: end() then only marks it, and resume() destroys the
    // frame once control returns.
    e->runner->end(*e);
    e->runner->sweep();
  }
}

bool SequenceHandle::running() const {
  auto e = entry_.lock();
  return e && !e->ended;
}

SequenceHandle& SequenceHandle::markAmbient() {
  // Affects only the pending counts; runningCount() still includes the sequence.
  if (auto e = entry_.lock()) e->ambient = true;
  return *this;
}

// ---- runner ----------------------------------------------------------------------------------

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e->handle) std::exchange(e->handle, {}).destroy();
}

SequenceHandle SequenceRunner::start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  if (owner.isDestroyed() || !owner.object().activeInHierarchy()) {
    Log::warning("Sequence not started: " + owner.object().path() + " (" + owner.typeName() + ") is inactive");
    // The frame was released from the Sequence above, so nobody else would destroy it.
    h.destroy();
    return {};
  }
  auto e = std::make_shared<Entry>();
  e->handle = h;
  e->owner = std::static_pointer_cast<Component>(owner.sharedFromBase());
  e->ownerKey = &owner;
  e->objectKey = &owner.object();
  e->runner = this;
  // Must be set before the first resume(), because the awaitables read the frame number from it.
  h.promise().wait.time = &world_.time();
  // Listed before it runs, so that a stop() made by the coroutine's own body finds it.
  entries_.push_back(e);
  // Up to the first suspending co_await, now, as the caller would expect of a plain call.
  resume(*e);
  // If the body finished or threw without suspending, the entry has already ended and running() is
  // false on this handle.
  return SequenceHandle(e);
}

void SequenceRunner::resume(Entry& e) {
  auto owner = e.owner.lock();
  bool ok = false;
  world_.guarded(owner.get(), "sequence", [&] {
    auto& promise = e.handle.promise();
    promise.wait.clock = Clock::None;
    e.running = true;
    e.handle.resume();
    e.running = false;
    promise.wait.carryClock = Clock::None;  // surplus lives only within one step
    // Rethrown inside guarded(), so an exception stored by the coroutine is handled like one
    // thrown directly, and ok stays false.
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, {}));
    ok = true;
  });
  // Repeated because a throw out of resume() skips the reset inside the lambda.
  e.running = false;
  // Covers a throw, a stop made while the coroutine was running, and a normal finish.
  if (!ok || e.ended || !e.handle || e.handle.done()) end(e);
}

// Can be reached twice for one entry: first while it runs, which only sets the flag, then from
// resume(), which destroys the frame.
void SequenceRunner::end(Entry& e) {
  e.ended = true;
  // A frame that is executing cannot be destroyed under itself: resume() ends it on return.
  if (e.running || !e.handle) return;
  // Cleared first: destroying the frame runs its locals' destructors, which may call back in.
  std::exchange(e.handle, {}).destroy();
}

void SequenceRunner::stop(const Component& owner) {
  // Walks by index and holds a copy of the entry, because destroying a frame runs destructors that
  // may start sequences and make the vector grow.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (auto e = entries_[i]; !e->ended && e->ownerKey == &owner) end(*e);
  sweep();
}

void SequenceRunner::stopAll(const SceneObject& object) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (auto e = entries_[i]; !e->ended && e->objectKey == &object) end(*e);
  sweep();
}

size_t SequenceRunner::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const std::shared_ptr<Entry>& e) { return !e->ended; }));
}

size_t SequenceRunner::pendingCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const std::shared_ptr<Entry>& e) { return !e->ended && !e->ambient; }));
}

size_t SequenceRunner::pendingCount(const std::function<bool(const SceneObject&)>& counts) const {
  size_t n = 0;
  for (const auto& e : entries_) {
    if (e->ended || e->ambient) continue;
    std::shared_ptr<Component> owner = e->owner.lock();
    if (owner && !owner->isDestroyed() && counts(owner->object())) ++n;
  }
  return n;
}

void SequenceRunner::sweep() {
  if (stepping_) return;
  std::vector<std::shared_ptr<Entry>> ended;
  // A sequence first run by start() can end itself outside any walk. It stays listed until its
  // frame has stopped executing.
  for (auto& e : entries_)
    if (e->ended && !e->running) ended.push_back(std::move(e));
  std::erase(entries_, nullptr);
}

void SequenceRunner::phase(World& world, FramePhase phase) {
  if (phase != FramePhase::Sequences) return;
  const Time& time = world.time();
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  };
  stepping_ = true;
  {
    Guard guard{stepping_};
    size_t count = entries_.size();  // sequences started during the walk wait for the next frame
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> e = entries_[i];
      if (!e->ended) step(*e, time.deltaTime, time.unscaledDeltaTime, time.frameCount);
    }
  }
  sweep();
}

void SequenceRunner::step(Entry& e, float dt, float realDt, int64_t frame) {
  auto owner = e.owner.lock();
  // Deactivating the object ends the sequence for good; activating it again does not continue it.
  if (!owner || owner->isDestroyed() || !owner->object().activeInHierarchy()) {
    end(e);
    return;
  }
  auto& w = e.handle.promise().wait;
  if (w.since >= frame) return;  // began during this frame
  bool due = false;
  switch (w.clock) {
    case Clock::Game:
    case Clock::Real: {
      float elapsed = w.clock == Clock::Game ? dt : realDt;
      // With frozen time even a wait of 0 stays pending.
      if (elapsed <= 0) return;
      w.remaining -= elapsed;
      if (w.remaining > kTimeSlack) return;
      w.carryClock = w.clock;
      // A wait of 0.1 s with 0.04 s frames goes 0.06, 0.02, -0.02, so 0.02 is carried and a
      // wait(0.1) that follows at once has 0.08 left.
      w.carry = std::max(0.0f, -w.remaining);
      due = true;
      break;
    }
    case Clock::Frame: due = true; break;
    case Clock::Until: {
      bool ok = false;
      e.running = true;  // the condition lives in the frame: it may not be destroyed under it
      world_.guarded(owner.get(), "sequence", [&] {
        due = w.until();
        ok = true;
      });
      e.running = false;
      // A condition that throws, or that stops its own sequence, ends it; end() can destroy the
      // frame now that running is false.
      if (!ok || e.ended) {
        end(e);
        return;
      }
      // Releases what the condition captured before the coroutine goes on.
      if (due) w.until = nullptr;
      break;
    }
    case Clock::None: due = true; break;
  }
  if (due) resume(e);
}

// ---- free functions --------------------------------------------------------------------------

SequenceHandle startSequence(Component& owner, Sequence sequence) {
  // Attaches a runner if the world has none, while the stop functions below leave such a world as
  // it is.
  return owner.object().world().system<SequenceRunner>().start(owner, std::move(sequence));
}

void stopSequences(Component& owner) {
  if (auto* r = owner.object().world().findSystem<SequenceRunner>()) r->stop(owner);
}

void stopAllSequences(SceneObject& object) {
  if (auto* r = object.world().findSystem<SequenceRunner>()) r->stopAll(object);
}

}  // namespace playrooms
