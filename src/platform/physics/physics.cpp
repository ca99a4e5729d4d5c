#include "platform/physics/physics.h"

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/scene_object.h"
#include "platform/physics/collider_pose.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/shape_overlap.h"

namespace playrooms {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void sortByCreation(std::vector<PhysicsBody*>& bodies) {
  // Tree queries return bodies in an order that depends on the tree's layout, so results are
  // sorted before they are handed out.
  std::sort(bodies.begin(), bodies.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->index < b->index; });
}

std::vector<Collider*> collidersOf(std::vector<PhysicsBody*>& bodies) {
  sortByCreation(bodies);
  std::vector<Collider*> out;
  out.reserve(bodies.size());
  for (PhysicsBody* b : bodies) out.push_back(b->collider);
  return out;
}

// Collects the tree's candidates for an AABB.
struct Candidates {
  const b2DynamicTree* tree;
  std::vector<PhysicsBody*> found;
  bool QueryCallback(int32 proxy) {
    found.push_back(static_cast<PhysicsBody*>(tree->GetUserData(proxy)));
    // True keeps the query going; false would stop it at the first candidate.
    return true;
  }
};

}  // namespace

// ---- bodies ------------------------------------------------------------------------------------

bool PhysicsBody::sync() {
  ColliderPose pose = poseOf(*collider);
  Vec2 c = pose.center.xy();
  if (!shapeDirty && proxy != b2_nullNode && c == center && pose.axis == axis && pose.scale == scale) return false;
  center = c;
  axis = pose.axis;
  scale = pose.scale;
  xf.p = toB2(c);
  xf.q.c = axis.x;
  xf.q.s = axis.y;
  if (collider->shape() == ColliderShape::Box) {
    box.SetAsBox(pose.halfExtents.x, pose.halfExtents.y);
    box.m_radius = 0;  // exact boxes: no skin
    axisAligned = std::fabs(axis.x) < 1e-6f || std::fabs(axis.y) < 1e-6f;
  } else {
    circle.m_p.SetZero();
    circle.m_radius = pose.halfExtents.x;
    axisAligned = false;
  }
  trigger = collider->isTrigger();
  shape().ComputeAABB(&aabb, xf, 0);
  b2DynamicTree& tree = *owner->tree;
  if (proxy == b2_nullNode) {
    proxy = tree.CreateProxy(aabb, this);
    ++owner->treeVersion;
  } else if (tree.MoveProxy(proxy, aabb, b2Vec2_zero)) {
    ++owner->treeVersion;  // it left its margin and was put back elsewhere
  }
  owner->noteAabb(aabb);
  shapeDirty = false;
  if (!moved) {
    moved = true;
    owner->moved.push_back(this);
  }
  return true;
}

void Physics::Impl::noteAabb(const b2AABB& box) {
  // The first box has to replace extent; combining would merge in a box that belongs to no body.
  if (!hasExtent) extent = box;
  else extent.Combine(box);
  hasExtent = true;
}

// Removal is what marks the extent stale. A body that merely moves leaves its old area covered,
// which is harmless because rays only need the extent to be large enough.
void Physics::Impl::recomputeExtent() {
  hasExtent = false;
  for (auto& body : bodies)
    if (body->proxy != b2_nullNode) noteAabb(body->aabb);
  extentStale = false;
}

namespace {

// Spreads the low 16 bits of v over the even bits of the result.
uint32_t spreadBits(uint32_t v) {
  v &= 0xFFFF;
  v = (v | (v << 8)) & 0x00FF00FF;
  v = (v | (v << 4)) & 0x0F0F0F0F;
  v = (v | (v << 2)) & 0x33333333;
  v = (v | (v << 1)) & 0x55555555;
  return v;
}

// Orders bodies along a Z-curve over their nodes' positions, so that neighbours in space are
// neighbours in the list: bodies inserted and then queried in this order touch the same tree
// nodes one after another instead of jumping across memory.
void sortAlongZCurve(std::vector<PhysicsBody*>& bodies, std::vector<std::pair<uint32_t, PhysicsBody*>>& keyed) {
  keyed.clear();
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  std::vector<Vec2> at(bodies.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    Vec3 p = bodies[i]->collider->node().position();
    at[i] = std::isfinite(p.x) && std::isfinite(p.y) ? Vec2{p.x, p.y} : Vec2{0, 0};
    lo = {std::min(lo.x, at[i].x), std::min(lo.y, at[i].y)};
    hi = {std::max(hi.x, at[i].x), std::max(hi.y, at[i].y)};
  }
  const float sx = hi.x > lo.x ? 65535 / (hi.x - lo.x) : 0, sy = hi.y > lo.y ? 65535 / (hi.y - lo.y) : 0;
  for (size_t i = 0; i < bodies.size(); ++i) {
    auto qx = static_cast<uint32_t>((at[i].x - lo.x) * sx), qy = static_cast<uint32_t>((at[i].y - lo.y) * sy);
    keyed.emplace_back(spreadBits(qx) | (spreadBits(qy) << 1), bodies[i]);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->index < b.second->index;
  });
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i] = keyed[i].second;
}

}  // namespace

void Physics::Impl::queue(PhysicsBody& body) {
  if (body.queued) return;
  body.queued = true;
  dirty.push_back(&body);
}

void Physics::Impl::sync() {
  removeLeavingProxies();
  world.takeMovedNodes(movedNodes);
  // A moved node moves every shape at or below it; branches without shapes are passed over.
  for (Node* top : movedNodes) {
    if (top->shapesInSubtree() == 0) continue;
    walk.clear();
    walk.push_back(top);
    while (!walk.empty()) {
      Node* n = walk.back();
      walk.pop_back();
      if (n->shapesHere() > 0)
        if (auto it = byObject.find(&n->object()); it != byObject.end())
          for (PhysicsBody* body : it->second) queue(*body);
      for (Node* child : n->children())
        if (child->shapesInSubtree() > 0) walk.push_back(child);
    }
  }
  // A removed body's collider may be freed by now: nothing of it is read.
  std::erase_if(dirty, [](PhysicsBody* b) { return b->removed; });
  // Many shapes at once (a scene arriving): in space order. A few keep their order; any order
  // gives the same answers.
  constexpr size_t kSpatialBatch = 256;
  if (dirty.size() >= kSpatialBatch) sortAlongZCurve(dirty, keyedScratch);
  for (PhysicsBody* body : dirty) {
    body->queued = false;
    body->sync();
  }
  dirty.clear();
  // Removed bodies wait only for the moved list to let go of them.
  if (!graveyard.empty()) {
    std::erase_if(moved, [](const PhysicsBody* b) { return b->removed; });
    graveyard.clear();
  }
}

void Physics::Impl::removeLeavingProxies() {
  if (leaving.empty()) return;
  // Most of the tree leaving (a scene unloading): a new tree of the shapes that stay costs what
  // stays, where taking each leaver out would cost what leaves.
  if (leaving.size() > bodies.size()) {
    tree = std::make_unique<b2DynamicTree>();
    for (auto& body : bodies) {
      if (body->proxy == b2_nullNode) continue;
      body->proxy = b2_nullNode;
      body->shapeDirty = true;  // back into the new tree at this sync
      queue(*body);
    }
  } else {
    for (int proxy : leaving) tree->DestroyProxy(proxy);
  }
  leaving.clear();
}

bool Physics::Impl::visible(const PhysicsBody& b, LayerMask mask) {
  const Collider& c = *b.collider;
  if (!c.isActiveAndEnabled()) return false;
  int layer = c.object().layer;
  // The range check comes before the shift, which is undefined for a negative layer or one of 32
  // and up. Layer 3 needs bit value 8 in the mask.
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

bool Physics::Impl::overlap(const PhysicsBody& a, const PhysicsBody& b) {
  // Unrotated boxes are their AABBs; shapes whose AABBs miss cannot meet.
  if (!b2TestOverlap(a.aabb, b.aabb)) return false;
  if (a.axisAligned && b.axisAligned) return true;
  return shapesOverlap(a, b);
}

std::vector<Collider*> Physics::Impl::overlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                                   const Collider* skip) {
  sync();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  Candidates q{tree.get(), {}};
  tree->Query(&q, box);
  std::vector<PhysicsBody*> hits;
  for (PhysicsBody* b : q.found) {
    if (b->collider == skip || !visible(*b, mask)) continue;
    if (b2TestOverlap(&shape, 0, &b->shape(), 0, xf, b->xf)) hits.push_back(b);
  }
  return collidersOf(hits);
}

// ---- the system --------------------------------------------------------------------------------

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {}

Physics::~Physics() {
  // A collider can outlive the system, so its pointer to the body is cleared before the body is
  // freed. Bodies in the graveyard had theirs cleared on removal.
  for (auto& body : impl_->bodies) body->collider->body_ = nullptr;
}

Physics& physics() { return World::current().system<Physics>(); }

size_t Physics::colliderCount() const { return impl_->bodies.size(); }

Collider* Physics::lastLiveCollider(const SceneObject& object, ColliderShape shape) const {
  auto it = impl_->byObject.find(&object);
  if (it == impl_->byObject.end()) return nullptr;
  // The per-object list is in the order colliders went live, not creation order: one switched off
  // and on again moves to the end.
  for (auto b = it->second.rbegin(); b != it->second.rend(); ++b)
    if ((*b)->collider->shape() == shape) return (*b)->collider;
  return nullptr;
}

size_t Physics::contactCount() const { return impl_->live.size(); }

const TriggerCounts& Physics::triggerCounts() const { return impl_->counts; }

void Physics::addCollider(Collider& c) {
  if (c.body_) return;
  Impl& m = *impl_;
  auto body = std::make_unique<PhysicsBody>();
  body->owner = &m;
  body->collider = &c;
  body->index = c.creationIndex();
  body->slot = m.bodies.size();
  c.body_ = body.get();
  c.node().addShapes(1);
  m.queue(*body);
  m.byObject[&c.object()].push_back(body.get());
  m.bodies.push_back(std::move(body));
}

void Physics::removeCollider(Collider& c) {
  PhysicsBody* body = c.body_;
  if (!body) return;
  Impl& m = *impl_;
  if (body->proxy != b2_nullNode) {
    // Out of the tree at the next sync, which every query and step begins with; until then
    // its proxy points at the body in the graveyard.
    m.leaving.push_back(body->proxy);
    ++m.treeVersion;
  }
  body->proxy = b2_nullNode;
  c.body_ = nullptr;
  c.node().addShapes(-1);
  // Its pairs end at the next step (or carry on, should it come back before then).
  while (!body->contacts.empty()) m.endContact(*body->contacts.back());
  if (auto it = m.byObject.find(&c.object()); it != m.byObject.end()) {
    std::erase(it->second, body);
    if (it->second.empty()) m.byObject.erase(it);
  }
  body->removed = true;
  m.extentStale = true;
  // Swap-remove: O(1) whatever the number of colliders.
  size_t slot = body->slot;
  std::unique_ptr<PhysicsBody> owned = std::move(m.bodies[slot]);
  if (slot + 1 != m.bodies.size()) {
    m.bodies[slot] = std::move(m.bodies.back());
    m.bodies[slot]->slot = slot;
  }
  m.bodies.pop_back();
  m.graveyard.push_back(std::move(owned));
}

void Physics::fixedStep(World&, float) { stepTriggers(); }

void Physics::phase(World&, FramePhase phase) {
  if (phase == FramePhase::Pointer) pointerMoments();
}

// ---- queries -----------------------------------------------------------------------------------

std::vector<Collider*> Physics::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  // Bad numbers find nothing. A radius of 0 is allowed and acts as a point.
  if (!finite(center) || !std::isfinite(radius) || radius < 0) return {};
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(toB2(center), 0);
  return impl_->overlapShape(circle, xf, mask);
}

std::vector<Collider*> Physics::overlapBoxAll(Vec2 center, Vec2 size, float angleDeg, LayerMask mask) {
  if (!finite(center) || !finite(size) || !std::isfinite(angleDeg)) return {};
  b2PolygonShape box;
  // A negative size counts as its absolute value, and the floor keeps a flat box from becoming a
  // degenerate polygon: size (-4, 0) gives half extents (2, 1e-5).
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-5f), std::max(std::fabs(size.y) * 0.5f, 1e-5f));
  box.m_radius = 0;
  b2Transform xf;
  xf.Set(toB2(center), angleDeg * kDegToRad);
  return impl_->overlapShape(box, xf, mask);
}

std::vector<Collider*> Physics::overlapCollider(const Collider& collider, LayerMask mask) {
  std::vector<Collider*> out;
  overlapCollider(collider, mask, out);
  return out;
}

void Physics::overlapCollider(const Collider& collider, LayerMask mask, std::vector<Collider*>& out) {
  out.clear();
  Impl& m = *impl_;
  m.sync();
  const PhysicsBody* body = collider.body_;
  if (!body || body->owner != &m || !collider.isActiveAndEnabled()) return;
  // Body against body: two unrotated boxes need only their boxes compared.
  Candidates q{m.tree.get(), std::move(m.scratch)};
  q.found.clear();
  m.tree->Query(&q, body->aabb);
  auto& hits = q.found;
  std::erase_if(hits, [&](PhysicsBody* b) { return b == body || !Impl::visible(*b, mask) || !Impl::overlap(*body, *b); });
  sortByCreation(hits);
  for (PhysicsBody* b : hits) out.push_back(b->collider);
  m.scratch = std::move(q.found);
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, LayerMask mask) {
  if (!finite(point)) return {};
  impl_->sync();
  b2AABB box{toB2(point), toB2(point)};
  Candidates q{impl_->tree.get(), {}};
  impl_->tree->Query(&q, box);
  std::vector<PhysicsBody*> hits;
  for (PhysicsBody* b : q.found)
    if (Impl::visible(*b, mask) && b->shape().TestPoint(b->xf, toB2(point))) hits.push_back(b);
  return collidersOf(hits);
}

namespace {

struct RayCollector {
  const b2DynamicTree* tree;
  LayerMask mask;
  float length;
  float requested;  // the caller's distance; infinite for an unlimited ray
  std::vector<std::pair<RayHit, uint64_t>> hits;

  void add(const PhysicsBody& b, Vec2 point, float distance, Vec2 normal) {
    RayHit h;
    h.collider = b.collider;
    h.point = point;
    h.distance = distance;
    // Relative to the distance asked for, not the shortened segment: a hit at 5 on a ray of 100
    // gives 0.05 even if the segment was cut to 20.
    h.fraction = std::isfinite(requested) && requested > 0 ? distance / requested : 0;
    h.normal = normal;
    hits.emplace_back(h, b.index);
  }

  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    const auto& b = *static_cast<const PhysicsBody*>(tree->GetUserData(proxy));
    // Returning maxFraction leaves the ray at full length, so a filtered collider hides nothing
    // behind it.
    if (!Physics::Impl::visible(b, mask)) return input.maxFraction;
    // Box2D does not report a ray that starts inside a shape.
    if (b.shape().TestPoint(b.xf, input.p1)) {
      add(b, {input.p1.x, input.p1.y}, 0, {0, 0});
      return input.maxFraction;
    }
    b2RayCastOutput out;
    if (b.shape().RayCast(&out, input, b.xf, 0)) {
      b2Vec2 p = input.p1 + out.fraction * (input.p2 - input.p1);
      add(b, {p.x, p.y}, out.fraction * length, {out.normal.x, out.normal.y});
    }
    return input.maxFraction;  // keep going: every hit counts
  }
};

}  // namespace

std::vector<RayHit> Physics::rayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  float dirLength = direction.length();
  if (!finite(origin) || !finite(direction) || dirLength <= 0 || std::isnan(distance)) return {};
  Impl& m = *impl_;
  m.sync();
  if (m.bodies.empty()) return {};
  if (m.extentStale) m.recomputeExtent();
  Vec2 dir = direction / dirLength;
  // Beyond every shape there is nothing to meet: an unlimited (or huge) ray stops there, which
  // keeps the segment's floats sane.
  float far = 0;
  for (b2Vec2 corner : {m.extent.lowerBound, m.extent.upperBound, b2Vec2(m.extent.lowerBound.x, m.extent.upperBound.y),
                        b2Vec2(m.extent.upperBound.x, m.extent.lowerBound.y)})
    far = std::max(far, (Vec2{corner.x, corner.y} - origin).length());
  float length = std::min(std::max(distance, 0.0f), far + 1);
  RayCollector collector{m.tree.get(), mask, length, distance, {}};
  if (length > 0) {
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(origin + dir * length);
    input.maxFraction = 1;
    m.tree->RayCast(&collector, input);
  } else {
    for (Collider* c : overlapPointAll(origin, mask)) collector.add(*c->body_, origin, 0, {0, 0});
  }
  auto& hits = collector.hits;
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    if (a.first.distance != b.first.distance) return a.first.distance < b.first.distance;
    return a.second < b.second;
  });
  std::vector<RayHit> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.first);
  return out;
}

}  // namespace playrooms
