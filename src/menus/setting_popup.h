// SettingPopup: one per scene, on the main camera's object. It owns the stored sound, music and
// vibration preferences and the volumes that follow from them, the settings popup (which
// pauses game time while open), the scene-change actions every scene's buttons use, the
// full-screen cover that opens a play scene and closes it before a change, and the store link.
//
// The popup's fourth toggle keeps the rooms as the child left them, or lets each start as
// designed (the "RememberRooms" preference, on unless set to 0); the restart button starts the
// current room afresh and forgets what it remembered.
//
// Every scene change first sets the time scale back to 1, hides the popup and clears ForPause,
// ForUI and ForEscape, so that a change started from the open popup always completes. The
// loading scene's hand-over falls back to the menu when its target is not a scene it can open.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class AudioChannel;
class UiButton;
class UiImage;
class World;

class SettingPopup : public Behaviour {
 public:
  struct Shared {
    std::string GooglePackageLoc;  // the store link's package, copied at each scene start
  };
  static Shared& shared(World& world);
  // The SettingPopup on the main camera's object, or nullptr.
  static SettingPopup* onMainCamera(World& world);
  // The build index the loading scene may open for `target`: the target itself when the build
  // list has it and it is not the loading scene, else the menu (logged).
  static int checkedTarget(World& world, int target);
  // Whether a scene of this build index opens behind the cover: the scene selection and every
  // room, and a scene file opened from outside the build list (-1), which is a room being made.
  // The menu and the loading scene show no cover.
  static bool opensBehindCover(int buildIndex);

  Ref<SceneObject> SettingPanelPopup;
  Ref<SceneObject> set_btn_main;
  Ref<SceneObject> next_btn;
  std::string GooglePackage;
  Ref<UiButton> MusicButton;
  Sprite MusicOn, MusicOff;
  Ref<UiButton> VolumeButton;
  Sprite VolumeOn, VolumeOff;
  Ref<UiButton> VibrationButton;
  Sprite VibrationOn, VibrationOff;
  Ref<UiButton> MemoryButton;
  Sprite MemoryOn, MemoryOff;
  std::vector<Ref<SceneObject>> extraAudio;
  Ref<UiImage> filler;

  // Popup.
  void settingPanelOpen();
  void settingPanelClose();
  void MusicBtn();
  void VolumeBtn();
  void Vibration_On();
  void MemoryBtn();
  // Scene changes.
  void HomeBtn();
  void final_home_btn() { HomeBtn(); }
  void SelectionScene();
  void study() { SelectScene(8); }
  void bedroom() { SelectScene(7); }
  void SelectScene(int x);
  void re();
  void next();
  void next_active();
  void nextforload();
  void rate_us();
  // Cover and delayed steps.
  void SplashOn();
  void SplashOff();
  void soundcheck1();
  void soundcheck2();
  void waitingforSound();
  void waitingforSound2();

  bool popupOpen() const;
  // The closing cover has begun: the scene is about to be replaced.
  bool closing() const { return closing_; }
  // A cover blocks input: the opening one until SplashOff, or the closing one.
  bool coverUp() const { return opening_ || closing_; }

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // The scene-change group: time scale 1, popup hidden, flags cleared, tweens killed.
  void leaveScene(bool click);
  void setEffectVolume(float v);
  void setLoopVolume(float v);
  void setMusicVolume(float v);
  void setExtraVolume(float v);
  void showLook(const Ref<UiButton>& button, const Sprite& look);
  void playCover(const char* clip);
  bool closing_ = false;
  bool opening_ = false;
};

}  // namespace playrooms
