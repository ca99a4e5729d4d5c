/*
 * Lets a finger drag the target of a hinge chain and can turn the node toward a focus point on the
 * way. The press stores an offset, each drag step uses it to place the target, and the release
 * ends the claim on the finger.
 */
#include "furniture/hinge_machines_objects.h"

#include <algorithm>
#include <cmath>

#include "furniture/furniture_input.h"
#include "input/game_manager.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTurnRate = 10;  // fraction of the way to the focus per second
}  // namespace

void HingeMachinesObjects::onPointerDown() {
  World& world = object().world();
  if (GameManager::Instance(world).ForUI) return;
  claimPress(press_, *this, false);
  offset = node().position() - IK_CCD->position();
}

void HingeMachinesObjects::onPointerDrag() {
  World& world = object().world();
  Camera* camera = Camera::main(world);
  if (!camera) throw SetupError("the scene has no main camera to follow the finger with");
  Vec2 pointer = world.input().pointerPosition();
  curScreenPoint = {pointer.x, pointer.y, 0};
  // The offset keeps the target's lead over the node: node at x 2 and target at 5 give -3, so a
  // pointer at 2 puts the target at 5.
  curPosition = camera->screenToWorldPoint(curScreenPoint) - offset;
  IK_CCD->setPosition(curPosition);

  if (focusPoint) {
    Vec3 d = focusPoint->position() - node().position();
    float angle = std::atan2(d.y, d.x) * kDegreesPerRadian;
    // The node's x axis ends up pointing at the focus: one straight above gives 90 degrees.
    Quat target = Quat::euler(0, 0, angle);
    // Clamped: a long frame reaches the focus, never turns past it.
    float t = std::min(1.0f, world.time().deltaTime * kTurnRate);
    node().setRotation(Quat::slerp(node().rotation(), target, t));
  }
}

void HingeMachinesObjects::onPointerUp() { press_.end(); }

}  // namespace playrooms
