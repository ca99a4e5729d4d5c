// Layout: anchors and reference-pixel offsets under different screens, node scale and offset,
// the safe area, a strip the platform covers the top with.
#include "ui_fixture.h"

#include "platform/core/camera.h"

namespace playrooms::test {
namespace {

using Layout = UiFixture;

void expectRect(const std::optional<ScreenRect>& got, ScreenRect want) {
  ASSERT_TRUE(got.has_value());
  EXPECT_NEAR(got->x, want.x, 0.01f);
  EXPECT_NEAR(got->y, want.y, 0.01f);
  EXPECT_NEAR(got->width, want.width, 0.01f);
  EXPECT_NEAR(got->height, want.height, 0.01f);
}

TEST_F(Layout, AnchorsFollowTheScreenAndOffsetsScaleByHeight) {
  // A 200x100 box 20 px in from the top-right corner, and a bar stretched along the bottom.
  SceneObject& corner = rect("Corner", {1, 1}, {-120, -70}, {200, 100});
  SceneObject& bar = rect("Bar", {0, 0}, {0, 0}, {0, 0});
  auto& barRect = *bar.getComponent<UiRect>();
  barRect.anchorMin = {0, 0};
  barRect.anchorMax = {1, 0};
  barRect.offsetMin = {10, 0};
  barRect.offsetMax = {-10, 80};

  struct Case {
    int w, h;
    ScreenRect corner, bar;
  };
  const Case cases[] = {
      {1280, 720, {1060, 600, 200, 100}, {10, 0, 1260, 80}},
      // 1.5 screen pixels per reference pixel; the wider screen only adds room at the sides.
      {2400, 1080, {2400 - 330, 1080 - 180, 300, 150}, {15, 0, 2370, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    setScreen(c.w, c.h);
    expectRect(ui.rectOf(corner), c.corner);
    expectRect(ui.rectOf(bar), c.bar);
  }
}

TEST_F(Layout, ChildrenAnchorInTheirParentAndFollowItsScale) {
  SceneObject& panel = rect("Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  SceneObject& child = rect("Child", {1, 0}, {-25, 25}, {50, 50}, &panel);
  SceneObject& bare = world.createObject("NoRect", &panel.node());  // takes the parent's rect
  expectRect(ui.rectOf(child), {840 - 50, 260, 50, 50});
  expectRect(ui.rectOf(bare), {440, 260, 400, 200});

  // Half scale about the panel's centre shrinks the child's box and offsets with it.
  panel.node().setLocalScale({0.5f, 0.5f, 1});
  expectRect(ui.rectOf(panel), {540, 310, 200, 100});
  expectRect(ui.rectOf(child), {740 - 25, 310, 25, 25});

  // The node's position moves the rect by reference pixels.
  panel.node().setLocalScale({1, 1, 1});
  panel.node().setLocalPosition({100, -10, 0});
  expectRect(ui.rectOf(panel), {540, 250, 400, 200});

  // A pivot at the bottom-left corner keeps that corner still while scaling.
  panel.node().setLocalPosition({0, 0, 0});
  panel.getComponent<UiRect>()->pivot = {0, 0};
  panel.node().setLocalScale({2, 2, 1});
  expectRect(ui.rectOf(panel), {440, 260, 800, 400});
}

TEST_F(Layout, InactiveOrCanvaslessObjectsHaveNoRect) {
  SceneObject& panel = rect("Panel", {0.5f, 0.5f}, {0, 0}, {100, 100});
  SceneObject& loose = world.createObject("Loose");
  loose.addComponent<UiRect>();
  EXPECT_FALSE(ui.rectOf(loose).has_value());
  panel.setActive(false);
  EXPECT_FALSE(ui.rectOf(panel).has_value());
  panel.setActive(true);
  canvas.setEnabled(false);
  EXPECT_FALSE(ui.rectOf(panel).has_value());
}

TEST_F(Layout, SafeAreaFitsRectsAndCanvases) {
  setScreen(2400, 1080);
  SceneObject& panel = world.createObject("SafePanel", &canvasObject.node());
  auto& r = panel.addComponent<UiRect>();
  r.stretchToParent();
  r.fitToSafeArea = true;
  // Without a notch the safe area is the whole screen.
  expectRect(ui.rectOf(panel), {0, 0, 2400, 1080});

  ui.simulateNotch({.left = 120, .right = 0, .top = 0, .bottom = 30});
  expectRect(ui.rectOf(panel), {120, 30, 2280, 1050});
  EXPECT_FLOAT_EQ(world.screen().safeX, 120);

  // A resize keeps the notch: the next frame fits the safe area to the new screen.
  setScreen(1280, 720);
  frame();
  expectRect(ui.rectOf(panel), {120, 30, 1160, 690});

  // A canvas in safe-area mode anchors all its children there.
  SceneObject& corner = rect("Corner", {0, 0}, {50, 50}, {100, 100});
  canvas.useSafeArea = true;
  expectRect(ui.rectOf(corner), {120, 30, 100, 100});

  ui.clearSimulatedNotch();
  expectRect(ui.rectOf(panel), {0, 0, 1280, 720});
}

TEST_F(Layout, ACoveredTopStripPutsTheCanvasAndTheCamerasViewBelowIt) {
  setScreen(1280, 720);
  SceneObject& gear = rect("Gear", {1, 1}, {-80, -80}, {120, 120});
  SceneObject& stretched = rect("Page", {0, 0}, {0, 0}, {0, 0});
  stretched.getComponent<UiRect>()->stretchToParent();
  Camera& camera = world.createObject("Main Camera").addComponent<Camera>();
  camera.object().tag = "MainCamera";
  const Vec3 top{0, 5, 0}, bottomLeft{-camera.halfWidth(), -5, 0};
  expectRect(ui.rectOf(gear), {1140, 580, 120, 120});

  ui.reserveTopStrip(80);
  // The canvas is the 640 pixels below the strip and scales with them, as the room does.
  expectRect(ui.rectOf(stretched), {0, 0, 1280, 640});
  const float k = 640.0f / 720.0f;
  expectRect(ui.rectOf(gear), {1280 - 140 * k, 640 - 140 * k, 120 * k, 120 * k});
  EXPECT_EQ(camera.viewport(), (ScreenRect{0, 0, 1280, 640}));
  EXPECT_NEAR(camera.worldToScreenPoint(top).y, 640, 1e-3) << "the top of the view ends where the strip begins";
  EXPECT_NEAR(camera.worldToScreenPoint({0, -5, 0}).y, 0, 1e-3);
  EXPECT_NEAR(camera.halfWidth(), 5.0f * 1280 / 640, 1e-4) << "the same height, a little more of the sides";
  const Vec3 back = camera.screenToWorldPoint(camera.worldToScreenPoint({3.2f, -1.7f, 0}));
  EXPECT_NEAR(back.x, 3.2f, 1e-4);
  EXPECT_NEAR(back.y, -1.7f, 1e-4);

  ui.reserveTopStrip(0);
  expectRect(ui.rectOf(gear), {1140, 580, 120, 120});
  EXPECT_NEAR(camera.worldToScreenPoint(bottomLeft).x, 0, 1e-3);
}

TEST(SafeInsetsOption, ParsesFourNonNegativeNumbers) {
  auto ok = parseSafeInsets("88,0,24.5,0");
  ASSERT_TRUE(ok.has_value());
  EXPECT_FLOAT_EQ(ok->left, 88);
  EXPECT_FLOAT_EQ(ok->top, 24.5f);
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,x,4", "1,-2,3,4", "1,2,3,4 "}) EXPECT_FALSE(parseSafeInsets(bad)) << bad;
}

TEST_F(Layout, CanvasesDrawBySortingOrderThenHierarchy) {
  SceneObject& back = image("Back", {0.5f, 0.5f}, {0, 0}, {100, 100});
  image("Front", {0.5f, 0.5f}, {0, 0}, {100, 100}, &back);
  // A nested canvas is an overlay of its own, sorted apart from its parent's.
  SceneObject& overlay = world.createObject("Overlay", &canvasObject.node());
  overlay.addComponent<Canvas>().sortingOrder = 5;
  SceneObject& popup = world.createObject("Popup", &overlay.node());
  popup.addComponent<UiImage>();
  canvas.sortingOrder = 10;  // the first canvas now draws above the overlay

  std::vector<std::string> order;
  for (const UiElement& e : ui.layout()) order.push_back(e.object->name);
  EXPECT_EQ(order, (std::vector<std::string>{"Overlay", "Popup", "Canvas", "Back", "Front"}));
}

}  // namespace
}  // namespace playrooms::test
