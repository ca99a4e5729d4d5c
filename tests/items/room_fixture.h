// A small room built in code: camera with the touch dispatcher, camera controller and item
// mover, a shared sound player, a background, and helpers to add items, areas and ground and
// to touch the screen in world coordinates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/camera_controller.h"
#include "input/game_manager.h"
#include "input/input_types.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/items_types.h"
#include "items/placing_object_data.h"
#include "items/placing_object_data_event_handler.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/camera.h"
#include "platform/core/core_types.h"
#include "platform/core/log.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/other_hold.h"

namespace playrooms::testing {

using testing_support::holdOff;
using testing_support::releaseHold;

// A sprite of the given size in world units, without any file.
inline Sprite boxSprite(float w, float h) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = "test/box";
  s->pixelWidth = static_cast<int>(w * 100);
  s->pixelHeight = static_cast<int>(h * 100);
  return s;
}

class Room : public ::testing::Test {
 protected:
  World world;
  SceneObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  SceneObject* background = nullptr;
  SoundManager* sound = nullptr;
  AudioChannel* effects = nullptr;
  float dt = 1.0f / 60.0f;

  void SetUp() override {
    Log::clear();
    registerCoreTypes(TypeRegistry::global());
    registerInputTypes(TypeRegistry::global());
    registerItemTypes(TypeRegistry::global());
    world.screen() = {1280, 720};
  }
  // Builds the fixed part of the room; call after adding what must exist before awake.
  void buildRoom(float backgroundWidth = 30, float backgroundHeight = 10, int minimumOrder = 0) {
    world.beginLoad();
    background = &world.createObject("Background");
    auto& bgView = background->addComponent<SpriteView>();
    bgView.sprite = boxSprite(backgroundWidth, backgroundHeight);
    bgView.sortingLayerName = "Background";

    cameraObject = &world.createObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->node().setPosition({0, 0, -10});
    camera = &cameraObject->addComponent<Camera>();
    auto& dispatcher = cameraObject->addComponent<MainScript>();
    dispatcher.bgTransform = Ref<Node>(&background->node());
    dispatcher.minimumSortingOrderForScene = minimumOrder;

    auto& soundObject = world.createObject("Sound");
    sound = &soundObject.addComponent<SoundManager>();
    effects = &soundObject.addComponent<AudioChannel>();
    effects->playOnAwake = false;
    auto& loops = soundObject.addComponent<AudioChannel>();
    loops.playOnAwake = false;
    sound->effectSource = Ref<AudioChannel>(effects);
    sound->loopSource = Ref<AudioChannel>(&loops);
    world.endLoad();
  }

  SceneObject& ground(const std::string& name, Vec3 position, float width = 30, float height = 1) {
    auto& parent = world.createObject(name + "Room");
    auto& strip = world.createObject(name, &parent.node());
    strip.tag = "Ground";
    strip.node().setPosition(position);
    auto& box = strip.addComponent<BoxCollider>();
    box.setSize({width, height});
    box.setIsTrigger(true);
    return strip;
  }

  // An item whose sprites have the given orders (first on the item, the rest on children).
  // With a parent, `position` is local to it. T is the kind of item (a plain Interactable unless
  // a test needs its own kind).
  template <class T = Interactable>
  T& item(const std::string& name, Vec3 position, std::vector<int> orders = {0}, float size = 1,
          Node* parent = nullptr) {
    auto& o = world.createObject(name, parent);
    if (parent) o.node().setLocalPosition(position);
    else o.node().setPosition(position);
    for (size_t i = 0; i < orders.size(); ++i) {
      SceneObject& holder = i == 0 ? o : world.createObject(name + "Part" + std::to_string(i), &o.node());
      auto& view = holder.addComponent<SpriteView>();
      view.sprite = boxSprite(size, size);
      view.sortingOrder = orders[i];
    }
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({size, size});
    return o.addComponent<T>();
  }

  // An area with points at the given local offsets; its reference drawing has `referenceOrder`.
  PlacingObjectData& area(const std::string& name, Vec3 position, Vec2 size, std::vector<Vec3> points,
                          int referenceOrder = 5) {
    auto& o = world.createObject(name);
    o.node().setPosition(position);
    auto& view = o.addComponent<SpriteView>();
    view.sprite = boxSprite(size.x, size.y);
    view.sortingOrder = referenceOrder;
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    auto& area = o.addComponent<PlacingObjectData>();
    area.objectForReference_SP = Ref<SpriteView>(&view);
    for (size_t i = 0; i < points.size(); ++i) {
      auto& p = world.createObject("Point", &o.node());
      p.node().setLocalPosition(points[i]);
      area.arrayOfPoints.emplace_back(&p.node());
    }
    return area;
  }

  static void accept(Interactable& item, PlacingObjectData& area) {
    item.arrayOfAreasToCollideWith.emplace_back(area.object().getComponent<Collider>());
  }

  // ---- driving ----
  Vec2 toScreen(Vec2 worldPoint) const {
    Vec3 s = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    return {s.x, s.y};
  }
  void frame() { world.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void runSeconds(float s) { frames(static_cast<int>(s / dt + 0.5f)); }
  void down(Vec2 worldPoint) {
    world.input().queueDown(0, toScreen(worldPoint));
    frame();
  }
  void move(Vec2 worldPoint) {
    world.input().queueMove(0, toScreen(worldPoint));
    frame();
  }
  void up() {
    world.input().queueUp(0);
    frame();
  }
  // Picks up at `from`, carries to `to` in a few moves and lets go; then lets the drop settle.
  void drag(Vec2 from, Vec2 to, float settleSeconds = 1.0f) {
    down(from);
    for (int i = 1; i <= 4; ++i) move(from + (to - from) * (static_cast<float>(i) / 4));
    up();
    runSeconds(settleSeconds);
  }
  // The run's shared switches, as this room's world holds them.
  ItemMover::Shared& mover() { return ItemMover::shared(world); }
  SceneObject* held() { return mover().selectedItem.get(); }
};

}  // namespace playrooms::testing
