/*
 * Runs the home scene as two chains of tweens and delayed calls: the intro unlocks the buttons
 * step by step, and a press on Play ends in the loading scene. GameManager flags steer the back
 * key between them: ForTutorial blocks it, and ForEscape marks that a panel holds it. Each
 * accepted press closes one panel or opens the quit panel.
 */
#include "menus/mainmenu.h"

#include "input/game_manager.h"
#include "menus/menu_sounds.h"
#include "menus/setting_popup.h"
#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/tween.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

void mainmenu::setInteractable(const Ref<SceneObject>& button, bool on) {
  // An unset button, or one without a UiButton, is skipped, so the callers can pass optional
  // buttons freely.
  if (!button) return;
  if (UiButton* b = button->getComponent<UiButton>()) b->interactable = on;
}

void mainmenu::enableAnimator(const Ref<SceneObject>& o) {
  if (!o) return;
  if (AnimPlayer* a = o->getComponent<AnimPlayer>()) a->setEnabled(true);
}

void mainmenu::start() {
  World& w = object().world();
  Prefs::global().setInt("Level1", 1);
  set = Ref<SettingPopup>(SettingPopup::onMainCamera(w));
  w.input().multiTouchEnabled = false;
  Device::keepScreenAwake(true);
  GameManager::Instance(w).loading = 2;
  for (const Ref<SceneObject>* b : {&setting, &rate, &policy, &play}) setInteractable(*b, false);

  TweenRunner& tw = w.system<TweenRunner>();
  // The callbacks run after start has returned. Capturing tw by reference stays valid because it
  // refers to the world's TweenRunner and not to a local object.
  tw.moveY(logo->node(), 0, 1.0f).owner(this).onComplete([this, &tw] {
    enableAnimator(logo);
    tw.scale(play->node(), {1, 1, 1}, 1.0f).owner(this).onComplete([this] {
      play_active();
      enableAnimator(play);
      invokeLater(*this, "StartGame", 0.1f);
    });
  });
}

void mainmenu::update() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  if (!w.input().escapePressed() || g.ForTutorial) return;
  // The order decides which panel a press closes when several are open: settings, then policy,
  // then quit. The settings panel counts only while ForEscape is set.
  if (set_panel && set_panel->activeInHierarchy() && g.ForEscape) {
    set->settingPanelClose();
  } else if (policypanel && policypanel->activeInHierarchy()) {
    policy_off();
  } else if (escape_panel && escape_panel->activeInHierarchy()) {
    noQuit();
  } else {
    quit_panel();
  }
  playButtonClick(w);
}

void mainmenu::playfunc() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  // This is the target that the loading scene opens later; load() itself goes to index 1, the
  // loading scene.
  g.loading = 2;
  setInteractable(play, false);
  playButtonClick(w);
  for (const Ref<SceneObject>* b : {&setting, &policy, &rate})
    if (*b) (*b)->setActive(false);
  // ForTutorial makes update ignore the back key during the animation, and ForEscape makes
  // policy_on refuse.
  g.ForTutorial = g.ForEscape = true;
  TweenRunner& tw = w.system<TweenRunner>();
  tw.scale(play->node(), {1.05f, 1.05f, 1.05f}, 0.2f).owner(this).onComplete([this, &tw] {
    tw.scale(play->node(), {1, 1, 1}, 0.2f).owner(this).onComplete([this, &tw] {
      // The load follows about 0.6 s after the press: two tweens of 0.2 s and this delay of 0.2 s.
      invokeLater(*this, "load", 0.2f);
      tw.killAll();
    });
  });
}

void mainmenu::play_active() { setInteractable(play, true); }

void mainmenu::on_set_on() { GameManager::Instance(object().world()).ForEscape = false; }

void mainmenu::policy_on() {
  World& w = object().world();
  if (GameManager::Instance(w).ForEscape) return;
  playButtonClick(w);
  policypanel->setActive(true);
}

void mainmenu::policy_off() {
  World& w = object().world();
  GameManager::Instance(w).ForEscape = false;
  playButtonClick(w);
  policypanel->setActive(false);
}

void mainmenu::quit_panel() {
  escape_panel->setActive(true);
  playButtonClick(object().world());
}

void mainmenu::noQuit() {
  World& w = object().world();
  escape_panel->setActive(false);
  GameManager::Instance(w).ForEscape = false;
  playButtonClick(w);
}

void mainmenu::Quit() {
  playButtonClick(object().world());
  Device::quit();
}

void mainmenu::StartGame() {
  for (const Ref<SceneObject>* b : {&setting, &rate, &policy}) setInteractable(*b, true);
}

void mainmenu::load() { object().world().system<SceneManager>().loadScene(1); }

}  // namespace playrooms
