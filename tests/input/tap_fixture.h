// A bare room for the tap controller: a camera carrying the controller, and pressable objects
// (sprites at given orders, a box, an ActionHandler whose calls go to a recorder on the same
// object). Touches are given in world units.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/action_handler.h"
#include "input/input_types.h"
#include "input/touch_controller.h"
#include "platform/core/camera.h"
#include "platform/core/core_types.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_types.h"

namespace playrooms::testing {

// Counts the calls an ActionHandler makes to it by name.
class TouchRecorder : public Behaviour {
 public:
  int downs = 0, drags = 0, ups = 0;
  void Down() { ++downs; }
  void Drag() { ++drags; }
  void Up() { ++ups; }
  bool wantsFrameCalls() const override { return false; }
};

inline Sprite tapSprite(float w, float h) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = "test/box";
  s->pixelWidth = static_cast<int>(w * 100);
  s->pixelHeight = static_cast<int>(h * 100);
  return s;
}

class TapRoom : public ::testing::Test {
 protected:
  World world;
  Camera* camera = nullptr;
  TouchController* controller = nullptr;
  float dt = 1.0f / 60.0f;

  void SetUp() override {
    Log::clear();
    TypeRegistry& r = TypeRegistry::global();
    registerCoreTypes(r);
    registerPhysicsTypes(r);
    registerUiTypes(r);
    registerInputTypes(r);
    r.add<TouchRecorder>("TouchRecorder")
        .operation("Down", &TouchRecorder::Down)
        .operation("Drag", &TouchRecorder::Drag)
        .operation("Up", &TouchRecorder::Up);
    world.screen() = {1280, 720};
    auto& cameraObject = world.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.node().setPosition({0, 0, -10});
    camera = &cameraObject.addComponent<Camera>();
    controller = &cameraObject.addComponent<TouchController>();
  }

  static TouchAction call(SceneObject& target, const char* operation) {
    TouchAction a;
    a.target = Ref<SceneObject>(&target);
    a.component = "TouchRecorder";
    a.operation = operation;
    return a;
  }

  // A pressable object; `orders` are the sprites' orders, the first on the object itself.
  // Without a handler it is only drawn and hit.
  TouchRecorder& pressable(const std::string& name, Vec2 at, std::vector<int> orders, bool dragable = false,
                           bool withHandler = true) {
    auto& o = world.createObject(name);
    o.node().setPosition({at.x, at.y, 0});
    for (size_t i = 0; i < orders.size(); ++i) {
      SceneObject& holder = i == 0 ? o : world.createObject(name + "Part" + std::to_string(i), &o.node());
      auto& view = holder.addComponent<SpriteView>();
      view.sprite = tapSprite(1, 1);
      view.sortingOrder = orders[i];
    }
    o.addComponent<BoxCollider>().setSize({1, 1});
    auto& recorder = o.addComponent<TouchRecorder>();
    if (withHandler) {
      auto& h = o.addComponent<ActionHandler>();
      h.isDragable = dragable;
      h.OnMouseDown.push_back(call(o, "Down"));
      h.OnMouseDrag.push_back(call(o, "Drag"));
      h.OnMouseUp.push_back(call(o, "Up"));
    }
    return recorder;
  }

  Vec2 toScreen(Vec2 p) const {
    Vec3 s = camera->worldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
  void frame() { world.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void down(Vec2 p) {
    world.input().queueDown(0, toScreen(p));
    frame();
  }
  void up() {
    world.input().queueUp(0);
    frame();
  }
  static bool anyError() {
    for (const LogLine& l : Log::lines())
      if (l.level == LogLevel::Error) return true;
    return false;
  }
};

}  // namespace playrooms::testing
