// Node: the transform of a scene object. Full 3D transform (position, quaternion rotation,
// scale) under a parent; children are ordered and a new child is appended last.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace playrooms {

class SceneObject;

class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(SceneObject& owner) : owner_(&owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  SceneObject& object() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  // Setting what a node already holds changes nothing, so it is not listed as moved (animation
  // players write their poses every frame, most of them unchanged).
  void setLocalPosition(Vec3 p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    touch();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    Quat n = q.normalized();
    if (sameBits(n, localRotation_)) return;
    localRotation_ = n;
    touch();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    touch();
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  // World scale ignoring skew, as a parent chain of rotations and scales leaves it.
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  Node* parent() const { return parent_; }
  // Re-parents; by default the world transform stays as it was.
  void setParent(Node* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  // Throws SetupError when out of range.
  Node& child(long long index) const;
  const std::vector<Node*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  Node& root();
  bool isChildOf(const Node& ancestor) const;

  // The deepest a node may sit (a root is at depth 1). Scene loading and re-parenting refuse
  // to go deeper, so walks over the hierarchy may recurse.
  static constexpr int kMaxDepth = 100;
  // 1 for a root; counted without recursion.
  int depth() const;
  // Levels in this node's subtree: 1 for a node without children; counted without recursion.
  int height() const;

  std::shared_ptr<Node> sharedFromBase() { return shared_from_this(); }
  bool isDestroyed() const;

  // Live physics shapes on this node, and on it and every node below it. Physics keeps them
  // (addShapes) and re-parenting carries them along, so that a walk of a moved subtree can
  // pass over the branches that hold none.
  int shapesHere() const { return shapesHere_; }
  int shapesInSubtree() const { return shapesBelow_; }
  void addShapes(int delta);

 private:
  friend class World;
  void detachFromParent();
  // Every change of the node's transform or parent lands here: the world lists the node as
  // moved (World::takeMovedNodes), once until the list is taken.
  void touch() {
    ++transformEpoch_;
    if (!moveLogged_) logMove();
  }
  void logMove();
  // Bit for bit, so that even -0 over 0 counts as a change, as any write did before.
  template <class V>
  static bool sameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }
  bool moveLogged_ = false;
  bool flushing_ = false;  // its object is in the batch of destroyed objects being freed
  // The world position, rotation and scale as last worked out, each good while no node anywhere
  // has changed since (its epoch is the count of changes then): deep nodes are asked often in a
  // frame (shapes, drags, drawing) and the walk up, with a normalisation at every level, is not
  // cheap. The numbers are those the walk gives.
  static inline uint64_t transformEpoch_ = 1;
  mutable uint64_t positionEpoch_ = 0, rotationEpoch_ = 0, scaleEpoch_ = 0;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_;
  int shapesHere_ = 0;
  int shapesBelow_ = 0;  // this node's and its descendants'
  void addShapesBelow(int delta) {
    for (Node* n = this; n; n = n->parent_) n->shapesBelow_ += delta;
  }

  SceneObject* owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace playrooms
