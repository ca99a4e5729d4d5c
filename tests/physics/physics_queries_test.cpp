// Overlap, point and ray queries: what they return, in which order, and how shapes follow nodes.
#include <functional>

#include "physics_fixture.h"
#include "platform/core/layers.h"

namespace playrooms::testing_physics {
namespace {

using QueryTest = PhysicsTest;

// Places colliders at known spots and compares query results with exact name lists, covering
// filtering, order and how shapes track their nodes. Overlap and point results come in creation
// order, ray hits by distance and then creation order. Queries run straight after a change with no
// frame between, so a moved, reshaped, disabled or destroyed collider must count at once.
TEST_F(QueryTest, FiltersOutWhatIsNotLiveOrNotInTheMask) {
  // Creation order differs from the order along the ray.
  box("late-in-ray", {0.3f, 0});
  circle("trigger", {-0.3f, 0}, 0.5f, /*trigger=*/true);
  box("disabled", {0, 0}).setEnabled(false);
  box("inactive", {0, 0}).object().setActive(false);
  box("ignore-raycast", {0, 0}).object().layer = Layers::kIgnoreRaycast;
  world.destroy(box("destroyed", {0, 0}));  // gone at once, before the frame ends
  auto& custom = box("custom-layer", {0, 0});
  custom.object().layer = Layers::index("PhysicsTestLayer");
  // A mask has one bit per layer index, so this one lets through a single layer.
  const LayerMask customOnly = 1u << custom.object().layer;

  // The ray comes from the left and meets the left edges at -0.8 (trigger), -0.5 (custom-layer)
  // and -0.2 (late-in-ray), so its order differs from this one.
  const Names byCreation{"late-in-ray", "trigger", "custom-layer"};
  struct Query {
    const char* name;
    std::function<Names(LayerMask)> run;
    Names expected;
  };
  const Query queries[] = {
      {"circle", [&](LayerMask m) { return names(phys.overlapCircleAll({0, 0}, 0.1f, m)); }, byCreation},
      {"box", [&](LayerMask m) { return names(phys.overlapBoxAll({0, 0}, {0.2f, 0.2f}, 30, m)); }, byCreation},
      {"point", [&](LayerMask m) { return names(phys.overlapPointAll({0, 0}, m)); }, byCreation},
      {"ray", [&](LayerMask m) { return names(phys.rayCastAll({-10, 0}, {1, 0}, 20, m)); },
       {"trigger", "custom-layer", "late-in-ray"}},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(q.name);
    EXPECT_EQ(q.run(Layers::kDefaultQuery), q.expected);
    EXPECT_EQ(q.run(customOnly), Names{"custom-layer"});
    // The three from before plus ignore-raycast make four. No mask brings back the disabled,
    // inactive or destroyed boxes.
    EXPECT_EQ(q.run(Layers::kAll).size(), 4u) << "the full mask adds Ignore Raycast";
  }
}

TEST_F(QueryTest, RayHitsComeByDistanceAndAStartInsideIsAtZero) {
  box("far", {5, 0});
  box("near", {2, 0});
  box("tie-older", {8, 0});
  box("tie-newer", {8, 0});
  box("start", {0, 0});

  auto hits = phys.rayCastAll({0, 0}, {2, 0}, 10);  // direction need not be unit length
  ASSERT_EQ(names(hits), (Names{"start", "near", "far", "tie-older", "tie-newer"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, (Vec2{0, 0}));
  // The near box is centred at 2 with half width 0.5, so the ray enters at 1.5. Distance is in
  // world units despite the direction of length 2, and fraction is 1.5 / 10 = 0.15 of the maximum
  // distance.
  EXPECT_FLOAT_EQ(hits[1].distance, 1.5f);
  EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-5f);
  EXPECT_NEAR(hits[1].fraction, 0.15f, 1e-6f);
  EXPECT_EQ(hits[1].normal, (Vec2{-1, 0}));

  EXPECT_EQ(names(phys.rayCastAll({0, 0}, {1, 0}, 3)), (Names{"start", "near"}));
  EXPECT_EQ(phys.rayCastAll({0, 0}, {1, 0}).size(), 5u) << "unlimited by default";
  // The start box holds the origin, so it is hit whichever way the ray points. A zero direction
  // gives no ray and no hits, not even this one.
  EXPECT_EQ(names(phys.rayCastAll({0, 0}, {-1, 0})), Names{"start"});
  EXPECT_TRUE(phys.rayCastAll({0, 0}, {0, 0}).empty());
}

// The bounds are the axis-aligned box around the turned shape, whose half sizes are 1 and 0.25. At
// 45 degrees each extent is (1 + 0.25) * 0.7071 = 0.8839. There (0.6, 0.6) lies 0.85 along the
// long axis and is inside, while (0.6, -0.6) lies 0.85 across it and is outside. The mirrored
// parent turns the offset 1 into -1, so that box covers x -2 to 0.
TEST_F(QueryTest, ShapesFollowRotationScaleAndLaterMoves) {
  struct Case {
    const char* name;
    Vec3 rotationDeg;
    Vec3 parentScale;
    Vec2 offset;
    Vec2 inside, outside;
    Vec2 boundsExtents;
  };
  // A 2 x 0.5 box at the origin under a parent.
  const Case cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, {}, {0.9f, 0.2f}, {0.2f, 0.3f}, {1, 0.25f}},
      {"rotated 90", {0, 0, 90}, {1, 1, 1}, {}, {0.2f, 0.9f}, {0.9f, 0.2f}, {0.25f, 1}},
      {"rotated 45", {0, 0, 45}, {1, 1, 1}, {}, {0.6f, 0.6f}, {0.6f, -0.6f}, {0.8839f, 0.8839f}},
      {"parent scaled", {0, 0, 0}, {2, 3, 1}, {}, {1.9f, 0.7f}, {2.1f, 0}, {2, 0.75f}},
      {"mirrored offset", {0, 0, 0}, {-1, 1, 1}, {1, 0}, {-1.9f, 0.2f}, {0.5f, 0}, {1, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& parent = world.createObject(std::string("parent ") + c.name);
    parent.node().setLocalScale(c.parentScale);
    auto& child = world.createObject("child", &parent.node());
    child.node().setLocalEulerAngles(c.rotationDeg);
    auto& b = child.addComponent<BoxCollider>();
    b.setSize({2, 0.5f});
    b.setOffset(c.offset);

    EXPECT_EQ(phys.overlapPointAll(c.inside).size(), 1u);
    EXPECT_TRUE(phys.overlapPointAll(c.outside).empty());
    EXPECT_NEAR(b.bounds().extents.x, c.boundsExtents.x, 1e-3f);
    EXPECT_NEAR(b.bounds().extents.y, c.boundsExtents.y, 1e-3f);

    // Moving the parent after a query moves the shape for the next one.
    parent.node().setPosition({10, 0, 0});
    EXPECT_TRUE(phys.overlapPointAll(c.inside).empty());
    EXPECT_EQ(phys.overlapPointAll(c.inside + Vec2{10, 0}).size(), 1u);
    // The child must go with its parent before the next case. A leftover "parent scaled" box would
    // cover x 8 to 12 and also hold the moved point (8.1, 0.2) of the mirrored case.
    world.destroy(parent);
    world.frame(0.01f);
  }
}

TEST_F(QueryTest, CircleRadiusScalesWithTheLargerAxisAndOffsetsScaleToo) {
  auto& c = circle("c", {0, 0}, 0.5f);
  // The radius takes the larger scale, 0.5 * 3 = 1.5, but the offset is scaled per axis, so its x
  // stays 1 * 1 = 1. With radius 1 below, the circle reaches y 3.
  c.object().node().setLocalScale({1, 3, 1});
  c.setOffset({1, 0});
  EXPECT_EQ(phys.overlapPointAll({1, 1.4f}).size(), 1u);
  EXPECT_TRUE(phys.overlapPointAll({1, 1.6f}).empty());
  EXPECT_NEAR(c.bounds().extents.y, 1.5f, 1e-5f);
  EXPECT_EQ(c.bounds().center, (Vec3{1, 0, 0}));
  c.setRadius(1);  // after a query: the next one sees the new shape
  EXPECT_EQ(phys.overlapPointAll({1, 2.9f}).size(), 1u);
}

TEST_F(QueryTest, OverlapColliderUsesItsShapeAndLeavesItselfOut) {
  auto& probe = circle("probe", {0, 0}, 1);
  box("edge", {1.45f, 0});
  // The nearest corner is at (0.9, 0.9), about 1.27 from the centre and so outside radius 1,
  // though 0.9 is within the circle's bounds on both axes.
  box("corner", {1.4f, 1.4f});  // AABBs overlap, shapes do not
  box("inside", {0, 0}, {0.5f, 0.5f});
  EXPECT_EQ(names(phys.overlapCollider(probe)), (Names{"edge", "inside"}));
  probe.setEnabled(false);
  EXPECT_TRUE(phys.overlapCollider(probe).empty());
}

}  // namespace
TEST_F(PhysicsTest, OnlyMovedShapesAreResyncedButMovesThroughAncestorsCount) {
  // A grandparent moves: the grandchild's shape follows, though its own node never changed.
  auto& room = world.createObject("Room");
  auto& shelf = world.createObject("Shelf", &room.node());
  auto& book = world.createObject("Book", &shelf.node());
  book.addComponent<BoxCollider>().setSize({1, 1});
  box("Still", {5, 5});
  EXPECT_EQ(names(phys.overlapPointAll({0, 0})), (Names{"Book"}));
  room.node().setPosition({3, 0, 0});
  EXPECT_TRUE(phys.overlapPointAll({0, 0}).empty());
  EXPECT_EQ(names(phys.overlapPointAll({3, 0})), (Names{"Book"}));
  // Re-parented without keeping the world position: it moves with its new parent.
  auto& hook = world.createObject("Hook");
  hook.node().setPosition({-4, 2, 0});
  book.node().setParent(&hook.node(), false);
  EXPECT_EQ(names(phys.overlapPointAll({-4, 2})), (Names{"Book"}));
  EXPECT_EQ(names(phys.overlapPointAll({5, 5})), (Names{"Still"}));
  // Its old ancestors no longer carry it; its new one does.
  room.node().setPosition({-4, 2, 0});
  hook.node().setPosition({-7, 2, 0});
  EXPECT_EQ(names(phys.overlapPointAll({-7, 2})), (Names{"Book"}));
  EXPECT_TRUE(phys.overlapPointAll({-4, 2}).empty());
}

TEST_F(PhysicsTest, TurnedBoxesAndCirclesMeetAsTheQueriesOfTheSameShapesSay) {
  // Shape against shape (trigger steps, overlapCollider) and a query of the same shape (the
  // distance solver) agree on a crowd of turned, stretched boxes and circles.
  uint32_t state = 99;
  auto next = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  };
  struct Placed {
    Collider* collider;
    Vec2 at, size;
    float angle;
  };
  std::vector<Placed> placed;
  for (int i = 0; i < 160; ++i) {
    Vec2 at{next(0, 8), next(0, 8)};
    if (i % 4 == 3) {
      placed.push_back({&circle("c" + std::to_string(i), at, next(0.1f, 0.8f)), at, {}, 0});
    } else {
      Vec2 size{next(0.1f, 1.5f), next(0.1f, 1.5f)};
      float angle = next(-180, 180);
      BoxCollider& b = box("b" + std::to_string(i), at, size);
      b.node().setEulerAngles({0, 0, angle});
      placed.push_back({&b, at, size, angle});
    }
  }
  int meetings = 0;
  for (const Placed& p : placed) {
    std::vector<Collider*> bySolver =
        p.collider->shape() == ColliderShape::Circle
            ? phys.overlapCircleAll(p.at, static_cast<CircleCollider*>(p.collider)->radius())
            : phys.overlapBoxAll(p.at, p.size, p.angle);
    std::erase(bySolver, p.collider);
    std::vector<Collider*> byShapes = phys.overlapCollider(*p.collider);
    EXPECT_EQ(names(byShapes), names(bySolver)) << p.collider->object().name;
    meetings += static_cast<int>(byShapes.size());
  }
  EXPECT_GT(meetings, 100);  // a crowd, not a scatter
}

}  // namespace playrooms::testing_physics
