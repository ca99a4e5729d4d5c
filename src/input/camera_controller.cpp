#include "input/camera_controller.h"

#include "input/game_manager.h"
#include "input/main_script.h"
#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

CameraController::Shared& CameraController::shared(World& world) { return GameState::of<Shared>(world); }

bool CameraController::stop(World& world) { return TouchClaims::of(world).panningHeld(); }

void CameraController::awake() { shared(object().world()).instance = Ref<CameraController>(this); }

void CameraController::start() {
  myCamera = Ref<Camera>(object().getComponent<Camera>());
  // MainScript publishes its instance in awake, so it must have awoken before this runs.
  bgTransform = MainScript::shared(object().world()).instance->bgTransform;
  SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
  // The view's half width in its viewport (the screen below a banner strip, when one shows).
  float halfView = myCamera->halfWidth();
  fittedAspect_ = myCamera->aspect();
  SpriteView* background = bgTransform->object().getComponent<SpriteView>();
  if (!background) throw SetupError("bgTransform has no SpriteView");
  float width = background->worldBounds().size().x;
  float x = bgTransform->position().x;
  minimum_CameraX = x - 0.5f * width + halfView;
  maximum_CameraX = x + 0.5f * width - halfView;
}

void CameraController::OnSceneChange() {
  bgTransform = MainScript::shared(object().world()).instance->bgTransform;
  SetCameraRelatedSettings();
}

void CameraController::update() {
  if (myCamera->aspect() != fittedAspect_) {
    // The viewport changed shape (a banner came or went): new limits, and the view kept in them.
    SetCameraRelatedSettings();
    Node& cameraNode = myCamera->node();
    Vec3 c = cameraNode.position();
    float x = c.x < minimum_CameraX ? minimum_CameraX : (c.x > maximum_CameraX ? maximum_CameraX : c.x);
    if (x != c.x) cameraNode.setPosition({x, c.y, c.z});
  }
  if (GameManager::sceneCovered(object().world())) return;
  const Input& input = object().world().input();
  if (input.pointerWentDown()) {
    Vec2 p = input.pointerPosition();
    OnTouchBegin({p.x, p.y, 0});
  } else if (input.pointerWentUp()) {
    OnTouchEnded();
  } else if (onTouchMove) {
    OnTouchMoved();
  }
}

void CameraController::OnTouchBegin(Vec3 /*mousePosition*/) {
  const Input& input = object().world().input();
  if (input.isPointerOverUI() || input.isUiElementSelected() || stop(object().world())) return;
  Vec2 p = input.pointerPosition();
  TouchStartingPosition = {p.x, p.y, 0};
  CameraStartingPostion = myCamera->node().position();
  onTouchMove = true;
  // The pan holds nothing off: an item picked by the same touch stops it through its own claim.
  pan_.take(*this, input.pointerFinger(), ClaimHolds::nothing, "pan");
}

void CameraController::OnTouchMoved() {
  if (stop(object().world())) return;  // paused; resumes from the same start when stop clears
  Vec2 p = object().world().input().pointerPosition();
  currentTouchPosition = {p.x, p.y, 0};
  Vec3 d = myCamera->screenToWorldPoint(currentTouchPosition) - myCamera->screenToWorldPoint(TouchStartingPosition);
  float x = (CameraStartingPostion - d).x;
  // Clamped low end first: with a background narrower than the view the limits cross, and
  // the camera then sits on one of them.
  if (x < minimum_CameraX) x = minimum_CameraX;
  else if (x > maximum_CameraX) x = maximum_CameraX;
  Node& cameraNode = myCamera->node();
  cameraNode.setPosition({x, cameraNode.position().y, -10});
}

void CameraController::OnTouchEnded() {
  onTouchMove = false;
  pan_.end();
}

}  // namespace playrooms
