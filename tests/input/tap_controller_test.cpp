// The tap controller: which object a press finds, the calls it makes while held and on release,
// and the set-ups that must not break it.
#include "input/tap_fixture.h"

namespace playrooms::testing {
namespace {

using TapControllerTest = TapRoom;

TEST_F(TapControllerTest, APressFindsTheObjectWithTheHighestSpriteOrderAboveZero) {
  struct Case {
    const char* name;
    std::vector<int> a, b;  // sprite orders of two overlapping objects, A made first
    const char* expect;     // the pressed one, or nullptr
  };
  const Case cases[] = {
      {"higher own order wins", {2}, {5}, "B"},
      {"a child sprite lifts its object", {2, 7}, {5}, "A"},
      {"a hidden child sprite counts too", {2, 9}, {5}, "A"},
      {"a tie goes to the first listed", {4}, {4}, "A"},
      {"order 0 or below is never found", {0}, {-3}, nullptr},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& a = pressable(std::string(c.name) + " A", {x, 0}, c.a);
    auto& b = pressable(std::string(c.name) + " B", {x + 0.3f, 0}, c.b);
    if (std::string(c.name).find("hidden") != std::string::npos) a.object().node().child(0).object().setActive(false);
    frame();
    Log::clear();
    down({x + 0.15f, 0});
    SceneObject* pressed = controller->SelectedItem.get();
    if (c.expect) {
      ASSERT_NE(pressed, nullptr);
      EXPECT_EQ(pressed->name, std::string(c.name) + " " + c.expect);
    } else {
      EXPECT_EQ(pressed, nullptr);
    }
    up();
    EXPECT_EQ(a.downs + b.downs, c.expect ? 1 : 0);
    EXPECT_EQ(a.ups + b.ups, c.expect ? 1 : 0);
    x += 4;
  }
}

TEST_F(TapControllerTest, APressOnSomethingHeldByAnotherPressedObjectFindsTheInnerOne) {
  // A rug holding a box holding a shaker, each drawn above what holds it: each one's rank
  // counts the drawings it holds, so the rug ranks highest, yet the press goes down to the
  // innermost hit.
  auto& rug = pressable("Rug", {0, 0}, {1});
  rug.object().getComponent<BoxCollider>()->setSize({6, 2});
  auto& box = pressable("Box", {0, 0}, {3});
  auto& shaker = pressable("Shaker", {0.3f, 0}, {4});
  box.object().node().setParent(&rug.object().node());
  shaker.object().node().setParent(&box.object().node());
  auto& ball = pressable("Ball", {2.5f, 0}, {5});
  ball.object().node().setParent(&rug.object().node());
  frame();
  down({0.3f, 0});
  up();
  EXPECT_EQ(shaker.downs, 1);
  EXPECT_EQ(box.downs + rug.downs, 0);
  down({-0.4f, 0});  // the box beside the shaker
  up();
  EXPECT_EQ(box.downs, 1);
  down({-2.5f, 0});  // the rug alone
  up();
  EXPECT_EQ(rug.downs, 1);
  EXPECT_EQ(ball.downs, 0);
}

TEST_F(TapControllerTest, APressOnAHeldPartWithoutActionsOrDrawnBelowPressesTheHolder) {
  struct Case {
    const char* part;
    int order;         // the part's drawing order; the drum draws at 5
    bool withHandler;  // the part has actions of its own
  };
  const Case cases[] = {
      {"a stick with only a collider", 6, false},
      {"a skin drawn below the drum", 4, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    auto& drum = pressable(std::string("Drum") + c.part, {x, 0}, {5});
    auto& part = pressable(std::string("Part") + c.part, {x + 0.2f, 0}, {c.order}, false, c.withHandler);
    part.object().node().setParent(&drum.object().node());
    frame();
    down({x + 0.2f, 0});
    up();
    EXPECT_EQ(drum.downs, 1) << "the drum sounds";
    EXPECT_EQ(part.downs, 0);
    x += 4;
  }
}

TEST_F(TapControllerTest, DragCallsRunEveryHeldFrameOnlyForADraggableObject) {
  auto& drum = pressable("Drum", {-2, 0}, {3}, /*dragable*/ false);
  auto& toy = pressable("Toy", {2, 0}, {3}, /*dragable*/ true);
  frame();
  for (TouchRecorder* r : {&drum, &toy}) {
    down(r == &drum ? Vec2{-2, 0} : Vec2{2, 0});
    EXPECT_EQ(r->downs, 1);
    EXPECT_EQ(r->drags, 0) << "the press frame is not a drag";
    frames(5);
    world.input().queueMove(0, toScreen({6, 3}));  // off the object: it stays held
    frame();
    up();
    EXPECT_EQ(r->ups, 1) << "released wherever the finger lifts";
  }
  EXPECT_EQ(drum.drags, 0);
  EXPECT_EQ(toy.drags, 6);
  EXPECT_EQ(controller->SelectedItem.get(), nullptr);
}

TEST_F(TapControllerTest, APressAndAReleaseInOneFrameRunBothInOrder) {
  auto& bell = pressable("Bell", {0, 0}, {2}, true);
  frame();
  // A platform may report a quick tap's down and up in one frame: the release follows the press.
  controller->step({true, false, true, toScreen({0, 0})});
  EXPECT_EQ(bell.downs, 1);
  EXPECT_EQ(bell.drags, 0);
  EXPECT_EQ(bell.ups, 1);
  EXPECT_EQ(controller->SelectedItem.get(), nullptr) << "nothing stays pressed";
}

TEST_F(TapControllerTest, AnObjectWithoutAHandlerIsPressedQuietlyWithoutCalls) {
  pressable("Picture", {0, 0}, {4}, false, /*withHandler*/ false);
  auto& drum = pressable("Drum", {3, 0}, {4});
  frame();
  Log::clear();
  down({0, 0});
  EXPECT_EQ(controller->SelectedItem->name, "Picture");
  frames(3);
  up();
  EXPECT_TRUE(Log::lines().empty()) << "a press on something without actions is play, not news: "
                                    << Log::lines().front().text;
  down({3, 0});
  up();
  EXPECT_EQ(drum.downs, 1);
  EXPECT_EQ(drum.ups, 1);
}

TEST_F(TapControllerTest, AHeldObjectDestroyedMeanwhileIsLetGo) {
  auto& toy = pressable("Toy", {0, 0}, {3}, true);
  auto& drum = pressable("Drum", {3, 0}, {3});
  frame();
  down({0, 0});
  frame();
  EXPECT_EQ(toy.drags, 1);
  world.destroy(toy.object());
  frames(3);
  up();
  EXPECT_EQ(controller->SelectedItem.get(), nullptr);
  EXPECT_FALSE(anyError());
  down({3, 0});
  up();
  EXPECT_EQ(drum.downs, 1) << "the next press works";
  EXPECT_EQ(drum.ups, 1);
}

TEST_F(TapControllerTest, PressesOverTheUiAndWhileStoppedFindNothing) {
  auto& drum = pressable("Drum", {0, 0}, {3});
  frame();
  world.input().pointerOverUiTest = [](Vec2) { return true; };
  down({0, 0});
  up();
  world.input().pointerOverUiTest = nullptr;
  TouchController::shared(world).IsStop = true;
  down({0, 0});
  up();
  EXPECT_EQ(drum.downs, 0);
  EXPECT_EQ(drum.ups, 0);
  TouchController::shared(world).IsStop = false;
  down({0, 0});
  up();
  EXPECT_EQ(drum.downs, 1);
}

}  // namespace
}  // namespace playrooms::testing
