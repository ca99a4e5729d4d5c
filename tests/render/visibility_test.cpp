// What a frame of the window leaves out: batches outside the target and under an opaque picture
// above them; the drawer makes their pixels later, in warm().
#include <gtest/gtest.h>

#include "platform/render/draw_sources.h"
#include "platform/render/draw_visibility.h"
#include "platform/render/sdl_drawer.h"
#include "render/render_fixture.h"

using namespace playrooms;
using namespace playrooms::testing_render;

namespace {

// An unturned quad from (x0, y0) to (x1, y1) in target pixels (the view maps world = target).
DrawBatch quad(float x0, float y0, float x1, float y1, float alpha = 1, Sprite sprite = nullptr) {
  DrawBatch b;
  b.sprite = std::move(sprite);
  b.screenSpace = true;  // screen pixels, y up: a target y of t is a screen y of height - t
  const float h = 120;
  b.vertices = {{{x0, h - y1}, {0, 1}, {1, 1, 1, alpha}},
                {{x1, h - y1}, {1, 1}, {1, 1, 1, alpha}},
                {{x0, h - y0}, {0, 0}, {1, 1, 1, alpha}},
                {{x1, h - y0}, {1, 0}, {1, 1, 1, alpha}}};
  b.indices = {0, 1, 3, 0, 3, 2};
  return b;
}

RenderView target() {
  RenderView v;
  v.width = 160;
  v.height = 120;
  return v;
}

std::vector<bool> visibility(const std::vector<DrawBatch>& batches, std::optional<OpaqueArea> area = std::nullopt) {
  DrawList list;
  for (const DrawBatch& b : batches) list.add(b);
  return visibleBatches(list, target(), [&](const DrawBatch&) { return area; });
}

TEST(Visibility, WhatIsOffTheTargetOrUnderAnOpaquePictureIsLeftOut) {
  Sprite sprite = std::make_shared<SpriteAsset>();
  struct Case {
    const char* name;
    std::vector<DrawBatch> batches;  // bottom first
    std::optional<OpaqueArea> area;  // of the textured ones
    std::vector<bool> visible;
  };
  const Case cases[] = {
      {"beyond each side, and touching the edge",
       {quad(-50, 10, -2, 20), quad(170, 10, 200, 20), quad(10, -40, 20, -2), quad(159.5f, 10, 200, 20)},
       {},
       {false, false, false, true}},
      {"under a flat cover over the target, not above it",
       {quad(10, 10, 20, 20), quad(-10, -10, 170, 130), quad(30, 30, 40, 40)},
       {},
       {false, true, true}},
      {"a cover with any transparency hides nothing",
       {quad(10, 10, 20, 20), quad(-10, -10, 170, 130, 0.99f)},
       {},
       {true, true}},
      {"a picture hides what lies inside its opaque middle only",
       {quad(50, 40, 60, 50), quad(30, 30, 90, 50, 0.5f), quad(20, 20, 100, 100, 1, sprite)},
       OpaqueArea{{0.25f, 0.25f}, {0.75f, 0.75f}},  // target x 40..80, y 40..80
       {true, true, true}},
      {"a picture's opaque middle over the whole of what is under it",
       {quad(50, 45, 60, 55), quad(20, 20, 100, 100, 1, sprite)},
       OpaqueArea{{0.25f, 0.25f}, {0.75f, 0.75f}},
       {false, true}},
      {"a picture opaque to its edges, just over the target, hides a background running past it",
       {quad(-100, -20, 260, 140, 1, sprite), quad(0, 0, 160, 120, 1, sprite)},
       OpaqueArea{{0, 0}, {1, 1}},
       {false, true}},
      {"the same picture's side that ends short of its edge keeps a pixel's margin",
       {quad(-100, -20, 260, 140, 1, sprite), quad(0, 0, 160, 120, 1, sprite)},
       OpaqueArea{{0, 0}, {1, 0.999f}},
       {true, true}},
      {"a picture with no opaque middle hides nothing",
       {quad(50, 45, 60, 55), quad(20, 20, 100, 100, 1, sprite)},
       std::nullopt,
       {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(visibility(c.batches, c.area), c.visible);
  }
}

TEST(Visibility, ATurnedQuadCoversNothing) {
  DrawBatch turned = quad(-10, -10, 170, 130);
  std::swap(turned.vertices[0].position, turned.vertices[1].position);  // no longer a box's corners in order
  turned.vertices[0].position.x -= 5;
  EXPECT_EQ(visibility({quad(10, 10, 20, 20), turned}), (std::vector<bool>{true, true}));
}

struct WarmTest : RenderFixture {};

TEST_F(WarmTest, WhatACoverHidesIsMadeLaterWithinTheTimeGiven) {
  files["mem/cover.svg"] = squareSvg("#336699", 200);
  sprite("mem/red.svg", {1, 0, 0});
  sprite("mem/white.svg", {-1, 0, 0});
  SpriteView& cover = sprite("mem/cover.svg");
  cover.sortingOrder = 10;
  cover.node().setLocalScale({5, 5, 1});  // 10 x 10 units over the 8 x 6 view
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    SpriteImages images;
    SdlDrawer drawer(renderer, images);
    DrawList list;
    world.system<DrawSources>().collect(list);
    drawer.draw(list, viewOf(world));
    EXPECT_EQ(images.rasterCount(), 1u) << "the frame made the cover only";
    EXPECT_EQ(drawer.waitingToWarm(), 2u);
    drawer.draw(list, viewOf(world));
    EXPECT_EQ(drawer.waitingToWarm(), 2u) << "queued once";
    EXPECT_TRUE(drawer.warm(0));  // one at least, however little time is given
    EXPECT_EQ(drawer.waitingToWarm(), 1u);
    EXPECT_FALSE(drawer.warm(10));
    EXPECT_EQ(images.rasterCount(), 3u);
    drawer.draw(list, viewOf(world));
    EXPECT_EQ(drawer.waitingToWarm(), 0u) << "made ones are not queued again";
    EXPECT_EQ(images.rasterCount(), 3u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(WarmTest, AnImageKnowsItsOpaqueMiddle) {
  // 20 x 10 pixels, opaque but for a 2-pixel frame and one hole near a corner.
  auto pixels = std::make_shared<std::vector<uint32_t>>(200, 0xFF336699u);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < 2 || x >= 18 || y < 2 || y >= 8) (*pixels)[y * 20 + x] = 0x00000000u;
  (*pixels)[3 * 20 + 3] = 0x80336699u;
  auto asset = std::make_shared<SpriteAsset>();
  asset->path = "generated:framed";
  asset->pixelWidth = 20;
  asset->pixelHeight = 10;
  asset->pixels = pixels;
  SpriteImages images;
  const SpriteImage* image = images.get(*asset, 0, 0);
  ASSERT_TRUE(image);
  const auto& area = SpriteImages::opaqueArea(*image);
  ASSERT_TRUE(area);
  // Every pixel inside is opaque, and it keeps most of the opaque middle.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const float u = (x + 0.5f) / 20, v = (y + 0.5f) / 10;
      if (u > area->min.x && u < area->max.x && v > area->min.y && v < area->max.y) {
        EXPECT_EQ((*pixels)[y * 20 + x] >> 24, 0xFFu) << x << "," << y;
      }
    }
  EXPECT_GE((area->max.x - area->min.x) * 20 * (area->max.y - area->min.y) * 10, 50);
}

}  // namespace
