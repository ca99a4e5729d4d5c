// Colliders: 2D collision shapes on a scene object, kept by the world's Physics system.
// A collider takes part in queries and trigger contacts while it is enabled and its object is
// active in the hierarchy. Shapes follow the node: world position, rotation about z and the
// node's lossy scale apply. Shapes are exact (no collision skin).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace playrooms {

struct PhysicsBody;
class SceneObject;

enum class ColliderShape { Box, Circle };

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  virtual ColliderShape shape() const = 0;
  // Axis-aligned world box of the shape as it stands now.
  Box bounds() const;
  SceneObject& attachedObject() const { return object(); }

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // Increases with every collider made: the order queries and contacts report in.
  uint64_t creationIndex() const { return creationIndex_; }

  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

  // The physics module's own state for this collider; null while it is not live.
  PhysicsBody* physicsBody() const { return body_; }

 protected:
  // The shape's size or offset changed: physics rebuilds it before the next query or step.
  void shapeChanged();
  Vec2 offset_;

 private:
  friend class Physics;
  PhysicsBody* body_ = nullptr;  // set while the collider is live in physics
  uint64_t creationIndex_;
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Box; }

  // Local size before the node's scale.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  // Fit size and offset to the drawn quad of this object's SpriteView (before the node's
  // scale). Returns false, changing nothing, when there is no SpriteView or it has no size.
  bool fitToSprite();

  // Fit to the sprite at awake even when a size was given (a scene file's choice).
  bool autoFit = false;
  // Whether awake will fit the box to the sprite: a set-up check of a scene that has not run
  // yet measures the sprite instead of the box.
  bool fitsSpriteAtAwake() const { return autoFit || !sizeGiven_; }
  // A box added with no size given fits itself to the object's sprite at awake.
  void awake() override;

 private:
  Vec2 size_{1, 1};
  bool sizeGiven_ = false;
};

class CircleCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Circle; }
  // Local radius; the world radius is scaled by the larger of the node's |scale x|, |scale y|.
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  float radius_ = 0.5f;
};

}  // namespace playrooms
