// A run with one ad manager in a world of its own, the ads service stand-in behind it, the
// preferences in memory, and helpers to step real time and read what reached the service.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "platform/ads/ads_simulation.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/service_calls.h"
#include "platform/prefs/prefs.h"

namespace playrooms::test {

// The device, the ads simulation, the preferences and the log are shared by the whole process, so
// they are put back around each test and nothing carries over from one to the next.
class AdsFixture : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the world and its ads service already exist when
  // the shared state is reset.
  AdsFixture() {
    Device::reset();
    AdsSimulation::reset();
    Prefs::global().close();
    Log::clear();
  }
  ~AdsFixture() override {
    Device::reset();
    AdsSimulation::reset();
    Prefs::global().close();
  }

  World world;
  // Must stay declared after world, which it is taken from: members are initialised in the order
  // of their declaration.
  SimulatedAdsService& service = world.system<SimulatedAdsService>();

  MobAdsNetwork& makeManager(std::vector<std::string> ids = {"inter-a", "inter-b", "inter-c"}) {
    SceneObject& o = world.createObject("MobAdsNetwork");
    MobAdsNetwork& m = o.addComponent<MobAdsNetwork>();
    // Set after the component is added, so a test must call InitializeAds itself once the ids are
    // in place. An empty list is allowed.
    m.InterstitialIds = std::move(ids);
    m.PackageName = "org.example.playrooms";
    return m;
  }
  // With the default of -1 "ConsentSet" is not written at all, which is how a player who was never
  // asked is set up.
  static void acceptPolicy(int consent = -1) {
    Prefs::global().setInt("PolicyOff", 100);
    if (consent >= 0) Prefs::global().setInt("ConsentSet", consent);
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
  // Adding 0.5 rounds to the nearest frame, so a product such as 4.9 * 60 that falls just under
  // 294 does not lose one.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // The calls of the ads service with this name, oldest first.
  static std::vector<ServiceCall> adsCalls(const std::string& call = {}) {
    std::vector<ServiceCall> out;
    for (const ServiceCall& c : ServiceCalls::of("ads"))
      if (call.empty() || c.call == call) out.push_back(c);
    return out;
  }
  static std::vector<std::string> loadedUnits(const std::string& kind) {
    std::vector<std::string> out;
    for (const ServiceCall& c : adsCalls("load"))
      if (c.detail.value("ad", "") == kind) out.push_back(c.detail.value("unit", ""));
    return out;
  }
  static int loadedAds(const std::string& kind) {
    int n = 0;
    // Counts finished loads, whereas loadedUnits lists the requests; a load that failed or is
    // still pending appears only there.
    for (const ServiceCall& c : adsCalls("loaded")) n += c.detail.value("ad", "") == kind;
    return n;
  }
  static int linesAt(LogLevel level) {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.level == level;
    return n;
  }
  static int warningLines() { return linesAt(LogLevel::Warning); }
  static int errorLines() { return linesAt(LogLevel::Error); }
};

}  // namespace playrooms::test
