// Panning the view within the background.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

using CameraTest = Room;

// Checks how far the camera may pan and what stops it, in rooms built with backgrounds of chosen
// width. Touches are queued in screen pixels where the exact distance matters, and each is
// followed by a frame so that the controller sees it. The view is 10 units high, so its half width
// is 5 times the aspect ratio, and the limits are half the background's width less that. At
// 1280x720 a background 30 wide gives 15 - 8.89 = 6.11.
TEST_F(CameraTest, LimitsFollowTheAspectRatio) {
  struct Case {
    int w, h;
    float expectedMax;
  };
  // Background 30 wide: max x = 15 - 5 * aspect.
  for (Case c : {Case{1280, 720, 15 - 5 * 1280.0f / 720}, Case{2400, 1080, 15 - 5 * 2400.0f / 1080},
                 Case{1024, 768, 15 - 5 * 1024.0f / 768}}) {
    world.screen() = {c.w, c.h};
    if (cameraObject) {
      world.destroy(*cameraObject);
      world.destroy(*background);
      frame();
    }
    buildRoom(30, 10);
    frame();
    auto* controller = cameraObject->getComponent<CameraController>();
    EXPECT_NEAR(controller->maximum_CameraX, c.expectedMax, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(controller->minimum_CameraX, -c.expectedMax, 1e-3);
  }
}

TEST_F(CameraTest, DraggingEmptySceneLeftMovesTheViewRightUpToTheEdge) {
  buildRoom(30, 10);
  frame();
  world.input().queueDown(0, {1000, 360});
  frame();
  world.input().queueMove(0, {800, 360});
  frame();
  // 10 units over 720 pixels, so dragging 200 pixels left moves the view about 2.78 units right.
  float unitsPerPixel = 10.0f / 720;
  EXPECT_NEAR(cameraObject->node().position().x, 200 * unitsPerPixel, 1e-3);
  EXPECT_NEAR(cameraObject->node().position().z, -10, 1e-4);
  // From 800 to -5000 is about 80 units, far past the edge, so the limit alone decides where the
  // view ends.
  world.input().queueMove(0, {-5000, 360});
  frame();
  EXPECT_NEAR(cameraObject->node().position().x, cameraObject->getComponent<CameraController>()->maximum_CameraX, 1e-3);
}

TEST_F(CameraTest, DraggingAPropNeverMovesTheView) {
  buildRoom(30, 10);
  item("Ball", {0, 0, 0});
  frame();
  down({0, 0});
  // Two moves, so that a pan computed from the change between frames would show as well.
  move({-3, 0});
  move({-6, 0});
  EXPECT_NEAR(cameraObject->node().position().x, 0, 1e-4);
}

TEST_F(CameraTest, CoveringTheSceneFreezesThePanAtOnce) {
  buildRoom(30, 10);
  frame();
  world.input().queueDown(0, {1000, 360});
  frame();
  world.input().queueMove(0, {900, 360});
  frame();
  // Taken after a first pan of 100 pixels, with the finger still down; the flag has to stop a pan
  // already under way, not just a new one.
  float x = cameraObject->node().position().x;
  GameManager::Instance(world).ForUI = true;
  world.input().queueMove(0, {500, 360});
  frame();
  EXPECT_EQ(cameraObject->node().position().x, x);
}

TEST_F(CameraTest, ANarrowBackgroundPinsTheCameraToALimit) {
  buildRoom(6, 10);
  frame();
  world.input().queueDown(0, {600, 360});
  frame();
  world.input().queueMove(0, {500, 360});
  frame();
  auto* controller = cameraObject->getComponent<CameraController>();
  // Half the background is 3, so the maximum is 3 - 5 * aspect, which is negative for any aspect
  // above 0.6, and the minimum is its opposite. The limits have then changed places.
  ASSERT_GT(controller->minimum_CameraX, controller->maximum_CameraX);
  // Below the low limit, so it takes that one.
  EXPECT_NEAR(cameraObject->node().position().x, controller->minimum_CameraX, 1e-4);
}

}  // namespace
}  // namespace playrooms::testing
