// LockerObject: a cupboard, oven or window door that a tap opens and closes. While closed,
// the items on its placing areas cannot be picked up, the areas take nothing (their colliders
// are off) and, if asked, the areas are hidden.
//
// Two looks: the locker's own node swings about its vertical axis in 1 s (angle mode), or
// closed and open pictures are swapped and their boxes are the hit areas (image mode). Other
// behaviours (the oven) drive it through CurrentState; a write is never refused.
//
// A new transition always takes over from a running door swing, and the contents are freed
// only while the locker is open: a close that overtakes an open never leaves a closed locker's
// contents free. At the end of a touch it clears only the pan and pick-up switches that its own
// touch set.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"

namespace playrooms {

enum class lockerState { open = 0, close = 1 };
template <>
struct EnumNames<lockerState> {
  static constexpr const char* typeName = "lockerState";
  static constexpr const char* names[] = {"open", "close"};
};

class LockerObject : public Behaviour {
 public:
  lockerState currentState = lockerState::open;
  bool ForWindows = false;
  bool windows = false;
  Ref<SceneObject> curtain;
  std::vector<Ref<Collider>> arrayOfAreaUnderConsidration;
  bool isToHideAlsoWhenClosed = false;
  bool isWorkingIndependently = true;
  bool isAngleBased = true;
  float rotationAngleY = 0;
  float defaultRotationY = 0;
  bool stop = false;
  std::vector<Ref<SceneObject>> OpenStateImage;
  Ref<SceneObject> CloseStateImage;
  std::vector<Box> openStateBound;
  Box closeStateBound;
  bool isColliderBased = false;
  AudioClipRef openingSound;
  AudioClipRef closingSound;
  bool isfirst = false;

  lockerState CurrentState() const { return currentState; }
  void setCurrentState(lockerState value);

  void OnTouchBegin(Vec3 mousePosition);
  void OnTouchEnded();
  void OpenTheLocker();
  void CloseTheLocker();
  void LockObjects();
  void UnlockObjects();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // One pass of the lock walk; `unlock` inverts every value.
  void walk(bool unlock);
  void swingTo(float angleY, bool opening);
  Box boundsOf(const Ref<SceneObject>& image) const;
  // The delayed unlock of image mode; it frees nothing once the locker has closed again.
  void delayedUnlock();

  Tween doorSwing_;
  TouchClaim claim_;
};

}  // namespace playrooms
