// Timed sequences: C++20 coroutines that wait on game time, real time, frames or a condition.
//
//   Sequence ItemMover::release() {
//     co_await wait(0.05f);
//     ...
//   }
//   startSequence(*this, release());
//
// Contract:
// - startSequence runs the body at once, up to its first co_await that suspends (the promise
//   starts suspended so that the runner owns the frame before any of the body runs).
// - A sequence belongs to its owner component's scene object: it ends, its coroutine frame
//   destroyed and no further step run, when that object goes inactive in the hierarchy
//   (a parent's deactivation included) or the owner is destroyed. Starting one on an inactive
//   object does nothing but log a warning. Disabling the component alone does not end it.
// - Steps run in the Sequences phase. A wait begun during frame F counts time from frame F + 1.
// - wait(s) counts Time::deltaTime (frozen at time scale 0); waitRealtime(s) counts real frame
//   time and goes on at time scale 0. nextFrame() resumes in the next frame's Sequences phase;
//   waitUntil(f) tests f at once and then once per frame; neither depends on the time scale.
// - Leftover time: when a wait ends part-way through a frame, the surplus is handed to the next
//   wait on the same clock within that step, so ten waits of 0.1 s take 1 s of game time
//   whatever the frame rate (several short waits may finish in one frame). A wait of 0 (or
//   below 10 µs) is not a zero-time step: it suspends until the next frame, so a loop around it
//   can never stall the frame.
// - Each step is guarded: an exception (a SetupError from a missing reference) ends that
//   sequence only, logged with the owner's object path and type.
// - stopSequences/stopAllSequences/SequenceHandle::stop may be called from anywhere, the
//   sequence itself included; a sequence that stops itself runs on to its next co_await.
// Write sequences as member functions (or free functions taking values): a coroutine lambda's
// captures die with the lambda object, long before the sequence's first wait ends.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/motion/coroutine.h"

namespace playrooms {

class Component;
class SceneObject;

namespace motion_detail {

enum class Clock { None, Game, Real, Frame, Until };

// What a suspended sequence waits for; written by the awaitables, read by the runner.
struct WaitState {
  Clock clock = Clock::None;
  float remaining = 0;
  std::function<bool()> until;
  int64_t since = 0;  // frame in which the wait began
  // Surplus of a wait that ended during the current step, for the next wait on that clock.
  Clock carryClock = Clock::None;
  float carry = 0;
  const Time* time = nullptr;
};

}  // namespace motion_detail

class Sequence {
 public:
  struct promise_type {
    Sequence get_return_object() { return Sequence(coroutine_handle<promise_type>::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    motion_detail::WaitState wait;
    std::exception_ptr error;
  };
  using Handle = coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  // A sequence never started is dropped without running.
  ~Sequence();

 private:
  friend class SequenceRunner;
  explicit Sequence(Handle h) : handle_(h) {}
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

// ---- awaitables ----

struct WaitSeconds {
  float seconds;
  motion_detail::Clock clock;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Sequence::Handle h) noexcept;  // false: the surplus covered it, go on
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

WaitSeconds wait(float seconds);
// Exact matches, so that wait(0) and wait(0.5) never meet POSIX ::wait(int*) as a candidate.
inline WaitSeconds wait(double seconds) { return wait(static_cast<float>(seconds)); }
inline WaitSeconds wait(int seconds) { return wait(static_cast<float>(seconds)); }
WaitSeconds waitRealtime(float seconds);
NextFrame nextFrame();
WaitUntil waitUntil(std::function<bool()> condition);

// ---- running ----

class SequenceRunner;

// Stops one sequence; empty (and harmless) once the sequence has ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  void stop();
  bool running() const;
  // Marks an endless loop that is part of a room's look (a blinking star, a spinning card): it
  // runs as any other, but it is no motion still to come, so the room can be idle around it.
  SequenceHandle& markAmbient();

 private:
  friend class SequenceRunner;
  struct Entry;
  explicit SequenceHandle(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<Entry> entry_;
};

class SequenceRunner : public WorldSystem {
 public:
  explicit SequenceRunner(World& world) : world_(world) {}
  ~SequenceRunner() override;

  SequenceHandle start(Component& owner, Sequence sequence);
  void stop(const Component& owner);
  void stopAll(const SceneObject& object);
  size_t runningCount() const;
  // Running sequences less the ambient ones: what the room still has to finish.
  size_t pendingCount() const;
  // Those whose owner's object `counts`.
  size_t pendingCount(const std::function<bool(const SceneObject&)>& counts) const;

  void phase(World& world, FramePhase phase) override;
  void objectDeactivated(SceneObject& object) override { stopAll(object); }
  void objectDestroyed(SceneObject& object) override { stopAll(object); }
  void componentDestroyed(Component& component) override { stop(component); }

 private:
  friend class SequenceHandle;
  using Entry = SequenceHandle::Entry;
  void resume(Entry& e);
  void step(Entry& e, float dt, float realDt, int64_t frame);
  void end(Entry& e);
  void sweep();

  World& world_;
  std::vector<std::shared_ptr<Entry>> entries_;  // start order
  bool stepping_ = false;
};

// The sequence runs for `owner` (see the contract above).
SequenceHandle startSequence(Component& owner, Sequence sequence);
void stopSequences(Component& owner);
void stopAllSequences(SceneObject& object);

}  // namespace playrooms
