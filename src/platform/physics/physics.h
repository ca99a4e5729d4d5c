// Physics: the world's 2D collision system, built on Box2D's dynamic tree and shapes (no Box2D
// world or bodies: nothing here is simulated, and Box2D sensors would need a dynamic body).
//
// Facts this relies on:
// - World::frame runs fixed steps of 0.02 s of game time before the pointer phase; a time
//   scale of 0 runs none, so trigger contacts stop with the game.
// - The world lists every node whose transform or parent changed (World::takeMovedNodes), so
//   shapes are re-synced lazily, before a query or a step, and only those that moved (their
//   node or an ancestor) or whose collider changed: a step costs what moved, not the scene.
// - A collider's onEnable/onDisable follow "enabled and active in hierarchy" exactly,
//   destruction included; that is when it enters and leaves physics.
// - Box2D polygons carry a 0.01 skin; we set it to zero so queries match the drawn boxes.
//   b2TestOverlap counts touching shapes as overlapping. A ray that starts inside a shape is
//   not reported by Box2D's ray cast, so TestPoint catches it (distance 0).
// - SceneObject::layer picks the layer; a query sees a collider when its mask has that bit.
//
// Orders (all deterministic):
// - Overlap and point queries: by collider creation order (Collider::creationIndex).
// - Ray casts: by distance, ties by creation order.
// - Trigger contacts, per fixed step: one event per pair, pairs ordered by (older collider,
//   newer collider) creation index. The older collider's object hears it first, then the
//   newer one's. Enter comes on the first step a pair overlaps, Stay on each later step, Exit on
//   the first step it no longer does or one side left physics (disabled, deactivated,
//   destroyed). Events are gathered first and dispatched after, so handlers may add, remove
//   or move colliders freely; changes count from the next step.
// - Pointer: when the primary pointer goes down, among the colliders under it (default query
//   layers) the object drawn on top wins: its highest enabled SpriteView by sorting layer, then
//   sorting order, then later creation; objects with no SpriteView rank below every object
//   with one, and among themselves by later collider creation. That object hears
//   onPointerDown; each later frame the pointer is held it hears onPointerDrag; on release it
//   hears onPointerUp, wherever the pointer is then.
// Moments go to every enabled component of an active object, each guarded on its own.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms {

// Trigger work done so far, for benchmarks and diagnostics. Pair events count once per pair.
struct TriggerCounts {
  uint64_t steps = 0;
  uint64_t enters = 0, stays = 0, exits = 0;
  uint64_t calls = 0;  // trigger moments delivered to components
};

struct RayHit {
  Collider* collider = nullptr;
  Vec2 point;
  float distance = 0;
  float fraction = 0;  // distance / the ray's length; 0 for an unlimited ray
  Vec2 normal;         // zero for a ray that starts inside the shape
};

class Physics : public WorldSystem {
 public:
  explicit Physics(World& world);
  ~Physics() override;

  std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, LayerMask mask = Layers::kDefaultQuery);
  std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                       LayerMask mask = Layers::kDefaultQuery);
  // Colliders overlapping `collider`'s shape, itself excluded; empty when it is not live. The
  // second form fills `out` (cleared first), for callers that query in a loop.
  std::vector<Collider*> overlapCollider(const Collider& collider, LayerMask mask = Layers::kDefaultQuery);
  void overlapCollider(const Collider& collider, LayerMask mask, std::vector<Collider*>& out);
  std::vector<Collider*> overlapPointAll(Vec2 point, LayerMask mask = Layers::kDefaultQuery);
  // Every collider the ray meets within `distance` (a zero direction finds nothing).
  std::vector<RayHit> rayCastAll(Vec2 origin, Vec2 direction,
                                 float distance = std::numeric_limits<float>::infinity(),
                                 LayerMask mask = Layers::kDefaultQuery);

  // Colliders live in physics now.
  size_t colliderCount() const;
  // The last of the object's colliders live in physics with the given shape (nullptr when none).
  Collider* lastLiveCollider(const SceneObject& object, ColliderShape shape) const;
  // Pairs overlapping as of the last step.
  size_t contactCount() const;
  const TriggerCounts& triggerCounts() const;

  void fixedStep(World& world, float dt) override;
  void phase(World& world, FramePhase phase) override;
  void componentAdded(Component& component) override;
  void componentDestroyed(Component& component) override;

  // Called by Collider as it goes live and leaves.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);

  struct Impl;

 private:
  void stepTriggers();
  void pointerMoments();

  World& world_;
  std::unique_ptr<Impl> impl_;
};

// The current world's physics.
Physics& physics();

}  // namespace playrooms
