// Threaded items, thread lines and straight lines: the thread follows the item from its anchor;
// let go, the item lands on one of its own areas or slides home, and in every case the child can
// pick up again afterwards. A thread toucher lifts every thread to the drag layer.
#include "furniture/attacher_objects.h"
#include "furniture/furniture_fixture.h"
#include "furniture/line_draw.h"
#include "furniture/thread_handler.h"
#include "furniture/thread_renderer.h"
#include "platform/anim/line_view.h"

namespace playrooms::testing {
namespace {

class ThreadTest : public FurnitureRoom {
 protected:
  SceneObject* anchor = nullptr;
  SceneObject* home = nullptr;

  // An inactive template of a thread with `points` points, tagged "Thread".
  SceneObject& threadTemplate(int points = 3) {
    auto& t = world.createObject("ThreadTemplate");
    t.setActive(false);
    t.tag = "Thread";
    t.addComponent<LineView>();
    auto& r = t.addComponent<ThreadRenderer>();
    for (int i = 0; i < points; ++i) {
      auto& p = world.createObject("P" + std::to_string(i), &t.node());
      p.node().setLocalPosition({static_cast<float>(i), 0, 0});
      r.arrayOfThreadPoints.emplace_back(&p.node());
    }
    return t;
  }

  // A kite 1 x 1 at (0, 0) under Home, tied to an anchor at (-4, 3) by a thread ending at its
  // bottom.
  AttacherObjects& kite() {
    anchor = &world.createObject("Anchor");
    anchor->node().setPosition({-4, 3, 0});
    SceneObject& tmpl = threadTemplate();
    home = &world.createObject("Home");
    auto& o = world.createObject("Kite", &home->node());
    o.setActive(false);  // filled in before it is enabled, as a scene file is
    o.addComponent<SpriteView>().sprite = boxSprite(1, 1);
    o.addComponent<BoxCollider>().setSize({1, 1});
    auto& end = world.createObject("Tail", &o.node());
    end.node().setLocalPosition({0, -0.5f, 0});
    auto& k = o.addComponent<AttacherObjects>();
    k.startingStaticPoint = Ref<Node>(&anchor->node());
    k.endingMovingPoint = Ref<Node>(&end.node());
    k.ThreadTemplate = Ref<SceneObject>(&tmpl);
    k.threadColor = {1, 0, 0, 1};
    k.threadWidth = 0.08f;
    o.setActive(true);
    return k;
  }
  LineView& lineOf(AttacherObjects& k) { return *k.threadUsing->object().getComponent<LineView>(); }
};

TEST_F(ThreadTest, TheThreadRunsFromTheAnchorToTheItemWhereverItIsCarried) {
  buildRoom();
  AttacherObjects& k = kite();
  frame();
  ASSERT_TRUE(k.threadUsing);
  LineView& line = lineOf(k);
  EXPECT_TRUE(k.threadUsing->object().activeInHierarchy());
  EXPECT_EQ(line.startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(line.endColor, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(line.startWidth, 0.08f);
  EXPECT_FLOAT_EQ(line.endWidth, 0.08f);

  down({0, 0});
  move({2, 1});
  move({3, 1});
  frame();
  ASSERT_EQ(line.positionCount(), 3);
  EXPECT_NEAR(line.getPosition(0).x, -4, 1e-4);
  EXPECT_NEAR(line.getPosition(0).y, 3, 1e-4);
  Vec3 tail = k.endingMovingPoint->position();
  EXPECT_NEAR(line.getPosition(2).x, tail.x, 1e-4);
  EXPECT_NEAR(line.getPosition(2).y, tail.y, 1e-4);
  EXPECT_NEAR(tail.x, 3, 0.05);
  up();
  expectNoErrors();
}

// Where a let-go kite comes to rest, and that the item mover's pick-up lock is cleared then: a
// ball can be picked up afterwards.
struct ReleaseCase {
  const char* name;
  enum Area { None, Full, NoPoints, FreePoint } area;
  Vec2 restsAt;
  const char* parent;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ThreadReleaseTest : public ThreadTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ThreadReleaseTest, TheKiteComesToRestAndPickUpsWorkAgain) {
  const ReleaseCase& c = GetParam();
  buildRoom();
  AttacherObjects& k = kite();
  const Vec2 letGo{3, 1};
  if (c.area != ReleaseCase::None) {
    std::vector<Vec3> points;
    if (c.area != ReleaseCase::NoPoints) points = {{0.5f, 0, 0}};
    PlacingObjectData& a = area("Branch", {3, 1, 0}, {2, 2}, points);
    accept(k, a);
    if (c.area == ReleaseCase::Full) world.createObject("Taken", a.arrayOfPoints[0].get());
  }
  Interactable& ball = item("Ball", {-6, -2, 0});
  k.node().setLocalScale({1.5f, 1.5f, 1.5f});
  k.node().setLocalEulerAngles({0, 0, 30});
  frame();
  const Vec3 scale = k.originalScale;

  down({0, 0});
  move({1.5f, 0.5f});
  move(letGo);
  up();
  frames(4);  // the item mover's release wait: the drop has just run
  EXPECT_EQ(k.node().localScale(), scale) << "scale restored at once";
  EXPECT_EQ(k.node().parent()->object().name, c.parent) << "parent set at once";
  runSeconds(0.3f);
  EXPECT_NEAR(k.node().position().x, c.restsAt.x, 1e-3);
  EXPECT_NEAR(k.node().position().y, c.restsAt.y, 1e-3);
  EXPECT_FALSE(pickUpsBlocked()) << "at rest, the child may pick up again";

  down({-6, -2});
  EXPECT_EQ(held(), &ball.object()) << "the next pick-up worked";
  up();
  expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Releases, ThreadReleaseTest,
    ::testing::Values(ReleaseCase{"OverNoArea", ReleaseCase::None, {0, 0}, "Home"},
                      ReleaseCase{"OverAFullArea", ReleaseCase::Full, {0, 0}, "Home"},
                      ReleaseCase{"OverAnAreaWithoutPoints", ReleaseCase::NoPoints, {3, 1}, "Branch"},
                      ReleaseCase{"OverAFreePoint", ReleaseCase::FreePoint, {3.5f, 1}, "Point"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadTest, ATouchOnTheThreadToucherLiftsEveryThreadToTheDragLayerForGood) {
  buildRoom();
  AttacherObjects& k = kite();
  auto& other = world.createObject("Washing");
  other.tag = "Thread";
  other.addComponent<LineView>();
  auto& toucher = picture("Spool", {5, -1, 0}, {1, 1}, true);
  toucher.addComponent<ThreadHandler>();
  frame();
  tap({5, -1});
  EXPECT_EQ(other.getComponent<LineView>()->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(lineOf(k).sortingLayerName, "Drag_Layer");
  runSeconds(1);
  EXPECT_EQ(lineOf(k).sortingLayerName, "Drag_Layer");
}

TEST_F(ThreadTest, AStraightLineKeepsItsStartAndFollowsItsEnd) {
  buildRoom();
  auto& from = world.createObject("Post");
  from.node().setPosition({-2, 1, 0});
  auto& to = world.createObject("Peg");
  to.node().setPosition({2, 1, 0});
  auto& o = world.createObject("Line");
  o.setActive(false);
  auto& view = o.addComponent<LineView>();
  view.setPositionCount(2);
  auto& l = o.addComponent<LineDraw>();
  l.line = Ref<LineView>(&view);
  l.StartingPoint = Ref<Node>(&from.node());
  l.EndingPoint = Ref<Node>(&to.node());
  o.setActive(true);
  frame();
  from.node().setPosition({-3, 0, 0});
  to.node().setPosition({2.5f, -1, 0});
  frame();
  EXPECT_EQ(view.getPosition(0), (Vec3{-2, 1, 0}));
  EXPECT_EQ(view.getPosition(1), (Vec3{2.5f, -1, 0}));
}

}  // namespace
}  // namespace playrooms::testing
