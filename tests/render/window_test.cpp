// The window's input routing, and one run of the real frame loop on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/sdl/touch_router.h"
#include "platform/sdl/window.h"
#include "render/render_fixture.h"

using namespace playrooms;

namespace {

// Checks how SDL events turn into game input, first by handing events straight to the router and
// then by running the real frame loop. Both halves build their touches with this helper, whose x
// and y are fractions of the window measured from the top left. Input is read after beginFrame in
// the router test, while in the loop test a scripted behaviour queues events from inside update,
// because runWindow holds the test's thread until it returns. What the script recorded is checked
// afterwards.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

TEST(TouchRouterTest, FingersGetTheLowestFreeIdAndScreenPixelsFromTheBottom) {
  Input input;
  TouchRouter router;
  const SDL_TouchID mouse = SDL_MOUSE_TOUCHID, screen = 42;
  auto route = [&](SDL_Event e) { return router.handle(e, input, 200, 100); };

  EXPECT_TRUE(route(finger(SDL_FINGERDOWN, mouse, 0, 0.25f, 0.125f)));
  EXPECT_TRUE(route(finger(SDL_FINGERDOWN, screen, 9001, 0.5f, 0.5f)));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);  // the mouse came first: finger 0
  EXPECT_EQ(input.touch(0).position, (Vec2{50, 87.5f}));
  EXPECT_EQ(input.touch(1).fingerId, 1);
  EXPECT_TRUE(input.pointerWentDown());

  // The mouse lifts; the lift's own position counts, as a move in one frame and the lift in the
  // next. The next finger down takes the freed id 0, not 2.
  route(finger(SDL_FINGERUP, mouse, 0, 0.375f, 0.125f));
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).position, (Vec2{75, 87.5f}));
  input.beginFrame();
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_EQ(input.touch(0).position, (Vec2{75, 87.5f}));
  route(finger(SDL_FINGERDOWN, screen, 7, 1, 1));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(1).fingerId, 0);
  EXPECT_EQ(input.touch(1).position, (Vec2{200, 0}));

  // Unknown fingers and other events are ignored; losing focus cancels what is held.
  route(finger(SDL_FINGERMOTION, screen, 12345, 0, 0));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(route(key));
  router.cancelAll(input);
  EXPECT_EQ(router.fingersDown(), 0u);
  input.beginFrame();
  for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Cancelled);
}

TEST(WindowOptionsTest, ReadsItsFlagsAndLeavesTheRest) {
  const char* argv[] = {"playrooms", "--fullscreen", "--scene=Kitchen", "--no-vsync", "--size=800x600", "--size=bad"};
  // "--scene=Kitchen" is passed over without failing, and the malformed "--size=bad" leaves the
  // earlier 800 by 600 in place.
  WindowOptions o = WindowOptions::fromArgs(6, argv);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.vsync);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  const char* plain[] = {"playrooms"};
  WindowOptions d = WindowOptions::fromArgs(1, plain);
  EXPECT_FALSE(d.fullscreen);
  EXPECT_EQ(d.width, 1280);
  EXPECT_EQ(d.height, 720);
}

namespace {

// Drives the loop from inside: a click at frame 2, Escape and F12 at frame 3, close at frame 5.
class Script : public Behaviour {
 public:
  int frames = 0;
  Vec2 seenAt{-1, -1};
  bool sawEscape = false;
  void update() override {
    ++frames;
    Input& in = object().world().input();
    // Input is read before this frame's events are pushed, so the click queued in frame 2 can be
    // seen from frame 3 at the earliest.
    if (in.pointerWentDown()) seenAt = in.pointerPosition();
    // Kept once true, since a key press is not reported in every later frame and the test looks
    // only after the loop ends.
    sawEscape = sawEscape || in.escapePressed();
    SDL_Event e{};
    if (frames == 2) {
      e = finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f);
      SDL_PushEvent(&e);
    } else if (frames == 3) {
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&e);
      // SDL_PushEvent copies the event into the queue, so the same variable can be changed and
      // pushed again.
      e.key.keysym.sym = SDLK_F12;
      SDL_PushEvent(&e);
    } else if (frames == 5) {
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  }
};

}  // namespace

struct WindowRunTest : playrooms::testing_render::RenderFixture {};

TEST_F(WindowRunTest, RunsFramesRoutesInputAndWritesAScreenshot) {
  // Has to be set before SDL starts its video system. The last argument replaces a value already
  // in the environment, so the test needs no display.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  sprite("red.svg");
  auto& script = world.createObject("Script").addComponent<Script>();
  auto dir = std::filesystem::temp_directory_path() / ("playrooms_window_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);

  WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.vsync = false;
  options.screenshotDirectory = dir.string();
  ASSERT_EQ(runWindow(world, options), 0);

  // The quit event pushed during frame 5 ends the loop before a sixth update.
  EXPECT_EQ(script.frames, 5);
  // SetUp made the screen 160 by 120, so these values show that the loop passed the window's size
  // on to the world.
  EXPECT_EQ(world.screen().width, 320);
  EXPECT_EQ(world.screen().height, 200);
  EXPECT_EQ(script.seenAt, (Vec2{160, 150}));  // y flipped: a quarter down is 150 px up
  EXPECT_TRUE(script.sawEscape);
  int pngs = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir)) pngs += f.path().extension() == ".png";
  // F12 was pushed once, so exactly one picture is expected even though several frames ran.
  EXPECT_EQ(pngs, 1);
  std::filesystem::remove_all(dir);
}
