// The menus' calls reach the real ad manager and rating prompt once the app has joined them.
#include <gtest/gtest.h>

#include "app/register_all.h"
#include "menus/ads_link.h"
#include "menus/rating_link.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/service_calls.h"
#include "platform/headless/scene_start.h"
#include "platform/prefs/prefs.h"

namespace playrooms {
namespace {

int callsOf(const std::string& service, const std::string& name) {
  int n = 0;
  for (const ServiceCall& c : ServiceCalls::of(service)) n += c.call == name;
  return n;
}

TEST(ServiceLinks, TheMenusStartTheAdManagerOnlyAfterThePolicyAndCountRatingEvents) {
  registerAllTypes(TypeRegistry::global());
  Prefs::global().close();  // in memory: never the player's own file
  ServiceCalls::clear();
  World world;
  setUpWorldSystems(world);
  ASSERT_EQ(loadStartSceneIndex(world, 0), "");  // the menu holds the ad manager

  AdsLink::of(world).InitializeAds();
  EXPECT_EQ(callsOf("ads", "initialize"), 0) << "the policy is not accepted yet";
  Prefs::global().setInt("PolicyOff", 100);
  AdsLink::of(world).InitializeAds();
  EXPECT_EQ(callsOf("ads", "initialize"), 1);
  EXPECT_FALSE(AdsLink::of(world).isInterstitialLoaded()) << "nothing is loaded before start-up answers";

  RatingLink::of(world).CountCustomEvent();
  EXPECT_EQ(callsOf("rating", "countEvent"), 1);
  Prefs::global().close();
}

}  // namespace
}  // namespace playrooms
