// The game's real scenes in one world, driven frame by frame as a player would: taps on the
// UI objects by their paths, the back key, and a look at the flags, preferences and log.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/register_all.h"
#include "input/game_manager.h"
#include "platform/core/log.h"
#include "platform/device/service_calls.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/scene_start.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes(TypeRegistry::global());
    Prefs::global().close();
    Device::reset();
    Log::clear();
    setUpWorldSystems(world);
  }
  void TearDown() override { Prefs::global().close(); }

  void open(int buildIndex) { ASSERT_EQ(loadStartSceneIndex(world, buildIndex), ""); }
  void frame() { world.frame(kDt); }
  // Runs until `seconds` of real time have passed since the start.
  void runUntil(double seconds) {
    while (world.time().realtime < seconds - 1e-6) frame();
  }
  void run(double seconds) { runUntil(world.time().realtime + seconds); }

  SceneObject* object(const std::string& path) { return world.findByPath(path); }
  bool shown(const std::string& path) {
    SceneObject* o = object(path);
    return o && o->activeInHierarchy();
  }
  // The picture a UI image shows, by file path.
  std::string look(const std::string& path) {
    SceneObject* o = object(path);
    UiImage* image = o ? o->getComponent<UiImage>() : nullptr;
    return image && image->sprite ? image->sprite->path : std::string();
  }
  // The centre of a UI object on screen; fails the test when it is not laid out.
  Vec2 centreOf(const std::string& path) {
    SceneObject* o = object(path);
    if (!o) {
      ADD_FAILURE() << "no object " << path;
      return {};
    }
    auto r = world.system<UiSystem>().rectOf(*o);
    if (!r) {
      ADD_FAILURE() << path << " is not on screen";
      return {};
    }
    return {r->x + r->width / 2, r->y + r->height / 2};
  }
  void tapAt(Vec2 p) {
    world.input().queueDown(0, p);
    frame();
    world.input().queueUp(0);
    frame();
  }
  void tap(const std::string& path) { tapAt(centreOf(path)); }
  void backKey() {
    world.input().queueEscape();
    frame();
  }

  GameManager& gm() { return GameManager::Instance(world); }
  int scene() const { return world.activeSceneIndex; }
  static int pref(const std::string& key) { return Prefs::global().getInt(key); }
  // How often the game called an outside service ("url", "vibrate", "rating"...), by its record.
  static int countLog(const std::string& part) {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.text.find(part) != std::string::npos;
    return n;
  }
  static int serviceCalls(const std::string& service) { return static_cast<int>(ServiceCalls::of(service).size()); }
  static int warningLines() {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.level == LogLevel::Warning;
    return n;
  }
  static bool noWarnings() {
    for (const LogLine& l : Log::lines())
      if (l.level > LogLevel::Info) {
        ADD_FAILURE() << l.text;
        return false;
      }
    return true;
  }

  static constexpr float kDt = 1.0f / 60;
  World world;
};

}  // namespace playrooms::test
