/*
 * Keeps objects in a parent-child tree and derives their world position, rotation and scale from
 * local values. World values are computed on demand through the parent chain and kept with the
 * transformEpoch_ they were computed at; a different epoch makes the next read recompute them.
 * Roots have no parent, so their local values are their world values, and their order is held by
 * the world.
 */
#include "platform/core/node.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/world.h"

namespace playrooms {

Vec3 Node::position() const {
  if (!parent_) return localPosition_;
  if (positionEpoch_ != transformEpoch_) {
    worldPosition_ = parent_->transformPoint(localPosition_);
    positionEpoch_ = transformEpoch_;
  }
  return worldPosition_;
}

void Node::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

Quat Node::rotation() const {
  if (!parent_) return localRotation_;
  if (rotationEpoch_ != transformEpoch_) {
    worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    rotationEpoch_ = transformEpoch_;
  }
  return worldRotation_;
}

void Node::setRotation(Quat world) {
  Quat local = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
  // An identical rotation returns before touch(), so it does not count as a change.
  if (sameBits(local, localRotation_)) return;
  localRotation_ = local;
  touch();
}

Vec3 Node::lossyScale() const {
  if (!parent_) return localScale_;
  if (scaleEpoch_ != transformEpoch_) {
    // Multiplies per axis and ignores rotation, so (2,1,1) over (1,3,1) gives (2,3,1) even when
    // the child is turned.
    worldScale_ = Vec3::scale(parent_->lossyScale(), localScale_);
    scaleEpoch_ = transformEpoch_;
  }
  return worldScale_;
}

Vec3 Node::transformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_.rotate(Vec3::scale(localScale_, local));
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  // Undoes transformPoint in reverse: the ancestors first, then this node's offset, rotation and
  // scale.
  return divideSafe(localRotation_.inverse().rotate(p - localPosition_), localScale_);
}

void Node::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  touch();
}

void Node::setParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would keep the parent walks in depth() and root() from ever ending.
  if (newParent == this || (newParent && newParent->isChildOf(*this)))
    throw SetupError("cannot parent " + owner_->path() + " under itself or its own child");
  // Both counts include their own node, so the sum is the depth of the deepest node after the
  // move: a parent at depth 3 and a subtree of height 2 give 5.
  if (newParent && newParent->depth() + height() > kMaxDepth)
    throw SetupError("cannot parent " + owner_->path() + " under " + newParent->object().path() + ": objects nest at most " +
                     std::to_string(kMaxDepth) + " deep");
  // World values and active state must be read before the links change, since they depend on the
  // old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) parent_->addShapesBelow(-shapesBelow_);
  detachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    newParent->addShapesBelow(shapesBelow_);
  }
  touch();
  if (worldPositionStays) {
    // These convert through parent_, so they run after relinking. A world scale of 4 under a
    // parent of scale 2 becomes a local 2.
    setPosition(worldPos);
    setRotation(worldRot);
    setLocalScale(newParent ? divideSafe(worldScale, newParent->lossyScale()) : worldScale);
  }
  owner_->world().onReparented(*owner_, wasActive);
}

int Node::depth() const {
  int d = 0;
  for (const Node* n = this; n; n = n->parent_) ++d;
  return d;
}

int Node::height() const {
  int deepest = 0;
  std::vector<std::pair<const Node*, int>> open{{this, 1}};
  while (!open.empty()) {
    auto [n, level] = open.back();
    open.pop_back();
    deepest = std::max(deepest, level);
    for (const Node* c : n->children_) open.push_back({c, level + 1});
  }
  return deepest;
}

Node& Node::child(long long index) const { return *checkedAt(children_, index, "children"); }

int Node::siblingIndex() const {
  if (!parent_) return owner_->world().rootIndexOf(*owner_);
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return owner_->world().setRootIndex(*owner_, index);
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The range is that of the list without this node: moving A in A, B, C to 2 gives B, C, A, and 9
  // is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  touch();
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

bool Node::isChildOf(const Node& ancestor) const {
  for (Node* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

bool Node::isDestroyed() const { return owner_->isDestroyed(); }

// The delta also goes into the totals that setParent moves from the old ancestors to the new.
void Node::addShapes(int delta) {
  shapesHere_ += delta;
  addShapesBelow(delta);
}

void Node::logMove() {
  moveLogged_ = true;
  owner_->world().logMovedNode(*this);
}

}  // namespace playrooms
