// A world with helpers to place colliders and read query results by object name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace playrooms::testing_physics {

using Names = std::vector<std::string>;

// Gives each test its own world and physics system, with helpers that build one object per
// collider and turn query results into names. The lists keep the order and duplicates of the
// results, so comparing them also checks ordering. The names are read through the collider
// pointers, so convert results before destroying anything in them.
struct PhysicsTest : ::testing::Test {
  World world;
  // Bound from world, so it must stay declared after it.
  Physics& phys = world.system<Physics>();

  BoxCollider& box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false) {
    auto& o = world.createObject(name);
    o.node().setPosition(at);
    auto& b = o.addComponent<BoxCollider>();
    // Set after the collider is added, so the requested size replaces the one it got on being
    // added.
    b.setSize(size);
    b.setIsTrigger(trigger);
    return b;
  }
  CircleCollider& circle(const std::string& name, Vec2 at, float radius, bool trigger = false) {
    auto& o = world.createObject(name);
    o.node().setPosition(at);
    auto& c = o.addComponent<CircleCollider>();
    c.setRadius(radius);
    c.setIsTrigger(trigger);
    return c;
  }
  static Names names(const std::vector<Collider*>& colliders) {
    Names out;
    for (Collider* c : colliders) out.push_back(c->object().name);
    return out;
  }
  static Names names(const std::vector<RayHit>& hits) {
    Names out;
    for (const RayHit& h : hits) out.push_back(h.collider->object().name);
    return out;
  }
};

}  // namespace playrooms::testing_physics
