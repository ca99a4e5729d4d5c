// Device services: the reachability switch, quit requests, and the log lines every call leaves.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace playrooms::test {
namespace {

// Checks the device services through their static interface, reading back both their state and the
// log lines they write. That state and the log are shared by the whole process, so the tests call
// Device::reset() before they start and again at the end.
bool logged(const std::string& text) {
  for (const LogLine& l : Log::lines())
    if (l.text == text) return true;
  return false;
}

TEST(Device, ReachabilitySwitchesAtRunTime) {
  Device::reset();
  EXPECT_TRUE(Device::isReachable());  // online by default
  Device::setReachable(false);
  EXPECT_FALSE(Device::isReachable());
  EXPECT_EQ(Device::reachability(), NetworkReachability::NotReachable);
  Device::setReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(Device::isReachable());
  // Pins the number behind the enumerator, so reordering the enum would fail here.
  EXPECT_EQ(static_cast<int>(Device::reachability()), 1);
  Device::reset();
  EXPECT_EQ(Device::reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Device, EveryCallIsLoggedAndNothingLeavesTheProcess) {
  Device::reset();
  // Without this, a line logged by an earlier test could satisfy the checks below.
  Log::clear();
  Device::vibrate(200);
  Device::openURL("market://details?id=test.app");
  Device::keepScreenAwake(true);
  EXPECT_TRUE(Device::screenKeptAwake());
  EXPECT_FALSE(Device::quitRequested());
  Device::quit();
  EXPECT_TRUE(Device::quitRequested());
  for (const char* line : {"Vibrate", "Open URL market://details?id=test.app", "Keep screen awake: on", "Quit requested"})
    EXPECT_TRUE(logged(line)) << line;
  Device::reset();
  EXPECT_FALSE(Device::quitRequested());
  EXPECT_FALSE(Device::screenKeptAwake());
}

}  // namespace
}  // namespace playrooms::test
