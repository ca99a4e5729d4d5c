// The input model: touches with phases, the primary pointer, the Escape key.
// Backends (the SDL window, the headless script) queue raw events; beginFrame() turns them into
// this frame's state. Each finger changes phase at most once a frame, so a touch always has a
// frame in which it began and one in which it ended, however fast the events came; and a finger
// that moved in a frame lifts in the next, so the last position of a stroke has a frame of its
// own (the window often delivers the last move and the lift together, a script never does).
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace playrooms {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin bottom left, y up
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- fed by backends ----
  void queueDown(int fingerId, Vec2 screen);
  void queueMove(int fingerId, Vec2 screen);
  void queueUp(int fingerId);
  void queueCancel(int fingerId);
  void queueEscape();
  void beginFrame();

  // ---- read by behaviours ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Throws SetupError when out of range.
  const Touch& touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // The primary pointer is the first finger that is down (the mouse on desktop).
  bool pointerWentDown() const { return wentDown_; }
  bool pointerHeld() const { return held_; }
  bool pointerWentUp() const { return wentUp_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  // The finger that is the primary pointer (still the lifted one in the frame it went up), or
  // -1 before any finger went down.
  int pointerFinger() const { return pointerFinger_; }

  bool escapePressed() const { return escape_; }
  // A panel that closed on this press takes it: nothing later in the frame sees it.
  void consumeEscape() { escape_ = false; }

  // With multi-touch off only one finger at a time is reported.
  bool multiTouchEnabled = true;

  // The UI layer answers these; no UI means never over UI.
  std::function<bool(Vec2)> pointerOverUiTest;
  bool isPointerOverUI() const { return pointerOverUiTest && pointerOverUiTest(pointerPosition_); }
  std::function<bool()> uiElementSelectedTest;
  bool isUiElementSelected() const { return uiElementSelectedTest && uiElementSelectedTest(); }

  bool hasQueuedEvents() const { return !queue_.empty(); }

  // ---- an overlay above the whole game (an ad on screen) ----
  // A touch that begins where overlayClaimsTouch says yes belongs to the overlay for its whole
  // life: it never appears in touches() or as the pointer, so neither the scene nor its UI sees
  // it. The same for the Escape key while overlayClaimsEscape says yes.
  std::function<bool(Vec2)> overlayClaimsTouch;
  std::function<bool()> overlayClaimsEscape;
  const std::vector<Touch>& overlayTouches() const { return overlayTouches_; }
  bool overlayEscapePressed() const { return overlayEscape_; }
  // Lifts every touch the scene holds in the next frame, as if the finger came up where it is:
  // an overlay that covers the screen takes over from a finger already down, and whatever that
  // finger carried is let go rather than left held under the overlay.
  void liftSceneTouches();

 private:
  enum class Kind { Down, Move, Up, Cancel, Escape };
  struct Raw {
    Kind kind;
    int fingerId;
    Vec2 position;
  };
  Touch* findTouch(int fingerId);
  Touch* findOverlayTouch(int fingerId);
  std::deque<Raw> queue_;
  std::vector<Touch> touches_;
  std::vector<Touch> overlayTouches_;
  bool overlayEscape_ = false;
  int primaryFinger_ = -1;
  int pointerFinger_ = -1;
  bool wentDown_ = false, held_ = false, wentUp_ = false, escape_ = false;
  Vec2 pointerPosition_;
};

}  // namespace playrooms
