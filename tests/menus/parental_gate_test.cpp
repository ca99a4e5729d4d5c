// The parental gate before the store and the policy page: a child's taps or a finger held
// still never pass it; following the moving dot for three seconds does.
#include "menus/menu_fixture.h"

#include "menus/parental_gate.h"
#include "menus/setting_popup.h"
#include "platform/core/random.h"

namespace playrooms::test {
namespace {

constexpr const char* kDot = "/Canvas/Gate/Panel/Card/Track/Dot";

class Gate : public MenuFixture {
 protected:
  // The menu, past its intro, with the gate asked for the store page.
  void askAtTheMenu() {
    Prefs::global().setInt("PolicyOff", 100);
    Prefs::global().setInt("ConsentSet", 0);
    open(0);
    runUntil(2.3);
    tap("/Canvas/Safe/Rate");
    ASSERT_TRUE(gate().asking());
    ASSERT_TRUE(shown("/Canvas/Gate/Panel"));
  }
  ParentalGate& gate() { return *world.findComponent<ParentalGate>(); }
  // Presses the dot and follows it, frame by frame, for `seconds`.
  void follow(double seconds, bool lift = true) {
    world.input().queueDown(0, centreOf(kDot));
    frame();
    const double end = world.time().realtime + seconds;
    while (world.time().realtime < end && gate().asking()) {
      world.input().queueMove(0, centreOf(kDot));
      frame();
    }
    if (lift) {
      world.input().queueUp(0);
      frame();
    }
  }
};

TEST_F(Gate, AChildsTapsAndAStillFingerNeverPass) {
  askAtTheMenu();
  // Quick taps on and around the dot, as a small child makes them.
  Random::seed(7);
  for (int i = 0; i < 60; ++i) {
    Vec2 p = centreOf(kDot);
    p.x += static_cast<float>(Random::range(-60, 60));
    p.y += static_cast<float>(Random::range(-60, 60));
    world.input().queueDown(0, p);
    run(0.1 + 0.01 * (i % 20));
    world.input().queueUp(0);
    run(0.05);
  }
  // A finger pressed on the dot and held still while it wanders off.
  world.input().queueDown(0, centreOf(kDot));
  run(6);
  world.input().queueUp(0);
  frame();
  EXPECT_TRUE(gate().asking());
  EXPECT_EQ(serviceCalls("url"), 0);
}

TEST_F(Gate, FollowingTheDotForThreeSecondsOpensTheStoreOnce) {
  askAtTheMenu();
  follow(2.0);  // a break starts the count again
  EXPECT_TRUE(gate().asking());
  const double start = world.time().realtime;
  follow(5.0);
  EXPECT_FALSE(gate().asking());
  EXPECT_NEAR(world.time().realtime - start, 3.0, 0.1);
  EXPECT_EQ(serviceCalls("url"), 1);
  EXPECT_FALSE(shown("/Canvas/Gate/Panel"));
  EXPECT_FALSE(gm().ForUI);
  run(1);
  EXPECT_EQ(serviceCalls("url"), 1);
}

TEST_F(Gate, ClosingTheGateOpensNothing) {
  askAtTheMenu();
  const Vec2 dot = centreOf(kDot);
  tap("/Canvas/Gate/Panel/Card/Close");
  EXPECT_FALSE(gate().asking());
  world.input().queueDown(0, dot);
  run(4);
  world.input().queueUp(0);
  frame();
  EXPECT_EQ(serviceCalls("url"), 0);
  // The menu works again under it.
  tap("/Canvas/Safe/Policy");
  EXPECT_TRUE(shown("/Canvas/Safe/PolicyPanel"));
}

TEST_F(Gate, TheGateAlsoWorksOverThePausedPopupAndASceneWithoutOneOpensNothing) {
  open(2);
  runUntil(1.6);
  tap("/Canvas/Safe/Settings");
  ASSERT_EQ(world.time().timeScale, 0);
  SettingPopup::onMainCamera(world)->rate_us();
  follow(3.5);
  EXPECT_EQ(serviceCalls("url"), 1);
  EXPECT_TRUE(gm().ForUI);  // the popup still holds it

  ASSERT_EQ(loadStartSceneIndex(world, 1), "");
  frame();
  SettingPopup::onMainCamera(world)->rate_us();
  run(4);
  EXPECT_EQ(serviceCalls("url"), 1);
  EXPECT_EQ(warningLines(), 1);
}

}  // namespace
}  // namespace playrooms::test
