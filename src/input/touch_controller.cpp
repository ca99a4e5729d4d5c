#include "input/touch_controller.h"

#include <algorithm>

#include "input/action_handler.h"
#include "platform/core/game_state.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kPressRadius = 0.1f;

// The handler of a live object, or nullptr: an object without one has no actions.
ActionHandler* handlerOf(const Ref<SceneObject>& o) {
  SceneObject* object = o.get();
  return object ? object->getComponent<ActionHandler>() : nullptr;
}

// The highest order among the object's own SpriteViews, not those of what it holds; -1 when
// it draws nothing itself.
int ownDrawingOrder(const SceneObject& o) {
  int highest = -1;
  for (SpriteView* view : o.getComponents<SpriteView>()) highest = std::max(highest, view->sortingOrder);
  return highest;
}

bool isDescendant(const SceneObject& o, const SceneObject& ancestor) {
  for (const Node* n = o.node().parent(); n; n = n->parent())
    if (n == &ancestor.node()) return true;
  return false;
}
}  // namespace

TouchController::Shared& TouchController::shared(World& world) { return GameState::of<Shared>(world); }

void TouchController::awake() { shared(object().world()).instance = Ref<TouchController>(this); }

void TouchController::start() {
  myCamera = Ref<Camera>(Camera::main(object().world()));
  SelectedItem.reset();
  shared(object().world()).IsStop = false;
}

void TouchController::update() {
  const Input& input = object().world().input();
  step({input.pointerWentDown(), input.pointerHeld(), input.pointerWentUp(), input.pointerPosition()});
}

void TouchController::step(const Pointer& pointer) {
  if (shared(object().world()).IsStop) return;
  if (pointer.wentDown) {
    press(pointer.position);
    // A tap short enough to begin and end in one frame is still released.
    if (pointer.wentUp) release();
    return;
  }
  if (pointer.held) {
    if (!SelectedItem) {
      SelectedItem.reset();  // destroyed while held: let go, there is nothing left to call
      press_.end();
      return;
    }
    ActionHandler* handler = handlerOf(SelectedItem);
    if (handler && handler->isDragable) handler->RunOnMouseDrag();
    return;
  }
  if (pointer.wentUp) release();
}

void TouchController::press(Vec2 screen) {
  const Input& input = object().world().input();
  if (input.isPointerOverUI() || input.isUiElementSelected()) return;
  Vec3 p = myCamera->screenToWorldPoint({screen.x, screen.y, 0});
  SceneObject* found = gettingtheSelectedObject({p.x, p.y, 0});
  SelectedItem = Ref<SceneObject>(found);
  if (found) press_.take(*this, input.pointerFinger(), ClaimHolds::nothing, "tap");
  // Most of a room is drawn without actions (props, furniture, the wall): a press there, or on
  // nothing at all, is play, not news, so it writes nothing.
  ActionHandler* handler = found ? found->getComponent<ActionHandler>() : nullptr;
  if (!handler) return;
  Log::debug("Tap: " + found->path() + " pressed");
  handler->RunOnMouseDown();
}

void TouchController::release() {
  Ref<SceneObject> released = SelectedItem;
  SelectedItem.reset();
  press_.end();
  if (ActionHandler* handler = handlerOf(released)) handler->RunOnMouseUp();
}

SceneObject* TouchController::gettingtheSelectedObject(Vec3 location) const {
  Physics& queries = object().world().system<Physics>();
  const std::vector<Collider*> hits = queries.overlapCircleAll({location.x, location.y}, kPressRadius);
  // The highest ranked hit (all hits when `root` is null), or, under `root`, the highest ranked
  // of the hits it holds that have actions of their own and are drawn above it; nullptr if none.
  auto bestUnder = [&](const SceneObject* root) -> SceneObject* {
    SceneObject* candidate = nullptr;
    int best = 0;  // an object drawn at order 0 or below is never found
    for (Collider* c : hits) {
      SceneObject& hit = c->object();
      int rank = GetHighestSortingOrder(hit);
      if (root && (&hit == root || !isDescendant(hit, *root) || !hit.getComponent<ActionHandler>() ||
                   rank <= ownDrawingOrder(*root)))
        continue;
      if (rank > best) {
        best = rank;
        candidate = &hit;
      }
    }
    return candidate;
  };
  // An object's rank counts the drawings of everything it holds, so a rug outranks the toy on
  // it. A press that also hits something the winner holds, drawn above it and with actions of
  // its own, goes down to that thing: a shaker lying in a box on the rug is pressed, not the
  // rug; but a drum is pressed when the press falls on its stick, which only has a collider.
  SceneObject* candidate = bestUnder(nullptr);
  while (candidate) {
    SceneObject* inner = bestUnder(candidate);
    if (!inner) break;
    candidate = inner;
  }
  return candidate;
}

int TouchController::GetHighestSortingOrder(const SceneObject& ObjectToCheck) {
  int highest = -1;
  bool any = false;
  for (SpriteView* view : ObjectToCheck.getComponentsInChildren<SpriteView>(true)) {
    highest = any ? std::max(highest, view->sortingOrder) : view->sortingOrder;
    any = true;
  }
  return any ? highest : -1;
}

}  // namespace playrooms
