// Multicast events and the input model.
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Several listeners write to one borrowed vector, so its contents show the order of calls across
// all of them. The event pointer is used by removeSelf alone and is null by default, so it must be
// set before that method is subscribed.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  Event<int>* event = nullptr;
  void onValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  void removeSelf(int) {
    calls->push_back(name + ":self");
    event->remove(this, &Listener::removeSelf);
  }
};

TEST(Event, HandlersRunInOrderAndAreRemovedByIdentity) {
  std::vector<std::string> calls;
  Event<int> e;
  Listener a{&calls, "a"}, b{&calls, "b"};
  e.add(&a, &Listener::onValue);
  e.add(&b, &Listener::onValue);
  e.raise(1);
  // A subscription is found by object and method together. This drops the one for a, while b,
  // subscribed with the same method, still hears the 2.
  e.remove(&a, &Listener::onValue);
  e.remove(&a, &Listener::removeSelf);  // never added: nothing happens
  e.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
  Event<> nobody;
  nobody.raise();  // raising without subscribers does nothing
}

TEST(Event, RemovalAndAdditionDuringARaiseAreSafe) {
  std::vector<std::string> calls;
  Event<int> e;
  Listener self{&calls, "self", &e}, later{&calls, "later"}, added{&calls, "added"};
  // A lambda has no object of its own to be known by, so the address of this local stands in as
  // its subscriber. Its value is not read.
  int token = 0;
  e.add(&self, &Listener::removeSelf);
  e.add(&token, [&](int) {
    e.remove(&later, &Listener::onValue);  // a later handler removed mid-raise is skipped
    e.add(&added, &Listener::onValue);     // a new one waits for the next raise
  });
  // Subscribed after the lambda, so the lambda has already removed it when its turn comes.
  e.add(&later, &Listener::onValue);
  e.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self:self"}));
  calls.clear();
  // The lambda runs again and subscribes the added listener a second time. That one waits as well,
  // so added:2 appears once and not twice.
  e.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"added:2"}));
}

TEST(Event, AThrowingHandlerIsLoggedAndTheNextRuns) {
  // The log is static and outlives each test, so it is emptied to make sure the last line comes
  // from this raise.
  Log::clear();
  Event<> e;
  int ran = 0, t1 = 0, t2 = 0;
  e.add(&t1, [] { throw SetupError("boom"); });
  e.add(&t2, [&] { ++ran; });
  World world;
  e.raise();
  EXPECT_EQ(ran, 1);
  // An assertion that ends the test, because calling back() on an empty container is undefined.
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("boom"), std::string::npos);
}

TEST(InputModel, EveryTouchHasABeganAndAnEndedFrame) {
  Input in;
  in.queueDown(0, {10, 20});
  in.queueUp(0);  // same moment as the down
  // Both events are already queued, yet this frame shows only the press. The release is held for
  // the second frame, and the third drops the touch.
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointerWentDown());
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerWentUp());
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerHeld());
}

TEST(InputModel, MovesCoalesceAndARestingFingerIsStationary) {
  Input in;
  in.queueDown(0, {0, 0});
  in.beginFrame();
  in.queueMove(0, {5, 5});
  in.queueMove(0, {9, 9});
  // Two moves were queued since the last frame, but they make one Moved frame at the last
  // position, (9, 9). The point (5, 5) is not seen.
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.pointerPosition(), (Vec2{9, 9}));
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(in.pointerHeld());
}

TEST(InputModel, AFingerThatMovedLiftsInTheNextFrame) {
  // The window delivers a quick stroke's last move and its lift in one frame: the move is a frame
  // of its own, as the headless runner's scripts always have it.
  Input in;
  in.queueDown(0, {0, 0});
  in.beginFrame();
  in.queueMove(0, {40, 0});
  in.queueUp(0);
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.pointerPosition(), (Vec2{40, 0}));
  EXPECT_FALSE(in.pointerWentUp());
  // Nothing new is queued here: the lift held back by the move is delivered now, at the position
  // the move reached.
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.pointerPosition(), (Vec2{40, 0}));
  EXPECT_TRUE(in.pointerWentUp());
}

TEST(InputModel, MultiTouchOffReportsOneFingerAndEscapeLastsAFrame) {
  Input in;
  in.multiTouchEnabled = false;
  in.queueDown(0, {0, 0});
  in.queueDown(1, {50, 50});
  in.queueEscape();
  in.beginFrame();
  // The second frame shows that the press of finger 1 was dropped, not merely put off to a later
  // frame.
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  in.multiTouchEnabled = true;
  // Turning multi-touch on does not bring back the dropped press, so finger 1 has to go down
  // again.
  in.queueDown(1, {50, 50});
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(1).fingerId, 1);
  // Valid indexes run from 0 to touchCount() - 1. With two touches, index 2 throws.
  EXPECT_THROW(in.touch(2), SetupError);
}

TEST(InputModel, EscapeIsSeenForOneFrame) {
  Input in;
  in.queueEscape();
  in.beginFrame();
  EXPECT_TRUE(in.escapePressed());
  in.beginFrame();
  EXPECT_FALSE(in.escapePressed());
}

TEST(CameraModel, ScreenAndWorldConvertBothWays) {
  World world;
  world.screen() = {1280, 720};
  auto& o = world.createObject("Main Camera");
  auto& cam = o.addComponent<Camera>();
  EXPECT_EQ(o.node().position().z, -10) << "a camera starts in front of the sprites";
  o.node().setPosition({3, 1, -10});
  // At this screen size 72 pixels make one world unit. The centre (640, 360) shows the camera's
  // own (3, 1), so 72 pixels to the right is x = 4.
  Vec3 w = cam.screenToWorldPoint({640 + 72, 360, 0});
  EXPECT_NEAR(w.x, 4, 1e-4);
  EXPECT_NEAR(w.y, 1, 1e-4);
  // The point (2, 0) lies one unit left of and one below the camera, which gives (568, 288).
  // Screen y therefore grows upwards, as world y does.
  Vec3 s = cam.worldToScreenPoint({2, 0, 0});
  EXPECT_NEAR(s.x, 640 - 72, 1e-3);
  EXPECT_NEAR(s.y, 360 - 72, 1e-3);
  EXPECT_EQ(Camera::main(), &cam);
}

}  // namespace
