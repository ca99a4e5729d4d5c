// A menu written as a scene file: fields by name, listeners bound by path, clicks through input.
#include <gtest/gtest.h>

#include "platform/core/core_types.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"

namespace playrooms::test {
namespace {

void registerOnce() {
  static bool done = false;  // registering again would free type entries that live objects use
  if (done) return;
  done = true;
  registerCoreTypes(TypeRegistry::global());
  registerUiTypes(TypeRegistry::global());
}

// Loads a menu from JSON, then plays two taps through the input queue. Problems are read from the
// loader after loading, and the clicks show which listeners took effect.
TEST(UiScene, MenuFromFileClicksThroughListenersByName) {
  registerOnce();
  World world;
  // Problems still collect in loader.problems() with logging turned off.
  SceneLoader loader(world, {.logProblems = false});
  loader.loadSceneJson(json::parse(R"({"name": "menu", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
      {"name": "Title", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [0, -100], "offsetMax": [0, 0]},
        {"type": "UiText", "text": "Playrooms", "alignment": "UpperCenter", "fontSize": 40}]},
      {"name": "Play", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "offsetMin": [-100, -50], "offsetMax": [100, 50]},
        {"type": "UiImage", "color": "#ffaa00"},
        {"type": "UiButton", "onClick": [
          {"target": "/Canvas/Title", "component": "UiText", "operation": "SetText", "argument": "Go!"},
          {"target": "/Canvas/Play", "component": "UiButton", "operation": "SetInteractable", "argument": false},
          {"target": "/Canvas/Title", "component": "UiText", "operation": "Nope"}]}]}]}]})"),
                       "menu.json");
  ASSERT_EQ(loader.problems().size(), 1u);  // the listener that can never run
  EXPECT_NE(loader.problems()[0].message.find("Nope"), std::string::npos);

  auto* title = world.findByPath("/Canvas/Title")->getComponent<UiText>();
  auto* play = world.findByPath("/Canvas/Play")->getComponent<UiButton>();
  ASSERT_TRUE(title && play);
  EXPECT_EQ(title->alignment, TextAlignment::UpperCenter);
  // The listener with the unknown operation is reported but keeps its place in the list.
  ASSERT_EQ(play->clickListeners.size(), 3u);

  // Press and release get a frame each. On a 1280x720 screen the point is the centre of Play's
  // 200x100 box, which is anchored to the middle.
  auto tap = [&] {
    world.input().queueDown(0, {640, 360});
    world.frame(1.0f / 60);
    world.input().queueUp(0);
    world.frame(1.0f / 60);
  };
  tap();
  EXPECT_EQ(title->text, "Go!");
  // Play's second listener turned off Play itself, during its own click and after the title had
  // changed.
  EXPECT_FALSE(play->interactable);
  // A different text makes a second run visible: if the locked button still clicked, the title
  // would read "Go!" again.
  title->text = "again";
  tap();  // the first click locked the button
  EXPECT_EQ(title->text, "again");
}

}  // namespace
}  // namespace playrooms::test
