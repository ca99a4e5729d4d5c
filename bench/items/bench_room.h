// A room for the item benchmarks, built in code as the game builds one: a camera carrying the
// touch dispatcher (which brings the camera controller and the item mover), the shared sound
// player, a background over the whole 40 x 25 unit world, and helpers for items, ground strips
// and areas. The runtime is set up as the headless game sets it up: every type registered, the
// world's systems attached, dummy video and audio drivers; nothing is drawn.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/scene_start.h"
#include "app/register_all.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "support/lcg.h"

namespace playrooms::bench {

using Clock = std::chrono::steady_clock;

inline double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Once per process, before any world: drivers, logging, preferences and the type registry.
inline void setUpProcess() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::setEcho(false);
  Prefs::global().close();  // a benchmark never touches the player's own file
  registerAllTypes(TypeRegistry::global());
}

// Ends the run when a check of the work fails: a figure for the wrong work is worse than none.
inline void require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "bench: check failed: %s\n", what.c_str());
  std::exit(1);
}

// A sprite of w x h units (100 px per unit), without any file.
inline Sprite boxSprite(float w, float h) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = "generated:box";
  s->pixelWidth = static_cast<int>(w * 100 + 0.5f);
  s->pixelHeight = static_cast<int>(h * 100 + 0.5f);
  return s;
}

constexpr float kWorldWidth = 40;
constexpr float kWorldHeight = 25;
constexpr float kBox = 0.5f;

class Room {
 public:
  World world;
  Camera* camera = nullptr;

  explicit Room(int minimumOrder = 0) {
    world.screen() = {1280, 720};
    setUpWorldSystems(world);

    world.beginLoad();
    auto& background = world.createObject("Background");
    background.node().setPosition({kWorldWidth / 2, kWorldHeight / 2, 0});
    auto& bgView = background.addComponent<SpriteView>();
    bgView.sprite = boxSprite(kWorldWidth, kWorldHeight);
    bgView.sortingLayerName = "Background";

    auto& cameraObject = world.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.node().setPosition({kWorldWidth / 2, kWorldHeight / 2, -10});
    camera = &cameraObject.addComponent<Camera>();
    auto& dispatcher = cameraObject.addComponent<MainScript>();
    dispatcher.bgTransform = Ref<Node>(&background.node());
    dispatcher.minimumSortingOrderForScene = minimumOrder;

    auto& soundObject = world.createObject("Sound");
    auto& sound = soundObject.addComponent<SoundManager>();
    auto& effects = soundObject.addComponent<AudioChannel>();
    effects.playOnAwake = false;
    auto& loops = soundObject.addComponent<AudioChannel>();
    loops.playOnAwake = false;
    sound.effectSource = Ref<AudioChannel>(&effects);
    sound.loopSource = Ref<AudioChannel>(&loops);
    world.endLoad();
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1 / 60.0f);
  }

  // A draggable item: one sprite and a box of `size` units, at a world position.
  Interactable& item(const std::string& name, Vec3 position, float size = kBox) {
    auto& o = world.createObject(name);
    o.node().setPosition(position);
    auto& view = o.addComponent<SpriteView>();
    view.sprite = boxSprite(size, size);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({size, size});
    return o.addComponent<Interactable>();
  }

  // A ground strip (a trigger tagged "Ground") under a room object of its own.
  SceneObject& ground(const std::string& name, Vec3 position, Vec2 size) {
    auto& parent = world.createObject(name + "Room");
    auto& strip = world.createObject(name, &parent.node());
    strip.tag = "Ground";
    strip.node().setPosition(position);
    auto& box = strip.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return strip;
  }

  // An area with points at the given local offsets, drawn by a reference sprite.
  PlacingObjectData& area(const std::string& name, Vec3 position, Vec2 size, const std::vector<Vec3>& points) {
    auto& o = world.createObject(name);
    o.node().setPosition(position);
    auto& view = o.addComponent<SpriteView>();
    view.sprite = boxSprite(size.x, size.y);
    view.sortingOrder = 5;
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    auto& a = o.addComponent<PlacingObjectData>();
    a.objectForReference_SP = Ref<SpriteView>(&view);
    for (const Vec3& offset : points) {
      auto& p = world.createObject("Point", &o.node());
      p.node().setLocalPosition(offset);
      a.arrayOfPoints.emplace_back(&p.node());
    }
    return a;
  }
};

// True when the items' sprite orders follow their heights: each item's order is the scene's
// base order plus the number of items above it (higher on screen = further back).
inline bool ordersFollowHeights(const std::vector<Interactable*>& items, int base = 0) {
  for (Interactable* a : items) {
    int above = 0;
    for (Interactable* b : items)
      if (b->node().position().y > a->node().position().y) ++above;
    if (a->spriteViews().front()->sortingOrder != base + above) return false;
  }
  return true;
}

}  // namespace playrooms::bench
