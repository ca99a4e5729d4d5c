/*
 * Runs a gate that taps open and shut, along with the items and lamps that depend on it. A tap is
 * tested against the collider of the current state and leads to `LockCell` or, through `OpenGate`,
 * to `UnlockCell`. Both raise `working`, swap the two state objects and hand over to `slideGate`,
 * whose completion lowers the flag again.
 */
#include "furniture/cell_door_handler.h"

#include "furniture/furniture_input.h"
#include "furniture/lock_walk.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void CellDoorHandler::start() {
  myCamera = Ref<Camera>(Camera::main(object().world()));
  isFirst = false;
  working = false;
  // The starting state goes through the same slide as a tap, so touches are ignored until that
  // first slide completes.
  if (isOpen) UnlockCell();
  else LockCell();
}

void CellDoorHandler::onEnable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.add(this, &CellDoorHandler::OnTouchBegin);
  touches.OnMouseEnded.add(this, &CellDoorHandler::OnTouchEnded);
}

void CellDoorHandler::onDisable() {
  World& world = object().world();
  MainScript::Shared& touches = MainScript::shared(world);
  touches.OnMouseDown.remove(this, &CellDoorHandler::OnTouchBegin);
  touches.OnMouseEnded.remove(this, &CellDoorHandler::OnTouchEnded);
  // With the touch-ended handler removed above, the claim must end here, or a press under way
  // would keep it.
  claim_.end();
}

void CellDoorHandler::OnTouchBegin(Vec3 mousePosition) {
  World& world = object().world();
  if (!furnitureMayTakeTouch(world)) return;
  Vec3 p = myCamera->screenToWorldPoint(mousePosition);
  Vec2 point{p.x, p.y};
  if (working) return;
  if (isOpen) {
    if (!OpenState->bounds().contains2D(point)) return;
    // Claimed only once the box is hit, so a touch elsewhere leaves no claim behind.
    claimPress(claim_, *this, true);
    LockCell();
    isOpen = false;
  } else {
    if (!CloseState->bounds().contains2D(point)) return;
    claimPress(claim_, *this, true);
    OpenGate();
  }
}

bool CellDoorHandler::OpenGate() {
  if (working || isOpen) return false;
  UnlockCell();
  // Set as the slide begins, not when it ends; until then `working` keeps a second call or tap
  // out.
  isOpen = true;
  return true;
}

void CellDoorHandler::OnTouchEnded() {
  // Only this touch of ours ends: a held item or a drop still coming to rest keeps its own hold.
  claim_.end();
}

// Items and areas are shut off before the gate moves, so nothing can be taken or placed while it
// closes.
void CellDoorHandler::LockCell() {
  working = true;
  CloseState->object().setActive(true);
  OpenState->object().setActive(false);
  for (const Ref<Collider>& a : AreaToEffect) {
    if (PlacingObjectData* area = a->object().getComponent<PlacingObjectData>()) LockWalk::pointItems(*area, false);
    a->setEnabled(false);
  }
  // Green goes out now and red lights on arrival, so neither lamp is lit during the slide.
  GreenLight->setActive(false);
  if (isFirst) playFurnitureEffect(object().world(), CloseSound);
  else isFirst = true;
  slideGate(kShutX, false);
}

void CellDoorHandler::UnlockCell() {
  working = true;
  OpenState->object().setActive(true);
  CloseState->object().setActive(false);
  Redight->setActive(false);
  playFurnitureEffect(object().world(), OpenSound);
  slideGate(kOpenX, true);
}

void CellDoorHandler::slideGate(float localX, bool opening) {
  TweenRunner& tweens = object().world().system<TweenRunner>();
  tweens.moveLocalX(Gate->node(), localX, kSlideSeconds).owner(this).onComplete([this, opening] {
    if (opening) {
      for (const Ref<Collider>& a : AreaToEffect) {
        if (PlacingObjectData* area = a->object().getComponent<PlacingObjectData>()) LockWalk::pointItems(*area, true);
        a->setEnabled(true);
      }
      GreenLight->setActive(true);
      working = false;
    } else {
      working = false;
      Redight->setActive(true);
    }
  });
}

}  // namespace playrooms
