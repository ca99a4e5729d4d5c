// SplashController: plays a scene's opening clip on its own animation player before the first
// frame; CloseSplash (bound in the scene) plays the closing clip.
#pragma once

#include "platform/anim/anim_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class AnimPlayer;
class World;

class SplashController : public Behaviour {
 public:
  struct Shared {
    Ref<SplashController> instance;  // the one created last
  };
  static SplashController* Instance(World& world);

  Clip openingAnimation;
  Clip closingAnimation;

  void OpenSplash();
  void CloseSplash();

  void awake() override;
  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void playClip(const Clip& clip);
  Ref<AnimPlayer> myAnimator;
};

}  // namespace playrooms
