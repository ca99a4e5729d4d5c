#include <gtest/gtest.h>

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
  book.node().setParent(&shelf.node());
  expectNear(book.node().position(), {1, 1, 0});
  EXPECT_NEAR(book.node().eulerAngles().z, 30, 1e-3);
  expectNear(book.node().lossyScale(), {1, 1, 1});
  EXPECT_EQ(book.path(), "/Shelf/Book");
  book.node().setParent(nullptr);
  expectNear(book.node().position(), {1, 1, 0});
  EXPECT_EQ(world.rootObjects().back(), &book);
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
  EXPECT_EQ(world.findByPath("/Shelf/Point[2]"), nullptr);
  EXPECT_THROW(shelf.node().child(2), SetupError);
}

TEST(Node, EulerAnglesRoundTripAboutEachAxis) {
  struct Case {
    Vec3 euler;
  };
  for (Case c : {Case{{0, 90, 0}}, Case{{30, 0, 0}}, Case{{0, 0, 270}}, Case{{10, 200, 45}}}) {
    Vec3 back = Quat::euler(c.euler).eulerAngles();
    Quat q1 = Quat::euler(c.euler), q2 = Quat::euler(back);
    EXPECT_LT(Quat::angle(q1, q2), 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // A door turning about y narrows in x.
  Vec3 edge = Quat::euler(0, 60, 0).rotate({1, 0, 0});
  EXPECT_NEAR(edge.x, 0.5f, 1e-4);
}

}  // namespace
