#include "input/input_types.h"

#include "input/camera_controller.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "items/item_mover.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"

namespace playrooms {

void registerInputTypes(TypeRegistry& r) {
  r.add<MainScript>("MainScript")
      .field("multiTouch", &MainScript::multiTouch)
      .field("bgTransform", &MainScript::bgTransform)
      .field("minimumSortingOrderForScene", &MainScript::minimumSortingOrderForScene)
      .companion<CameraController>()
      .companion<ItemMover>();
  r.add<CameraController>("CameraController")
      .field("minimum_CameraX", &CameraController::minimum_CameraX)
      .field("maximum_CameraX", &CameraController::maximum_CameraX)
      .field("TouchStartingPosition", &CameraController::TouchStartingPosition)
      .field("currentTouchPosition", &CameraController::currentTouchPosition)
      .field("CameraStartingPostion", &CameraController::CameraStartingPostion)
      .field("onTouchMove", &CameraController::onTouchMove)
      .operation("SetCameraRelatedSettings", &CameraController::SetCameraRelatedSettings)
      .operation("OnSceneChange", &CameraController::OnSceneChange)
      .operation("OnTouchEnded", &CameraController::OnTouchEnded);
  r.add<SoundManager>("SoundManager")
      .field("effectSource", &SoundManager::effectSource)
      .field("loopSource", &SoundManager::loopSource)
      .field("buttonClick", &SoundManager::buttonClick)
      .field("SelectClick", &SoundManager::SelectClick)
      .field("hitPSEffect", &SoundManager::hitPSEffect)
      .field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps)
      .operation("StopLoop", &SoundManager::StopLoop)
      .operation("PlayCherUp", &SoundManager::PlayCherUp);

  Statics::add("GameManager", "ForUI", [] { return json(GameManager::Instance().ForUI); });
  Statics::add("GameManager", "ForMiniGame", [] { return json(GameManager::Instance().ForMiniGame); });
  Statics::add("GameManager", "ForPause", [] { return json(GameManager::Instance().ForPause); });
  Statics::add("GameManager", "ForEscape", [] { return json(GameManager::Instance().ForEscape); });
  Statics::add("GameManager", "ForTutorial", [] { return json(GameManager::Instance().ForTutorial); });
  Statics::add("GameManager", "SelectedLevel", [] { return json(GameManager::Instance().SelectedLevel); });
  Statics::add("GameManager", "ads", [] { return json(GameManager::Instance().ads); });
  Statics::add("GameManager", "loading", [] { return json(GameManager::Instance().loading); });
  Statics::add("CameraController", "stop", [] { return json(CameraController::stop); });
  Statics::add("MainScript", "maxHeightFromCenter", [] { return json(MainScript::maxHeightFromCenter); });
}

void resetInputStatics() {
  GameManager::resetForTests();
  MainScript::resetStatics();
  CameraController::resetStatics();
  SoundManager::resetStatics();
}

}  // namespace playrooms
