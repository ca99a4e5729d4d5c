// loading: the loading scene's behaviour. Every scene change passes through here: the screen
// shows its label, waits 4 s (offering an interstitial 2 s in on the 3rd, 5th, 7th ... visit of
// a run when one is loaded and the device is online), counts one more finished visit in
// GameManager.ads and hands over to the scene in GameManager.loading.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class loading : public Behaviour {
 public:
  Ref<SceneObject> Loading;  // the label; has a SpriteView
  Sprite LoadingText;        // the plain label
  Sprite loadingadtext;      // the label shown when an ad is about to appear

  void ads();
  void nextactive();

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void showLabel(const Sprite& look);
};

}  // namespace playrooms
