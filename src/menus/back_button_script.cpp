/*
 * Leaves the scene on the first back-key press. The latch is set before the load because the load
 * is asynchronous, and update may run again before the scene is gone.
 */
#include "menus/back_button_script.h"

#include "input/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"
#include "platform/scene/scene_manager.h"

namespace playrooms {

void BackButtonScript::update() {
  World& w = object().world();
  if (!w.input().escapePressed() || stop) return;
  stop = true;
  GameManager& g = GameManager::Instance(w);
  w.time().timeScale = 1;
  g.ForPause = g.ForUI = g.ForEscape = false;
  w.system<TweenRunner>().killAll();
  w.system<SceneManager>().loadSceneAsync(goToSceneName);
}

}  // namespace playrooms
