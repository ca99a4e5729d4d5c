// A child let loose on the menus from a fresh profile: random taps anywhere and now and then the
// back key, for ten minutes of play. Nothing may log a problem, a child's taps never get past
// the parental gate, the ads are never started before the privacy policy is accepted, and the
// child is never stuck: time only stands still under the open popup, and input is only blocked
// by the covers for as long as they take.
// The child wanders into the rooms and out again by their own settings popup and back key.
#include "menus/menu_fixture.h"

#include <algorithm>
#include <set>

#include "menus/ads_link.h"
#include "menus/parental_gate.h"
#include "menus/setting_popup.h"

namespace playrooms::test {
namespace {

struct WatchedAds : AdsLink {
  int startsBeforeConsent = 0, starts = 0;
  void InitializeAds() override {
    ++starts;
    if (Prefs::global().getInt("PolicyOff") != 100) ++startsBeforeConsent;
  }
};

class MenuSoak : public MenuFixture {};

TEST_F(MenuSoak, RandomTapsFromAFreshProfileNeverBreakOrStickTheGame) {
  auto ads = std::make_shared<WatchedAds>();
  AdsLink::install(world, ads);
  open(0);
  uint32_t state = 2024;
  auto next = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  std::set<int> visited;
  bool inRoom = false;
  int roomsLeft = 0;  // times a room was left by its own way out
  // When each condition began (-1: it does not hold), and the longest stretch seen.
  double blockedSince = -1, loadingSince = -1, longestBlock = 0, longestLoading = 0;
  auto stretch = [&](bool holds, double& since, double& longest) {
    const double now = world.time().realtime;
    if (!holds) since = -1;
    else if (since < 0) since = now;
    else longest = std::max(longest, now - since);
  };
  while (world.time().realtime < 600) {
    if (next(40) == 0) {
      backKey();
    } else {
      tapAt({static_cast<float>(next(1280)), static_cast<float>(next(720))});
    }
    for (int f = next(20); f > 0; --f) frame();
    visited.insert(scene());
    if (Device::quitRequested()) {  // the quit button: the child starts the game again
      Device::reset();
      ASSERT_EQ(loadStartSceneIndex(world, 0), "");
    }
    if (inRoom && scene() < 3) ++roomsLeft;
    inRoom = scene() >= 3;

    SettingPopup* popup = SettingPopup::onMainCamera(world);
    ParentalGate* gate = world.findComponent<ParentalGate>();
    const bool panelOwnsInput = (popup && popup->popupOpen()) || (gate && gate->asking());
    stretch(gm().ForUI && !panelOwnsInput, blockedSince, longestBlock);
    stretch(scene() == 1, loadingSince, longestLoading);
    ASSERT_FALSE(world.time().timeScale == 0 && !panelOwnsInput) << "time stands still with no popup open";
  }
  EXPECT_TRUE(noWarnings());
  EXPECT_EQ(serviceCalls("url"), 0);
  EXPECT_EQ(ads->startsBeforeConsent, 0);
  EXPECT_GT(ads->starts, 0);
  EXPECT_LT(longestBlock, 4.0);
  EXPECT_LT(longestLoading, 6.0);
  for (int index : {0, 1, 2}) EXPECT_TRUE(visited.count(index)) << "never reached scene " << index;
  EXPECT_GE(*visited.rbegin(), 3) << "never reached a room";
  EXPECT_GT(roomsLeft, 0) << "never found the way out of a room";
}

}  // namespace
}  // namespace playrooms::test
