#include "platform/physics/shape_overlap.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_body.h"

namespace playrooms {

namespace {

constexpr float kTouch = 10.0f * b2_epsilon;  // b2TestOverlap's own allowance

struct Box {
  b2Vec2 center, u, v;  // v is u turned a quarter
  float hx, hy;
};

Box boxOf(const PhysicsBody& b) {
  const b2Vec2 u{b.xf.q.c, b.xf.q.s};
  // SetAsBox puts the upper right corner third: its coordinates are the half extents.
  return {b.xf.p, u, {-u.y, u.x}, b.box.m_vertices[2].x, b.box.m_vertices[2].y};
}

// The box's reach along the unit axis n.
float reach(const Box& b, b2Vec2 n) { return b.hx * std::fabs(b2Dot(b.u, n)) + b.hy * std::fabs(b2Dot(b.v, n)); }

bool boxesOverlap(const Box& a, const Box& b) {
  const b2Vec2 d = b.center - a.center;
  for (b2Vec2 n : {a.u, a.v, b.u, b.v})
    if (std::fabs(b2Dot(d, n)) - reach(a, n) - reach(b, n) >= kTouch) return false;
  return true;
}

bool boxCircleOverlap(const Box& box, b2Vec2 center, float radius) {
  const b2Vec2 d = center - box.center;
  const float x = b2Dot(d, box.u), y = b2Dot(d, box.v);
  const float dx = x - std::clamp(x, -box.hx, box.hx), dy = y - std::clamp(y, -box.hy, box.hy);
  const float r = radius + kTouch;
  return dx * dx + dy * dy < r * r;
}

}  // namespace

bool shapesOverlap(const PhysicsBody& a, const PhysicsBody& b) {
  const bool aBox = a.collider->shape() == ColliderShape::Box, bBox = b.collider->shape() == ColliderShape::Box;
  if (aBox && bBox) return boxesOverlap(boxOf(a), boxOf(b));
  if (aBox) return boxCircleOverlap(boxOf(a), b.xf.p, b.circle.m_radius);
  if (bBox) return boxCircleOverlap(boxOf(b), a.xf.p, a.circle.m_radius);
  const float r = a.circle.m_radius + b.circle.m_radius + kTouch;
  return b2DistanceSquared(a.xf.p, b.xf.p) < r * r;
}

}  // namespace playrooms
