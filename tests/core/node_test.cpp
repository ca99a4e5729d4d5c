/*
 * Checks the tree of nodes in a world: how world transforms follow from local values along the
 * chain of parents, and how the tree's order and paths hold up when it changes. Transforms are
 * read, changed above or at the node and read again, so that a stale kept result would show.
 * Rotations are compared as rotations where several sets of angles can mean the same one.
 * Destroying objects only takes effect in the next world.frame(), which the last test uses to
 * build up a batch first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/world.h"

using namespace playrooms;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Node, ReparentingKeepsTheWorldTransform) {
  World world;
  auto& shelf = world.createObject("Shelf");
  shelf.node().setPosition({3, 2, 0});
  shelf.node().setLocalEulerAngles({0, 0, 90});
  shelf.node().setLocalScale({2, 2, 1});
  auto& book = world.createObject("Book");
  book.node().setPosition({1, 1, 0});
  book.node().setEulerAngles({0, 0, 30});
  // By default the world transform is kept and the local one is worked out anew. The book is (-2,
  // -1) from the shelf. Turned back by 90 degrees that is (-1, 2), and divided by the scale of 2
  // it becomes the local position (-0.5, 1).
  book.node().setParent(&shelf.node());
  expectNear(book.node().position(), {1, 1, 0});
  EXPECT_NEAR(book.node().eulerAngles().z, 30, 1e-3);
  expectNear(book.node().lossyScale(), {1, 1, 1});
  EXPECT_EQ(book.path(), "/Shelf/Book");
  // A null parent makes the book a root again, placed after the existing roots.
  book.node().setParent(nullptr);
  expectNear(book.node().position(), {1, 1, 0});
  EXPECT_EQ(world.rootObjects().back(), &book);
}

TEST(Node, WorldTransformsFollowEveryChangeAboveThem) {
  // Asked, then every kind of change above: each answer is that of a world built fresh so.
  World world;
  Node& a = world.createObject("A").node();
  Node& b = world.createObject("B", &a).node();
  Node& c = world.createObject("C", &b).node();
  c.setLocalPosition({1, 0, 0});
  Node& other = world.createObject("Other").node();
  other.setLocalPosition({0, 5, 0});
  other.setLocalEulerAngles({0, 0, 90});
  // The changes add up, each one starting from the state the last one left. The position of c goes
  // through (3, 0), (2, 1), (2, 2) and then (0, 7). The false in setParent keeps b's local values,
  // so c jumps with the new parent.
  const std::function<void()> changes[] = {
      [&] { a.setLocalPosition({2, 0, 0}); },
      [&] { a.setLocalEulerAngles({0, 0, 90}); },
      [&] { b.setLocalScale({2, 3, 1}); },
      [&] { b.setParent(&other, false); },
      [&] { c.setLocalEulerAngles({0, 0, 45}); },
  };
  for (const auto& change : changes) {
    (void)c.position(), (void)c.rotation(), (void)c.lossyScale();  // worked out and kept
    change();
    // The same chain recomputed by hand from the local values.
    Vec3 p = c.localPosition();
    Quat r = c.localRotation();
    Vec3 s = c.localScale();
    for (Node* n = c.parent(); n; n = n->parent()) {
      // Each step takes p from a node's own space to its parent's, and the order matters: scale
      // first, then turn, then shift.
      p = n->localPosition() + n->localRotation().rotate(Vec3::scale(n->localScale(), p));
      // The parent's rotation goes on the left, so that it is applied after the child's.
      r = n->localRotation() * r;
      s = Vec3::scale(n->localScale(), s);
    }
    expectNear(c.position(), p);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::fabs(Quat::dot(c.rotation(), r.normalized())), 1, 1e-5);
    expectNear(c.lossyScale(), s);
  }
}

TEST(Node, NewChildIsAppendedLastAndSameNamedSiblingsGetIndexes) {
  World world;
  auto& shelf = world.createObject("Shelf");
  auto& p0 = world.createObject("Point", &shelf.node());
  auto& p1 = world.createObject("Point", &shelf.node());
  EXPECT_EQ(&shelf.node().child(1), &p1.node());
  EXPECT_EQ(p0.path(), "/Shelf/Point");
  EXPECT_EQ(p1.path(), "/Shelf/Point[1]");
  EXPECT_EQ(world.findByPath("/Shelf/Point[1]"), &p1);
  // A path that leads nowhere gives null, whereas a child index out of range throws.
  EXPECT_EQ(world.findByPath("/Shelf/Point[2]"), nullptr);
  EXPECT_THROW(shelf.node().child(2), SetupError);
}

TEST(Node, EulerAnglesRoundTripAboutEachAxis) {
  struct Case {
    Vec3 euler;
  };
  for (Case c : {Case{{0, 90, 0}}, Case{{30, 0, 0}}, Case{{0, 0, 270}}, Case{{10, 200, 45}}}) {
    Vec3 back = Quat::euler(c.euler).eulerAngles();
    // The angles that come back may differ from those put in and still mean the same rotation, so
    // the two rotations are compared, not the numbers.
    Quat q1 = Quat::euler(c.euler), q2 = Quat::euler(back);
    EXPECT_LT(Quat::angle(q1, q2), 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // A door turning about y narrows in x.
  Vec3 edge = Quat::euler(0, 60, 0).rotate({1, 0, 0});
  // The cosine of 60 degrees is 0.5.
  EXPECT_NEAR(edge.x, 0.5f, 1e-4);
}

}  // namespace

namespace {

std::vector<std::string> namesOf(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* n : nodes) out.push_back(n->object().name);
  return out;
}

// Destroyed objects are unlinked in one batch: the survivors keep their order, and no list
// the world keeps (roots, children, moved nodes) points at what was freed.
TEST(Node, DestroyingABatchUnlinksItAndKeepsTheRestInOrder) {
  World world;
  auto& shelf = world.createObject("Shelf");
  for (const char* name : {"A", "B", "C", "D"}) world.createObject(name, &shelf.node());
  auto& box = world.createObject("Box");
  auto& lid = world.createObject("Lid", &box.node());
  world.createObject("Rug");
  std::vector<Node*> moved;
  // Takes out whatever the set-up logged, so that the later calls show only the moves made below.
  world.takeMovedNodes(moved);

  shelf.node().child(0).setPosition({1, 0, 0});  // logged as moved, then destroyed
  world.destroy(shelf.node().child(0).object());
  // Index 2 is still C, because A stays in the list until the frame runs. If destroy unlinked at
  // once, this would hit D and the expected survivors would be wrong.
  world.destroy(shelf.node().child(2).object());
  lid.node().setPosition({0, 1, 0});
  world.destroy(box);  // a parent and its child in the same batch
  world.frame(1 / 60.0f);

  EXPECT_EQ(namesOf(shelf.node().children()), (std::vector<std::string>{"B", "D"}));
  std::vector<std::string> roots;
  for (SceneObject* o : world.rootObjects()) roots.push_back(o->name);
  EXPECT_EQ(roots, (std::vector<std::string>{"Shelf", "Rug"}));
  world.takeMovedNodes(moved);
  EXPECT_TRUE(moved.empty()) << "moved nodes of destroyed objects are dropped";
  // After the batch, child 1 is D. Moving it shows that survivors are still logged.
  shelf.node().child(1).setPosition({2, 0, 0});
  world.takeMovedNodes(moved);
  EXPECT_EQ(namesOf(moved), (std::vector<std::string>{"D"}));
}

}  // namespace
