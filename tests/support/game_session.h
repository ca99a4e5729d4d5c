// The whole game in process, frame by frame, as the headless runner plays it: a world with the
// session's systems, the first scene by build index, a profile in memory that has answered the
// privacy screen, and one finger (0) driven in screen pixels. Tests that go from room to room
// through the menus use it to find what to touch on the screen they are on, instead of
// guessing pixels ahead of time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/register_all.h"
#include "input/game_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "platform/ads/ads_simulation.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/scene_start.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace playrooms::testing_support {

class GameSession {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr double kCoverSeconds = 1.6;

  explicit GameSession(int startIndex) {
    registerAllTypes(TypeRegistry::global());
    Log::setEcho(false);
    Log::clear();
    Device::reset();
    AdsSimulation::reset();
    Prefs& prefs = Prefs::global();
    prefs.close();
    prefs.deleteAll();
    // The privacy screen and the ads question were answered on an earlier day.
    for (const char* key : {"IsFirstTime", "Music", "Volume", "vibration", "Level1"}) prefs.setInt(key, 1);
    prefs.setInt("PolicyOff", 100);
    prefs.setInt("ConsentSet", 0);
    world.screen() = {1280, 720};
    Log::setClock(world.time().time);
    setUpWorldSystems(world);
    std::string error = loadStartSceneIndex(world, startIndex);
    EXPECT_EQ(error, "");
  }
  ~GameSession() { Prefs::global().deleteAll(); }

  World world;

  int scene() const { return world.activeSceneIndex; }

  void frame() {
    world.frame(kDt);
    sawAd = sawAd || adOnScreen();
  }
  // A full-screen ad has covered the game at some frame of the session.
  bool sawAd = false;
  void seconds(double s) {
    for (double t = 0; t < s; t += kDt) frame();
  }
  // Frames until `done` holds, for at most `most` seconds; false when it never did.
  bool until(const std::function<bool()>& done, double most) {
    for (double t = 0; t < most; t += kDt) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // Into the play room `index`, past its opening cover (which goes 1.5 s after the room opens)
  // and any full-screen ad that came up on the way, closed with the back key as a parent would.
  bool enterRoom(int index, double most = 20) {
    if (!until([&] { return scene() == index; }, most)) return false;
    seconds(kCoverSeconds);
    closeAds();
    return until([&] { return !GameManager::sceneCovered(world); }, 2);
  }
  bool adOnScreen() {
    SimulatedAdsService* ads = world.findSystem<SimulatedAdsService>();
    return ads && ads->fullScreenAdShown();
  }
  void closeAds() {
    for (int tries = 0; tries < 3 && adOnScreen(); ++tries) {
      escape();
      seconds(0.1);
    }
  }

  void down(Vec2 screen) {
    world.input().queueDown(0, screen);
    frame();
  }
  void move(Vec2 screen) {
    world.input().queueMove(0, screen);
    frame();
  }
  void up() {
    world.input().queueUp(0);
    frame();
  }
  void tap(Vec2 screen) {
    down(screen);
    up();
  }
  // A tap on a UI button once it has come on screen and takes presses (a popup grows in
  // first, the menu's buttons wait for its opening).
  void press(const std::string& path) {
    closeAds();
    SceneObject* o = world.findByPath(path);
    bool ready = until([&] {
      auto rect = o ? world.system<UiSystem>().rectOf(*o) : std::nullopt;
      UiButton* b = o ? o->getComponent<UiButton>() : nullptr;
      return rect && rect->width > 1 && (!b || b->interactable);
    }, 5);
    EXPECT_TRUE(ready) << path << " never took presses";
    tap(button(path));
  }
  void escape() {
    world.input().queueEscape();
    frame();
  }

  Vec2 onScreen(Vec3 worldPoint) {
    Camera* camera = Camera::main(world);
    if (!camera) {
      ADD_FAILURE() << "no camera in scene " << scene();
      return {};
    }
    Vec3 s = camera->worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  // The centre of a UI object on screen, by its path.
  Vec2 button(const std::string& path) {
    SceneObject* o = world.findByPath(path);
    if (!o) {
      ADD_FAILURE() << "no " << path << " in scene " << scene();
      return {};
    }
    auto rect = world.system<UiSystem>().rectOf(*o);
    if (!rect) {
      ADD_FAILURE() << path << " is not on screen";
      return {};
    }
    return {rect->x + rect->width / 2, rect->y + rect->height / 2};
  }
  bool overUi(Vec2 screen) { return world.system<UiSystem>().isOverUi(screen); }

  SceneObject* held() { return ItemMover::shared(world).selectedItem.get(); }

  // A draggable item whose middle is on screen and clear of the UI, the first the room lists.
  Interactable* itemOnScreen() {
    for (Interactable* item : world.findComponents<Interactable>()) {
      if (!item->isAllowToDrag || !item->object().getComponent<Collider>()) continue;
      Vec2 s = onScreen(item->object().getComponent<Collider>()->bounds().center);
      if (s.x < 80 || s.x > 1200 || s.y < 80 || s.y > 640 || overUi(s)) continue;
      if (pressPicks(*item, s)) return item;
    }
    return nullptr;
  }
  Vec2 middleOf(Interactable& item) { return onScreen(item.object().getComponent<Collider>()->bounds().center); }

  // A point of the room where nothing but the background lies: a drag there pans.
  std::optional<Vec2> emptySpot() {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    Physics& physics = world.system<Physics>();
    for (float y = 600; y >= 120; y -= 40) {
      for (float x = 200; x <= 1080; x += 40) {
        Vec3 w = camera->screenToWorldPoint({x, y, 0});
        if (!overUi({x, y}) && physics.overlapCircleAll({w.x, w.y}, 0.3f).empty()) return Vec2{x, y};
      }
    }
    return std::nullopt;
  }

 private:
  // Whether a press at `s` would find `item` on top: the item mover's own choice.
  bool pressPicks(Interactable& item, Vec2 s) {
    Camera* camera = Camera::main(world);
    Vec3 w = camera->screenToWorldPoint({s.x, s.y, 0});
    Interactable* best = nullptr;
    int bestOrder = -100;
    for (Collider* c : world.system<Physics>().overlapCircleAll({w.x, w.y}, 0.1f)) {
      Interactable* i = c->object().getComponent<Interactable>();
      if (!i || !i->isAllowToDrag) continue;
      if (int order = i->GetHighestSortingOrderTapping(); order > bestOrder) {
        bestOrder = order;
        best = i;
      }
    }
    return best == &item;
  }
};

}  // namespace playrooms::testing_support
