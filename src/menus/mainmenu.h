// mainmenu: the home scene. The logo drops in and the Play button grows in (2 s); only then can
// Play be pressed, and 0.1 s later Settings, Rate and Policy. The back key closes the top panel
// (settings popup, policy panel, quit panel) or opens the quit panel when none is open; it is
// ignored while ForTutorial holds (the consent screen, the Play animation). Play hands over to
// the loading scene, which opens the scene selection.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class SettingPopup;

class mainmenu : public Behaviour {
 public:
  Ref<SceneObject> policypanel;
  Ref<SceneObject> escape_panel;
  Ref<SceneObject> set_panel;
  Ref<SceneObject> rate;
  Ref<SceneObject> policy;
  Ref<SceneObject> setting;
  Ref<SceneObject> play;
  Ref<SceneObject> logo;

  void playfunc();
  void play_active();
  void on_set_on();
  void policy_on();
  void policy_off();
  void quit_panel();
  void noQuit();
  void Quit();
  void StartGame();
  void load();

  void start() override;
  void update() override;

 private:
  void setInteractable(const Ref<SceneObject>& button, bool on);
  void enableAnimator(const Ref<SceneObject>& o);
  Ref<SettingPopup> set;
};

}  // namespace playrooms
