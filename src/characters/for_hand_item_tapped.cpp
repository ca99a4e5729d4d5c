/*
 * Turns a press on this object's box into a pick-up of another item. update() tests the pointer
 * and calls pullOut(), which makes the item the shared ItemMover selection and places it at the
 * finger. While the press lasts, the shared stop switches of the camera and the mover are set; the
 * release clears them, but only when this object made the pull.
 */
#include "characters/for_hand_item_tapped.h"

#include "input/camera_controller.h"
#include "input/game_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

void ForHandItemTapped::start() {
  myCollider = Ref<BoxCollider>(object().getComponent<BoxCollider>());
  isTapped = false;
}

void ForHandItemTapped::update() {
  World& world = object().world();
  const Input& input = world.input();
  // The press is handled before the release, so a tap that begins and ends within one frame still
  // clears its switches.
  if (input.pointerWentDown()) {
    Camera* camera = Camera::main(world);
    if (!camera) throw SetupError("the scene has no main camera");
    Vec2 screen = input.pointerPosition();
    Vec3 p = camera->screenToWorldPoint({screen.x, screen.y, 0});
    if (myCollider->bounds().contains2D({p.x, p.y})) {
      if (GameManager::sceneCovered(world)) return;
      pullOut(p);
    }
  }
  if (input.pointerWentUp() && isTapped) {
    CameraController::shared(world).stop = false;
    ItemMover::shared(world).stop = false;
    isTapped = false;
  }
}

void ForHandItemTapped::pullOut(Vec3 finger) {
  World& world = object().world();
  ItemMover::Shared& mover = ItemMover::shared(world);
  // Has to come before any change: with isTapped still false, a refused press cannot clear a stop
  // that someone else set.
  if (mover.selectedItem || mover.stop) return;
  // Everything the pull needs is found before any switch is set, so a missing reference leaves
  // the touch switches as they were.
  Interactable& item = ObjectToSwitch.checked();
  ItemMover& carrier = mover.instance.checked();
  SceneObject& itemObject = item.object();
  Node& itemNode = item.node();

  CameraController::shared(world).stop = true;
  mover.stop = true;
  mover.selectedItem = Ref<SceneObject>(&itemObject);
  for (SpriteView* view : itemObject.getComponentsInChildren<SpriteView>(false)) view->sortingLayerName = "Drag_Layer";
  // Detached first, so the scale, rotation and position that follow are not affected by the
  // holder.
  itemNode.setParent(nullptr);
  itemNode.setLocalScale(item.originalScale);
  itemNode.setRotation(item.originalRotation);
  itemNode.setPosition({finger.x, finger.y, 0});
  // As a pick-up would: held at the finger, off its place, and what it carries takes nothing.
  carrier.offset = {0, 0, 0};
  item.ChildOfPAO = false;
  for (PlacingObjectData* area : itemObject.getComponentsInChildren<PlacingObjectData>(true))
    if (area->myCollider2D) area->myCollider2D->setEnabled(false);
  isTapped = true;
}

}  // namespace playrooms
