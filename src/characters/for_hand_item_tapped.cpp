#include "characters/for_hand_item_tapped.h"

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
  // The pulled item stays in the item mover's hold until its release, like any pick-up.
  if (input.pointerWentUp() && isTapped) isTapped = false;
}

void ForHandItemTapped::pullOut(Vec3 finger) {
  World& world = object().world();
  ItemMover::Shared& mover = ItemMover::shared(world);
  if (mover.selectedItem || ItemMover::stop(world)) return;
  // Everything the pull needs is found before anything is claimed, so a missing reference
  // leaves the touch as it was.
  Interactable& item = ObjectToSwitch.checked();
  ItemMover& carrier = mover.instance.checked();
  SceneObject& itemObject = item.object();
  Node& itemNode = item.node();

  carrier.hold(item, world.input().pointerFinger());
  for (SpriteView* view : itemObject.getComponentsInChildren<SpriteView>(false)) view->sortingLayerName = "Drag_Layer";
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
