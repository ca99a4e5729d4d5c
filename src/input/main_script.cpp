#include "input/main_script.h"

#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

void MainScript::awake() {
  instance = Ref<MainScript>(this);
  SpriteView* background = bgTransform->object().getComponent<SpriteView>();
  if (!background) throw SetupError("bgTransform has no SpriteView");
  maxHeightFromCenter = 0.5f * background->worldBounds().size().y;
}

void MainScript::start() { object().world().input().multiTouchEnabled = multiTouch; }

void MainScript::update() {
  Input& input = object().world().input();
  if (input.touchCount() == 0) return;
  const Touch& touch = input.touch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      if (input.isPointerOverUI() || input.isUiElementSelected()) return;
      OnMouseDown.raise(Vec3{touch.position.x, touch.position.y, 0});
      break;
    case TouchPhase::Moved: OnMouseMoved.raise(); break;
    case TouchPhase::Ended: OnMouseEnded.raise(); break;
    case TouchPhase::Stationary:
    case TouchPhase::Cancelled: break;
  }
}

void MainScript::resetStatics() {
  instance.reset();
  OnMouseDown.clear();
  OnMouseMoved.clear();
  OnMouseEnded.clear();
  maxHeightFromCenter = 0;
}

}  // namespace playrooms
