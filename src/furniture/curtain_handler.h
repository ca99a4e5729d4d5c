// CurtainHandler: a cloth that a tap opens and closes with its two clips. Like a locker it locks
// the items on the placing areas behind it while closed and frees them 0.1 s after it opens.
//
// Its two hit boxes come from the one cloth, measured before the first frame: the open box is
// the cloth as the scene places it, the closed box the cloth at scale one. Every tap in the box
// of the current state toggles at once; there is no wait for a clip to end.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/anim/anim_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace playrooms {

enum class curtainState { open = 0, close = 1 };
template <>
struct EnumNames<curtainState> {
  static constexpr const char* typeName = "curtainState";
  static constexpr const char* names[] = {"open", "close"};
};

class CurtainHandler : public Behaviour {
 public:
  curtainState currentState = curtainState::open;
  std::vector<Ref<Collider>> arrayOfAreaUnderConsidration;
  bool isToHideAlsoWhenClosed = false;
  bool isWorkingIndependently = true;
  bool stop = false;  // kept with the others; a curtain has no swing to wait for
  Ref<SceneObject> CurtainObject;
  Box openStateBound;
  Box closeStateBound;
  bool isColliderBased = false;
  Clip OpenClip;
  Clip CloseClip;
  AudioClipRef openingSound;
  AudioClipRef closingSound;
  bool isfirst = false;

  curtainState CurrentState() const { return currentState; }
  void setCurrentState(curtainState value);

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
  void walk(bool unlock);
  Box clothBounds() const;
  void playOnCloth(const Clip& clip, const char* field);
  void delayedUnlock();

  TouchClaim claim_;
};

}  // namespace playrooms
