#include "platform/core/input.h"

#include <algorithm>

#include "platform/core/setup_error.h"

namespace playrooms {

void Input::queueDown(int fingerId, Vec2 screen) { queue_.push_back({Kind::Down, fingerId, screen}); }
void Input::queueMove(int fingerId, Vec2 screen) { queue_.push_back({Kind::Move, fingerId, screen}); }
void Input::queueUp(int fingerId) { queue_.push_back({Kind::Up, fingerId, {}}); }
void Input::queueCancel(int fingerId) { queue_.push_back({Kind::Cancel, fingerId, {}}); }
void Input::queueEscape() { queue_.push_back({Kind::Escape, 0, {}}); }

Touch* Input::findTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::findOverlayTouch(int fingerId) {
  for (auto& t : overlayTouches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// The Up goes to the front of the queue so that it is handled before anything already waiting,
// such as a move of the same finger. Touches that have already lifted are skipped, since the next
// beginFrame() drops them.
void Input::liftSceneTouches() {
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) queue_.push_front({Kind::Up, t.fingerId, {}});
}

const Touch& Input::touch(int index) const { return checkedAt(touches_, index, "touches"); }

void Input::beginFrame() {
  // Last frame's lifted fingers are gone; the rest rest until they move.
  auto lifted = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; };
  std::erase_if(touches_, lifted);
  std::erase_if(overlayTouches_, lifted);
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
  for (auto& t : overlayTouches_) t.phase = TouchPhase::Stationary;
  wentDown_ = wentUp_ = escape_ = overlayEscape_ = false;

  std::vector<int> changed;  // fingers that began or lifted this frame
  auto isChanged = [&](int id) { return std::find(changed.begin(), changed.end(), id) != changed.end(); };
  while (!queue_.empty()) {
    Raw e = queue_.front();
    if (e.kind == Kind::Escape) {
      if (escape_ || overlayEscape_) break;
      (overlayClaimsEscape && overlayClaimsEscape() ? overlayEscape_ : escape_) = true;
      queue_.pop_front();
      continue;
    }
    if (isChanged(e.fingerId)) break;  // one phase change per finger per frame
    Touch* t = findTouch(e.fingerId);
    if (!t) t = findOverlayTouch(e.fingerId);
    // A finger that moved in this frame lifts in the next one, so that what follows the finger (a
    // carried item) has a frame at its last position before the release, whether the window
    // delivers the last move and the lift together or apart.
    const bool lifts = e.kind == Kind::Up || e.kind == Kind::Cancel;
    if (lifts && t && t->phase == TouchPhase::Moved) break;
    switch (e.kind) {
      case Kind::Down:
        if (t) break;  // already down: a repeated down means nothing
        if (overlayClaimsTouch && overlayClaimsTouch(e.position)) {
          overlayTouches_.push_back({e.fingerId, e.position, TouchPhase::Began});
          changed.push_back(e.fingerId);
          break;
        }
        if (!multiTouchEnabled && !touches_.empty()) break;
        touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
        changed.push_back(e.fingerId);
        break;
      case Kind::Move:
        if (t) {
          t->position = e.position;
          if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        }
        break;
      case Kind::Up:
      case Kind::Cancel:
        if (t) {
          t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
          changed.push_back(e.fingerId);
        }
        break;
      case Kind::Escape: break;
    }
    queue_.pop_front();
  }

  // The primary pointer follows the first finger that went down and stays with it until it lifts.
  Touch* primary = primaryFinger_ >= 0 ? findTouch(primaryFinger_) : nullptr;
  if (!primary && !touches_.empty()) {
    primary = &touches_.front();
    primaryFinger_ = primary->fingerId;
  }
  held_ = false;
  if (primary) {
    pointerPosition_ = primary->position;
    pointerFinger_ = primary->fingerId;
    wentDown_ = primary->phase == TouchPhase::Began;
    wentUp_ = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Cancelled;
    held_ = !wentUp_;
    if (wentUp_) primaryFinger_ = -1;
  } else {
    primaryFinger_ = -1;
  }
}

}  // namespace playrooms
