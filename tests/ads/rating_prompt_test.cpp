// The rating prompt stand-in: its conditions follow the counted events deterministically, it
// covers the screen and raises the showing hook while up, and a rating is remembered for good.
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/service_calls.h"
#include "platform/prefs/prefs.h"
#include "platform/rating/rating_prompt.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {
namespace {

// Drives the prompt through a world as a scene would: ask whether to show it, count the event,
// then click a button on its card. Device state, preferences and the showing hook are reached
// through static or global calls and so outlive one test, which is why both ends of the fixture
// put them back. The hook captures the fixture, so the destructor removes it before hookCalls is
// gone. The prompt reference is obtained from world, so world must stay declared above it.
class RatingPromptTest : public ::testing::Test {
 protected:
  RatingPromptTest() {
    Device::reset();
    Prefs::global().close();
    RatingPrompt::setShowingHook([this](World&, bool shown) { hookCalls.push_back(shown); });
  }
  ~RatingPromptTest() override {
    RatingPrompt::setShowingHook(nullptr);
    Prefs::global().close();
  }
  std::vector<bool> hookCalls;
  World world;
  RatingPrompt& prompt = RatingPrompt::of(world);

  // One visit of the selection scene: ask, then count, as the scene does.
  bool visit() {
    // Asking before counting means visit n is judged with n - 1 events counted: the third visit
    // asks with 2.
    bool shown = prompt.ShowIfConditionsMet();
    prompt.CountCustomEvent();
    return shown;
  }
  void press(const char* button) {
    SceneObject* o = world.findByPath(std::string("/RatingPrompt/Card/") + button);
    // A failed ASSERT returns from press alone; the calling test still goes on.
    ASSERT_NE(o, nullptr) << button;
    o->getComponent<UiButton>()->click();
    world.frame(1.0f / 60);
  }
};

TEST_F(RatingPromptTest, ShowsOnTheThirdVisitThenEveryThirdUntilRatedOrThreeTimes) {
  std::vector<int> shownAt;
  for (int v = 1; v <= 15; ++v) {
    if (visit()) {
      shownAt.push_back(v);
      EXPECT_FALSE(prompt.ShowIfConditionsMet()) << "never twice at once";
      press("Later");
    }
  }
  // Visits 12 and 15 would fit the rhythm too, but three showings are the limit, while the events
  // go on counting.
  EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(Prefs::global().getInt(RatingPrompt::kEventsKey), 15) << "kept in the preference store";
}

TEST_F(RatingPromptTest, ARatingIsRememberedAndOpensNothing) {
  for (int v = 0; v < 2; ++v) visit();
  ASSERT_TRUE(visit());
  press("Rate");
  EXPECT_FALSE(prompt.showing());
  for (int v = 0; v < 10; ++v) EXPECT_FALSE(visit());
  EXPECT_TRUE(ServiceCalls::of("url").empty()) << "rating stays inside the game";
  auto closed = ServiceCalls::of("rating");
  EXPECT_EQ(closed.front().call, "request");
}

TEST_F(RatingPromptTest, WhileShownItCoversTheScreenAndTellsTheHook) {
  for (int v = 0; v < 2; ++v) visit();
  ASSERT_TRUE(prompt.ShowIfConditionsMet());
  world.frame(1.0f / 60);
  // A single entry although a frame has run since: the hook reports changes, not frames.
  EXPECT_EQ(hookCalls, std::vector<bool>{true});
  auto& ui = world.system<UiSystem>();
  for (Vec2 p : {Vec2{5, 5}, Vec2{640, 360}, Vec2{1275, 715}}) EXPECT_TRUE(ui.isOverUi(p)) << p.x << "," << p.y;
  press("Later");
  EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ui.isOverUi({640, 360}));
}

}  // namespace
}  // namespace playrooms::test
