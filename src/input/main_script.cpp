#include "input/main_script.h"

#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

MainScript::Shared& MainScript::shared(World& world) { return GameState::of<Shared>(world); }

void MainScript::awake() {
  Shared& s = shared(object().world());
  s.instance = Ref<MainScript>(this);
  SpriteView* background = bgTransform->object().getComponent<SpriteView>();
  if (!background) throw SetupError("bgTransform has no SpriteView");
  s.maxHeightFromCenter = 0.5f * background->worldBounds().size().y;
}

void MainScript::start() { object().world().input().multiTouchEnabled = multiTouch; }

void MainScript::update() {
  Input& input = object().world().input();
  if (input.touchCount() == 0) return;
  const Touch& touch = input.touch(0);
  Shared& s = shared(object().world());
  switch (touch.phase) {
    case TouchPhase::Began:
      if (input.isPointerOverUI() || input.isUiElementSelected()) return;
      s.OnMouseDown.raise(Vec3{touch.position.x, touch.position.y, 0});
      break;
    case TouchPhase::Moved: s.OnMouseMoved.raise(); break;
    // A touch the system took away ends as a release where the finger last was: what it
    // carried lands rather than hanging in the air until the next touch picks it up again.
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: s.OnMouseEnded.raise(); break;
    case TouchPhase::Stationary: break;
  }
}

}  // namespace playrooms
