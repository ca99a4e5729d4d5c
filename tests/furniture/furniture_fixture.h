// The small room of the item tests with the furniture registered, and helpers to build doors,
// shelves behind them and props on the shelves, and to read the sounds that played.
#pragma once

#include <string>
#include <vector>

#include "furniture/furniture_types.h"
#include "input/camera_controller.h"
#include "items/room_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tween.h"

namespace playrooms::testing {

inline AudioClipRef soundClip(const std::string& name) {
  return AudioLibrary::fromRecipeText("sounds/" + name + ".sound.json",
                                      R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})");
}

class FurnitureRoom : public Room {
 protected:
  void SetUp() override {
    Room::SetUp();
    registerFurnitureTypes(TypeRegistry::global());
  }

  // The clip names of every one-shot played so far, without the folder and ending.
  std::vector<std::string> oneShots() {
    std::vector<std::string> out;
    for (const auto& r : world.system<AudioSystem>().records())
      if (r.action == "oneShot") out.push_back(shortName(r.clip));
    return out;
  }
  static std::string shortName(const std::string& path) {
    std::string s = path.substr(path.rfind('/') + 1);
    return s.substr(0, s.find('.'));
  }

  // A picture of the given size with a sprite and, when asked, a box collider of its size.
  SceneObject& picture(const std::string& name, Vec3 position, Vec2 size, bool collider = false, Node* parent = nullptr) {
    auto& o = world.createObject(name, parent);
    o.node().setPosition(position);
    o.addComponent<SpriteView>().sprite = boxSprite(size.x, size.y);
    if (collider) o.addComponent<BoxCollider>().setSize(size);
    return o;
  }

  // A shelf with one point and a prop on it, as a room starts with it.
  struct Shelf {
    PlacingObjectData* area;
    Interactable* prop;
    Collider* collider() const { return area->object().getComponent<Collider>(); }
  };
  Shelf shelfWithProp(const std::string& name, Vec3 position) {
    PlacingObjectData& a = area(name, position, {1.8f, 0.8f}, {{0, 0, 0}});
    Interactable& p = item(name + "Prop", {0, 0, 0}, {10}, 0.6f, a.arrayOfPoints[0].get());
    p.ChildOfPAO = true;
    return {&a, &p};
  }

  void tap(Vec2 at) {
    down(at);
    up();
  }
  bool panBlocked() { return CameraController::stop(world); }
  bool pickUpsBlocked() { return ItemMover::stop(world); }
  void expectNoErrors() {
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
};

}  // namespace playrooms::testing
