// DoorScripts: a room's exit door. A tap on the shut door opens it and shows the round "next"
// button; a tap on the open door shuts it and hides the button. A press on the button clicks,
// and 2 s later the room named `nextSceneName` replaces this one.
//
// The door reads no game flag: it opens and shuts even while an item is carried, and it never
// holds the pan or pick-ups.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

class DoorScripts : public Behaviour {
 public:
  Ref<SceneObject> openDoor;
  Ref<SceneObject> closeDoor;  // its own active flag is the door's state: active = shut
  Ref<UiButton> nextButton;
  std::string nextSceneName;
  AudioClipRef openingSound;
  AudioClipRef closingSound;
  bool stop = false;
  bool istart = false;

  void OnTouchBegin(Vec3 mousePosition);
  void openTheDoor();
  void lockTheDoor();
  void GoToNextScene();
  void ShowAds() {}

  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Sequence goToNext();
};

}  // namespace playrooms
