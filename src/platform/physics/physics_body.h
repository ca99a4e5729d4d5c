// Inside the physics module only: the Box2D side of a live collider and the system's state.
// Behaviours never include this (nothing outside src/platform/physics/ sees Box2D).
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/physics.h"

namespace playrooms {

struct Contact;

// A live collider's shape in world space. The shape sits at the origin of `xf`. The fields a
// trigger step reads for every neighbour come first.
struct PhysicsBody {
  b2AABB aabb;
  uint64_t index = 0;  // the collider's creation index
  bool axisAligned = true;  // an unrotated box: its AABB is the shape
  bool trigger = false;     // the collider's trigger flag as of the last sync
  bool moved = false;       // listed in Impl::moved: new, moved or reshaped since the last step
  bool removed = false;     // left physics; freed once no list points at it
  bool shapeDirty = true;   // size, offset or trigger flag changed
  bool queued = false;      // listed in Impl::dirty
  uint64_t settledStep = 0;  // the trigger step that last decided all its pairs
  std::vector<Contact*> contacts;  // the pairs it is part of now
  Physics::Impl* owner = nullptr;
  Collider* collider = nullptr;
  int proxy = b2_nullNode;
  b2Transform xf;
  b2PolygonShape box;
  b2CircleShape circle;
  // Pose the shape was built from; a re-sync that finds the same skips the tree.
  Vec2 center;
  Vec2 axis{1, 0};
  Vec2 scale{1, 1};
  size_t slot = 0;          // position in Impl::bodies
  // Bodies whose tree boxes overlapped this one's as of tree version `nearVersion`: while the
  // tree has not changed, every shape it can touch is among them.
  std::vector<PhysicsBody*> near;
  uint64_t nearVersion = 0;

  const b2Shape& shape() const {
    return collider->shape() == ColliderShape::Box ? static_cast<const b2Shape&>(box) : circle;
  }
  // Rebuilds from the node; true when anything changed (and then it is listed as moved).
  bool sync();
};

// (older collider's creation index, newer one's): the order contacts are reported in.
using ContactKey = std::pair<uint64_t, uint64_t>;

// A pair of colliders overlapping now, older one first. While the pair is live both colliders
// and objects are too; once it ends it holds them, so that its exit can still be told after the
// frame that destroyed them has freed everything else.
struct Contact {
  ContactKey key;
  Collider* a = nullptr;
  Collider* b = nullptr;
  SceneObject* objectA = nullptr;
  SceneObject* objectB = nullptr;
  PhysicsBody* bodyA = nullptr;  // while the pair is live
  PhysicsBody* bodyB = nullptr;
  std::shared_ptr<Component> keepA, keepB;  // from the end on
  std::shared_ptr<SceneObject> keepObjectA, keepObjectB;
  size_t slot = 0;  // position in Impl::live while the pair is live
  uint64_t enteredStep = 0;
  bool watched = false;  // some component on either side may hear "stay"
};

struct Physics::Impl {
  explicit Impl(World& w) : world(w), tree(std::make_unique<b2DynamicTree>()) {}
  World& world;
  std::unique_ptr<b2DynamicTree> tree;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // any order; a body knows its slot
  std::vector<std::unique_ptr<PhysicsBody>> graveyard;  // removed, still listed in `moved` or the tree
  std::vector<PhysicsBody*> dirty;  // new, reshaped or moved: re-synced by the next sync
  std::vector<PhysicsBody*> moved;  // pose changed since the last trigger step
  std::vector<int> leaving;         // tree proxies of removed bodies, taken out by the next sync
  std::unordered_map<const SceneObject*, std::vector<PhysicsBody*>> byObject;
  std::vector<Node*> movedNodes;  // scratch for World::takeMovedNodes
  std::vector<Node*> walk;        // scratch for walking moved subtrees
  std::vector<PhysicsBody*> scratch;  // candidates of the last collider overlap
  std::vector<std::pair<uint32_t, PhysicsBody*>> keyedScratch;
  uint64_t treeVersion = 1;  // bumped by every insertion, removal or reinsertion in the tree
  bool extentStale = false;  // a body left: `extent` may be larger than needed
  b2AABB extent{};           // covers every body's AABB, for unlimited rays
  bool hasExtent = false;

  // Live pairs (any order); those whose stay someone may hear, by key; pairs ended since the
  // last step.
  std::vector<std::unique_ptr<Contact>> live;
  std::map<ContactKey, Contact*> watched;
  std::vector<std::unique_ptr<Contact>> ended;
  uint64_t step = 0;
  TriggerCounts counts;

  std::weak_ptr<SceneObject> pressed;

  // Re-syncs what moved or changed since the last sync, and takes removed shapes out of the tree.
  void sync();
  void noteAabb(const b2AABB& box);
  void recomputeExtent();
  // Lists a body for the next sync (once).
  void queue(PhysicsBody& body);
  // Ends one live pair (a side left physics, or they no longer overlap); its exit goes out at
  // the next step.
  void endContact(Contact& contact);
  void watch(Contact& contact);
  void unwatch(Contact& contact);
  // Whether any component on the pair's objects may hear "stay".
  static bool mayHearStay(const Contact& contact);
  // A collider a query may report: live, enabled, on an active object, on a layer in mask.
  static bool visible(const PhysicsBody& b, LayerMask mask);
  // Exact overlap of two live shapes.
  static bool overlap(const PhysicsBody& a, const PhysicsBody& b);
  // Bodies whose shapes overlap `shape` at `xf`, filtered by mask, in creation order.
  std::vector<Collider*> overlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                      const Collider* skip = nullptr);

 private:
  void removeLeavingProxies();
};

}  // namespace playrooms
