// UI draws: sliced images keep their borders, images and flat colours land on their rects.
#include "platform/render/draw_sources.h"
#include "ui_fixture.h"

namespace playrooms::test {
namespace {

// Lays out images on a canvas, collects the draw batches the world would render, and checks their
// vertices, texture coordinates and colours. Each test sets up images, calls screenBatches() for a
// fresh list, and expects one batch per visible image. Sizes are given in reference pixels and
// results read in screen pixels, so the screen size enters the expected numbers.
class Draws : public UiFixture {
 protected:
  std::vector<DrawBatch> screenBatches() {
    DrawList list;
    world.system<DrawSources>().collect(list);
    std::vector<DrawBatch> out;
    for (auto& b : list.batches())
      if (b.screenSpace) out.push_back(b);
    return out;
  }
};

TEST_F(Draws, SlicedBordersKeepTheirSizeAndShrinkWhenTheRectIsSmall) {
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->path = "panel.svg";
  sprite->pixelWidth = sprite->pixelHeight = 100;
  sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = 20;
  SceneObject& panel = image("Panel", {0, 0}, {0, 0}, {0, 0});
  auto& img = *panel.getComponent<UiImage>();
  img.sprite = sprite;
  img.sliced = true;
  auto& r = *panel.getComponent<UiRect>();
  // With both anchors at the bottom left corner, the offsets set below are the rect's corners in
  // reference pixels.
  r.anchorMin = r.anchorMax = {0, 0};

  struct Case {
    const char* what;
    int screenH;
    Vec2 size;        // reference pixels
    float xs[4];      // expected screen x of the four grid columns
  };
  // At 1080 high the scale is 1080 / 720 = 1.5, so a border of 20 becomes 30 and the right one
  // starts at 450 - 30 = 420. At width 30 the two borders need 40, so they shrink to 15 each and
  // the middle column has no width.
  const Case cases[] = {
      {"reference screen", 720, {300, 100}, {0, 20, 280, 300}},
      {"1.5x screen", 1080, {300, 100}, {0, 30, 420, 450}},
      {"narrower than both borders", 720, {30, 100}, {0, 15, 15, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setScreen(c.screenH * 16 / 9, c.screenH);
    r.offsetMin = {0, 0};
    r.offsetMax = c.size;
    auto batches = screenBatches();
    ASSERT_EQ(batches.size(), 1u);
    const DrawBatch& b = batches[0];
    // A grid of 4 by 4 points gives 16 vertices; its 9 cells of two triangles need 9 * 6 = 54
    // indices.
    ASSERT_EQ(b.vertices.size(), 16u);
    ASSERT_EQ(b.indices.size(), 54u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b.vertices[i].position.x, c.xs[i], 1e-3f) << i;
    // Texture columns always cut at the sprite's own border, whatever the drawn size.
    EXPECT_NEAR(b.vertices[1].uv.x, 0.2f, 1e-6f);
    EXPECT_NEAR(b.vertices[2].uv.x, 0.8f, 1e-6f);
    EXPECT_NEAR(b.vertices[0].uv.y, 1.0f, 1e-6f);  // bottom row samples the bottom of the image
  }
}

TEST_F(Draws, ImagesWithoutSpritesDrawFlatColourAndHiddenOnesNothing) {
  SceneObject& a = image("A", {0.5f, 0.5f}, {0, 0}, {100, 100});
  a.getComponent<UiImage>()->color = {0, 1, 0, 0.5f};
  SceneObject& b = image("B", {0.5f, 0.5f}, {0, 0}, {10, 10});
  b.getComponent<UiImage>()->setEnabled(false);

  auto batches = screenBatches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_FALSE(batches[0].sprite);
  EXPECT_FALSE(batches[0].image);
  // The image is centred at (640, 360) on a 1280 x 720 screen; half its size of 100 taken off
  // gives (590, 310).
  EXPECT_EQ(batches[0].vertices[0].position, (Vec2{590, 310}));
  EXPECT_EQ(batches[0].vertices[0].color, (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(batches[0].sortingOrder, canvas.sortingOrder);
}

}  // namespace
}  // namespace playrooms::test
