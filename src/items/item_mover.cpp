#include "items/item_mover.h"

#include "input/game_manager.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "items/drop_timings.h"
#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kPickRadius = 0.1f;
}  // namespace

ItemMover::Shared& ItemMover::shared(World& world) { return GameState::of<Shared>(world); }

bool ItemMover::stop(World& world) { return TouchClaims::of(world).pickUpsHeld(); }

ItemMover::Shared& ItemMover::shared() const { return shared(object().world()); }

void ItemMover::awake() { shared().instance = Ref<ItemMover>(this); }

void ItemMover::start() {
  myCamera = Ref<Camera>(Camera::main(object().world()));
  screenMaxHeight = MainScript::shared(object().world()).maxHeightFromCenter;
}

void ItemMover::onEnable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.add(this, &ItemMover::OnTouchBegin);
  touches.OnMouseMoved.add(this, &ItemMover::OnTouchMoved);
  touches.OnMouseEnded.add(this, &ItemMover::OnTouchEnded);
}

void ItemMover::onDisable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.remove(this, &ItemMover::OnTouchBegin);
  touches.OnMouseMoved.remove(this, &ItemMover::OnTouchMoved);
  touches.OnMouseEnded.remove(this, &ItemMover::OnTouchEnded);
}

void ItemMover::OnTouchBegin(Vec3 mosPos) {
  Shared& s = shared();
  World& world = object().world();
  if (GameManager::sceneCovered(world) || s.selectedItem) return;
  Vec3 finger = myCamera->screenToWorldPoint(mosPos);
  finger.z = 0;
  if (stop(world)) return;

  Interactable* candidate = nullptr;
  int best = -100;
  Physics& queries = world.system<Physics>();
  for (Collider* c : queries.overlapCircleAll({finger.x, finger.y}, kPickRadius, interactableLayer)) {
    Interactable* item = c->object().getComponent<Interactable>();
    if (!item || !item->isAllowToDrag) continue;
    int order = item->GetHighestSortingOrderTapping();
    if (order > best) {
      best = order;
      candidate = item;
    }
  }
  if (!candidate) return;
  Interactable& item = *candidate;
  SceneObject& itemObject = item.object();
  Node& itemNode = item.node();

  // Chosen before anything changes, so a set-up fault in the sound leaves the item where it is.
  if (AudioClipRef sound = item.pickUpSound()) SoundManager::in(world).PlayEffect(sound);

  hold(item, world.input().pointerFinger());
  itemNode.setLocalRotation(item.originalRotation);
  if (item.ObjectToTurnOnTap) item.ObjectToTurnOnTap->setActive(true);
  s.previousPosition = itemNode.position();
  item.StartAction();
  item.ChildOfPAO = false;
  item.onPickedUp();

  for (SpriteView* view : itemObject.getComponentsInChildren<SpriteView>(false)) view->sortingLayerName = "Drag_Layer";

  Vec2 pointer = world.input().pointerPosition();
  offset = itemNode.position() - myCamera->screenToWorldPoint({pointer.x, pointer.y, 0});

  // Areas the item carries (a tray, a character's hands) take nothing while it is held.
  for (PlacingObjectData* area : itemObject.getComponentsInChildren<PlacingObjectData>(true))
    if (area->myCollider2D) area->myCollider2D->setEnabled(false);

  if (item.isAllowToChangeAnimation) {
    if (AnimPlayer* player = itemObject.getComponent<AnimPlayer>()) {
      const Clip& idle = checkedAt(player->clips(), 0, "clips");
      if (!idle) throw SetupError("the item's first clip is empty");
      player->play(idle->name);
    }
  }
  item.StopLoopSound();
}

void ItemMover::hold(Interactable& item, int finger) {
  // Held from the finger's first frame: if the room is left before the finger lifts, the item
  // is let go there and then and lands where it would have landed.
  hold_.take(*this, finger, ClaimHolds::both, "hold", [this] { letGo(); });
  shared().selectedItem = Ref<SceneObject>(&item.object());
  item.node().setParent(nullptr);
  item.node().setLocalScale(item.originalScale);
}

void ItemMover::handOver() {
  shared().selectedItem.reset();
  hold_.end();
}

void ItemMover::OnTouchMoved() {
  SceneObject* held = shared().selectedItem.get();
  if (!held) return;
  Node& itemNode = held->node();
  Vec2 pointer = object().world().input().pointerPosition();
  curScreenPoint = {pointer.x, pointer.y, 0};
  curPosition = myCamera->screenToWorldPoint(curScreenPoint) + offset;
  float cameraY = myCamera->node().position().y;
  // With the camera at y 1 and a limit of 5, the item stays between y -4 and y 6.
  curPosition.y = clampf(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
  itemNode.setPosition(curPosition);
  const Interactable* item = held->getComponent<Interactable>();
  if (isScalingEffectUse && (!item || item->scalesWithHeight())) {
    float s = heightScale(itemNode.position().y);
    itemNode.setLocalScale({s, s, s});
  }
}

// With the default limits, y -1 gives t = -1 / -2 = 0.5 and a scale of 0.4 + 0.6 * 0.5 = 0.7.
// Heights of 0 and above give 0.4, and -2 and below give 1. BottomYLimit is the divisor, so it
// must not be zero.
float ItemMover::heightScale(float worldY) const {
  // ((top + y) - top) / bottom: the top limit cancels out.
  float t = clampf(((TopYLimit + worldY) - TopYLimit) / BottomYLimit, 0, 1);
  return minScaling + (maxScaling - minScaling) * t;
}

void ItemMover::ChangeMyScaleAccordingToWorld(Node& objectToScale) {
  if (!isScalingEffectUse) return;
  float s = heightScale(objectToScale.position().y);
  objectToScale.setLocalScale({s, s, s});
}

void ItemMover::OnTouchEnded() {
  // Only a touch that holds something has anything to let go: a tap elsewhere (on a button)
  // must not drop an item that a quick next touch picks up within the wait.
  if (shared().selectedItem) startSequence(*this, x());
}

Sequence ItemMover::x() {
  Ref<SceneObject> releasing = shared().selectedItem;
  co_await wait(DropTimes::kReleaseWait);
  if (shared().selectedItem == releasing) letGo();
}

void ItemMover::letGo() {
  if (SceneObject* held = shared().selectedItem.get()) {
    Interactable* item = held->getComponent<Interactable>();
    shared().selectedItem.reset();
    if (item) {
      // From here the item's drop holds pick-ups off until it is at rest; a drop that stops on
      // a set-up fault gives that up again, and the hold ends all the same.
      item->beginSettling();
      bool dropped = false;
      object().world().guarded(item, "InteractedWith", [&] {
        item->EndAction();
        item->InteractedWith();
        dropped = true;
        if (item->ObjectToTurnOnTap) item->ObjectToTurnOnTap->setActive(false);
      });
      if (!dropped) item->settled();
    }
  }
  hold_.end();
}

}  // namespace playrooms
