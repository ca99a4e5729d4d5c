// A world with one canvas and helpers to build UI and press the screen.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {

// Gives a test a world with a canvas, builders for UI objects and simulated touches. The builders
// stack up: button() starts from image(), which starts from rect(), and without a parent the
// object goes under the canvas. Touch helpers queue an event and then run a frame, so its effects
// can be checked as soon as they return.
class UiFixture : public ::testing::Test {
 protected:
  World world;
  // Members are initialised in the order they are declared, so the world must stay above the
  // canvas object, and that above the canvas.
  SceneObject& canvasObject = world.createObject("Canvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();
  UiSystem& ui = world.system<UiSystem>();

  void setScreen(int w, int h) {
    world.screen().width = w;
    world.screen().height = h;
  }
  // A rect pinned at `anchor` with its centre `pos` reference pixels away, under `parent`.
  SceneObject& rect(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, &(parent ? *parent : canvasObject).node());
    o.addComponent<UiRect>().pin(anchor, pos, size);
    return o;
  }
  SceneObject& image(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = rect(name, anchor, pos, size, parent);
    o.addComponent<UiImage>();
    return o;
  }
  UiButton& button(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    return image(name, anchor, pos, size, parent).addComponent<UiButton>();
  }
  void frame() { world.frame(1.0f / 60); }
  void down(Vec2 p, int finger = 0) {
    world.input().queueDown(finger, p);
    frame();
  }
  void move(Vec2 p, int finger = 0) {
    world.input().queueMove(finger, p);
    frame();
  }
  void up(int finger = 0) {
    world.input().queueUp(finger);
    frame();
  }
  // Press and release fall in two separate frames, so a tap advances the world by 2/60 s.
  void tap(Vec2 p) {
    down(p);
    up();
  }
};

}  // namespace playrooms::test
