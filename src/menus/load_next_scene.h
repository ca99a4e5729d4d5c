// LoadNextScene: a scene-choice button. A click plays the select click and, with IsSetting,
// stores SceneToLoad in GameManager.SelectedLevel; what the button opens is bound in the scene.
// With hideWhenNotBuilt the button hides itself when the build list has no such scene, so the
// selection screen shows a picture only for the rooms that exist.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class UiButton;

class LoadNextScene : public Behaviour {
 public:
  int SceneToLoad = 0;
  bool IsSetting = false;
  bool hideWhenNotBuilt = false;

  void clickMe();

  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Ref<UiButton> myButton;
};

}  // namespace playrooms
