// Pointer moments on colliders: the object drawn on top under a press hears down, drag, up.
#include <optional>

#include "physics_fixture.h"
#include "platform/core/camera.h"
#include "platform/core/sprite_view.h"

namespace playrooms::testing_physics {
namespace {

// Collects what the pointer handlers hear, so each case can compare one frame's moments with an
// exact list. Input is queued first and takes effect in the next frame() call, which runs the
// world once and empties this list. The list is global and outlives a test, so SetUp clears it.
Names g_moments;

class PointerRecorder : public Behaviour {
 public:
  void onPointerDown() override { g_moments.push_back(object().name + " down"); }
  void onPointerDrag() override { g_moments.push_back(object().name + " drag"); }
  void onPointerUp() override { g_moments.push_back(object().name + " up"); }
};

struct PointerTest : PhysicsTest {
  // Screen centre (640, 360) looks at the world origin; 72 pixels per unit.
  void SetUp() override {
    g_moments.clear();
    world.createObject("Camera").addComponent<Camera>();
  }
  struct Drawn {
    std::optional<std::string> sortingLayer;  // no SpriteView when empty
    int sortingOrder = 0;
  };
  // Every item is a 1 x 1 box with a recorder, so items left at the default position all lie under
  // the screen centre and only drawing order or age can separate them.
  SceneObject& item(const std::string& name, Drawn drawn, Vec2 at = {0, 0}) {
    auto& b = box(name, at);
    if (drawn.sortingLayer) {
      auto& view = b.object().addComponent<SpriteView>();
      view.sortingLayerName = *drawn.sortingLayer;
      view.sortingOrder = drawn.sortingOrder;
    }
    b.object().addComponent<PointerRecorder>();
    return b.object();
  }
  Names frame() {
    world.frame(1 / 60.0f);
    return std::exchange(g_moments, {});
  }
};

TEST_F(PointerTest, TopDrawnObjectWins) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Drawn>> items;  // in creation order
    std::string winner;
  };
  const Case cases[] = {
      {"layer beats order", {{"drag", {"Drag_Layer", 0}}, {"default", {"Default", 50}}}, "drag"},
      {"order within a layer", {{"high", {"Default", 3}}, {"low", {"Default", 1}}}, "high"},
      {"later sprite on a tie", {{"older", {"Default", 1}}, {"newer", {"Default", 1}}}, "newer"},
      {"any sprite beats none", {{"sprite", {"Background", -5}}, {"bare", {}}}, "sprite"},
      {"bare: later collider", {{"bare-older", {}}, {"bare-newer", {}}}, "bare-newer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> made;
    // Creation order decides the tie cases, so the items must be made in the order listed.
    for (const auto& [name, drawn] : c.items) made.push_back(&item(name, drawn));
    world.input().queueDown(0, {640, 360});
    EXPECT_EQ(frame(), Names{c.winner + " down"});
    world.input().queueUp(0);
    EXPECT_EQ(frame(), Names{c.winner + " up"});
    // The items go before the next case, where they would compete for the same press; the extra
    // frame completes the removal.
    for (SceneObject* o : made) world.destroy(*o);
    frame();
  }
}

TEST_F(PointerTest, DragEachHeldFrameAndUpWhereverThePointerIs) {
  item("toy", {"Default", 0});
  item("elsewhere", {"Default", 9}, {5, 0});
  world.input().queueDown(0, {640, 360});
  EXPECT_EQ(frame(), Names{"toy down"});
  EXPECT_EQ(frame(), Names{"toy drag"});
  // 5 units * 72 pixels puts the pointer at x 1000, over an item with a higher sorting order. The
  // pressed object still keeps the drag and the up.
  world.input().queueMove(0, {640 + 5 * 72, 360});  // over the other item now
  EXPECT_EQ(frame(), Names{"toy drag"});
  world.input().queueUp(0);
  EXPECT_EQ(frame(), Names{"toy up"});
  EXPECT_TRUE(frame().empty());

  // This is about 8.75 units left of the origin, clear of both boxes.
  world.input().queueDown(0, {10, 10});  // empty space
  EXPECT_TRUE(frame().empty());
  world.input().queueUp(0);
  EXPECT_TRUE(frame().empty());
}

TEST_F(PointerTest, DisabledBehavioursAndDestroyedTargetsHearNothing) {
  auto& toy = item("toy", {"Default", 0});
  world.input().queueDown(0, {640, 360});
  // Disabled before the press is handled, so nothing hears the down. The object is still held as
  // the target, which is why enabling the recorder again brings a drag and not a down.
  toy.getComponent<PointerRecorder>()->setEnabled(false);
  EXPECT_TRUE(frame().empty());
  toy.getComponent<PointerRecorder>()->setEnabled(true);
  EXPECT_EQ(frame(), Names{"toy drag"});
  world.destroy(toy);
  world.input().queueUp(0);
  EXPECT_TRUE(frame().empty());
}

}  // namespace
}  // namespace playrooms::testing_physics
