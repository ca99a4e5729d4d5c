/*
 * Stores the settings of box and circle shapes and turns them, together with their node's
 * transform, into world-space poses. Setters leave the Box2D shape alone: they mark the live body
 * dirty and list it with its owner, and the next physics sync rebuilds it through poseOf. Enabling
 * gives a collider its body and disabling takes it away. Bounds are computed afresh from the node,
 * so they need no sync.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/collider_pose.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"

namespace playrooms {

namespace {
uint64_t g_nextColliderIndex = 1;
// Degenerate shapes confuse the distance solver; a box never gets thinner than this.
constexpr float kMinHalfExtent = 1e-5f;
}  // namespace

Collider::Collider() : creationIndex_(g_nextColliderIndex++) {}

Collider::~Collider() = default;

Box Collider::bounds() const { return boundsOf(poseOf(*this)); }

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // The body holds its own copy of the flag, refreshed only when it syncs.
  shapeChanged();
}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider::shapeChanged() {
  // Without a body the new values just wait in the fields; a body made later starts out dirty and
  // queued.
  if (!body_) return;
  body_->shapeDirty = true;
  // The flag keeps a body listed once, however many setters run between syncs.
  if (!body_->queued) {
    body_->queued = true;
    body_->owner->dirty.push_back(body_);
  }
}

void Collider::onEnable() { object().world().system<Physics>().addCollider(*this); }

void Collider::onDisable() {
  if (Physics* p = object().world().findSystem<Physics>()) p->removeCollider(*this);
}

void BoxCollider::setSize(Vec2 size) {
  size_ = size;
  sizeGiven_ = true;
  shapeChanged();
}

bool BoxCollider::fitToSprite() {
  const SpriteView* view = object().getComponent<SpriteView>();
  if (!view) return false;
  Vec2 s = view->localSize();
  if (s.x <= 0 && s.y <= 0) return false;
  Vec2 pivot = view->sprite ? view->sprite->pivot : Vec2{0.5f, 0.5f};
  size_ = s;
  // Moves the box centre from the pivot to the quad's middle: size (2, 1) with pivot (0, 0) gives
  // offset (1, 0.5).
  offset_ = {(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
  shapeChanged();
  return true;
}

void BoxCollider::awake() {
  if (autoFit || !sizeGiven_) fitToSprite();
}

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

ColliderPose poseOf(const Collider& c) {
  ColliderPose p;
  Vec2 off = c.offset();
  const Node& n = c.node();
  // Most shapes sit on their node, whose world position is kept between changes.
  p.center = off.x == 0 && off.y == 0 ? n.position() : n.transformPoint(Vec3{off.x, off.y, 0});
  Vec3 ax = n.rotation().rotate(Vec3{1, 0, 0});
  float len = std::sqrt(ax.x * ax.x + ax.y * ax.y);
  // A turn out of the plane can shrink the projected axis to nothing; the fallback avoids dividing
  // by zero.
  p.axis = len > 1e-6f ? Vec2{ax.x / len, ax.y / len} : Vec2{1, 0};
  Vec3 s = n.lossyScale();
  p.scale = {s.x, s.y};
  p.shape = c.shape();
  if (c.shape() == ColliderShape::Box) {
    Vec2 size = static_cast<const BoxCollider&>(c).size();
    p.halfExtents = {std::max(std::fabs(size.x * s.x) * 0.5f, kMinHalfExtent),
                     std::max(std::fabs(size.y * s.y) * 0.5f, kMinHalfExtent)};
  } else {
    float r = static_cast<const CircleCollider&>(c).radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    r = std::max(r, kMinHalfExtent);
    p.halfExtents = {r, r};
  }
  return p;
}

Box boundsOf(const ColliderPose& p) {
  // Rotation does not change a circle's box.
  float cx = std::fabs(p.axis.x), sy = std::fabs(p.axis.y);
  Vec2 h = p.halfExtents;
  bool circle = p.shape == ColliderShape::Circle;
  // With axis (0.6, 0.8) and half extents (2, 1), ex is 2 and ey is 2.2.
  float ex = circle ? h.x : cx * h.x + sy * h.y;
  float ey = circle ? h.y : sy * h.x + cx * h.y;
  return {p.center, {ex, ey, 0}};
}

}  // namespace playrooms
