// Pointer moments on colliders: the top-drawn object under a press hears down, drag and up.
#include <tuple>

#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/physics/physics_body.h"

namespace playrooms {

namespace {

// Higher draws on top. Objects with no SpriteView rank below every object with one.
// Ties go to the later-made sprite, then the later-made collider.
using DrawRank = std::tuple<bool, int, int, uint64_t, uint64_t>;

SceneObject* topDrawn(const std::vector<Collider*>& hits) {
  if (hits.empty()) return nullptr;
  SceneObject* best = nullptr;
  DrawRank bestRank{};
  for (Collider* c : hits) {
    SceneObject& o = c->object();
    DrawRank rank{false, 0, 0, 0, c->creationIndex()};
    for (SpriteView* v : o.getComponents<SpriteView>()) {
      if (!v->enabled()) continue;
      DrawRank r{true, v->sortingLayerIndex(), v->sortingOrder, v->creationOrder(), c->creationIndex()};
      if (r > rank) rank = r;
    }
    if (!best || rank > bestRank) {
      best = &o;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace

void Physics::pointerMoments() {
  Input& input = world_.input();
  Impl& m = *impl_;
  auto tell = [&](SceneObject& object, void (Component::*moment)(), const char* name) {
    auto components = object.components();
    for (auto& c : components)
      if (c->isActiveAndEnabled()) world_.guarded(c.get(), name, [&] { ((*c).*moment)(); });
  };

  if (input.pointerWentDown()) {
    m.pressed.reset();
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec2 p = camera->screenToWorldPoint(Vec3{input.pointerPosition().x, input.pointerPosition().y, 0}).xy();
    SceneObject* top = topDrawn(overlapPointAll(p));
    if (!top) return;
    m.pressed = top->sharedFromBase();
    tell(*top, &Component::onPointerDown, "onPointerDown");
  } else if (input.pointerHeld()) {
    auto pressed = m.pressed.lock();
    if (pressed && !pressed->isDestroyed()) tell(*pressed, &Component::onPointerDrag, "onPointerDrag");
  } else if (input.pointerWentUp()) {
    auto pressed = m.pressed.lock();
    m.pressed.reset();
    if (pressed && !pressed->isDestroyed()) tell(*pressed, &Component::onPointerUp, "onPointerUp");
  }
}

}  // namespace playrooms
