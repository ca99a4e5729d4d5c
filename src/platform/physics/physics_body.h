// Inside the physics module only: the Box2D side of a live collider and the system's state.
// Behaviours never include this (nothing outside src/platform/physics/ sees Box2D).
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <memory>
#include <vector>

#include "platform/physics/physics.h"

namespace playrooms {

// A live collider's shape in world space. The shape sits at the origin of `xf`.
struct PhysicsBody {
  Physics::Impl* owner = nullptr;
  Collider* collider = nullptr;
  uint64_t index = 0;  // the collider's creation index
  int proxy = b2_nullNode;
  b2Transform xf;
  b2PolygonShape box;
  b2CircleShape circle;
  b2AABB aabb;
  bool axisAligned = true;  // an unrotated box: its AABB is the shape
  // Pose the shape was built from; a re-sync that finds the same skips the tree.
  Vec2 center;
  Vec2 axis{1, 0};
  Vec2 scale{1, 1};
  bool shapeDirty = true;      // size, offset or trigger flag changed
  bool movedSinceStep = true;  // new, moved or reshaped since the last trigger step

  const b2Shape& shape() const {
    return collider->shape() == ColliderShape::Box ? static_cast<const b2Shape&>(box) : circle;
  }
  // Rebuilds from the node; true when anything changed.
  bool sync();
};

// A pair of colliders overlapping at the last step, older one first. Shared ownership keeps a
// destroyed collider and its object readable until the exit has been dispatched.
struct Contact {
  uint64_t first = 0, second = 0;
  std::shared_ptr<Collider> a, b;
  std::shared_ptr<SceneObject> objectA, objectB;
};

struct Physics::Impl {
  b2DynamicTree tree;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // by creation index
  uint64_t syncedEpoch = ~0ull;
  bool changed = true;       // bodies added, removed or reshaped since the last sync
  bool removedSinceStep = false;
  b2AABB extent{};           // union of every body's AABB, for unlimited rays
  std::vector<Contact> contacts;
  std::weak_ptr<SceneObject> pressed;

  void sync();
  // A collider a query may report: live, enabled, on an active object, on a layer in mask.
  static bool visible(const PhysicsBody& b, LayerMask mask);
  // Exact overlap of two live shapes.
  static bool overlap(const PhysicsBody& a, const PhysicsBody& b);
  // Bodies whose shapes overlap `shape` at `xf`, filtered by mask, in creation order.
  std::vector<Collider*> overlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                      const Collider* skip = nullptr);
};

}  // namespace playrooms
