/*
 * Makes a UiButton act as a scene choice: start either hides the object or subscribes clickMe, and
 * onDestroy removes that subscription.
 */
#include "menus/load_next_scene.h"

#include "input/game_manager.h"
#include "menus/menu_sounds.h"
#include "platform/core/scene_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

void LoadNextScene::start() {
  // Returning before the subscription leaves myButton empty, which is why onDestroy tests it
  // before removing the handler.
  if (hideWhenNotBuilt && !object().world().system<SceneManager>().buildList().byIndex(SceneToLoad)) {
    object().setActive(false);
    return;
  }
  myButton = Ref<UiButton>(object().getComponent<UiButton>());
  myButton->onClick.add(this, &LoadNextScene::clickMe);
}

void LoadNextScene::onDestroy() {
  if (myButton) myButton->onClick.remove(this, &LoadNextScene::clickMe);
}

void LoadNextScene::clickMe() {
  World& w = object().world();
  if (IsSetting) GameManager::Instance(w).SelectedLevel = SceneToLoad;
  playSelectClick(w);
}

}  // namespace playrooms
