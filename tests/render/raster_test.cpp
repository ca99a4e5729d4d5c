// Pixels: the software raster, screenshots, the missing-sprite checker and the SVG raster cache.
// Colours are checked at known pixels with a small tolerance, never byte for byte.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/log.h"
#include "platform/render/draw_sources.h"
#include "platform/render/screenshot.h"
#include "platform/render/software_raster.h"
#include "render/render_fixture.h"

using namespace playrooms;
using namespace playrooms::testing_render;

namespace {

struct Rgb {
  int r, g, b;
};

Rgb rgbOf(uint32_t argb) { return {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255), static_cast<int>(argb & 255)}; }

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 4) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r << ","
                                       << want.g << "," << want.b << ")";
}

// Pixel of a surface at world point (x, y) for the fixture's view (20 px per unit, centre 80,60).
uint32_t surfacePixel(SDL_Surface* s, int x, int y) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  uint32_t v = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch)[x];
  SDL_FreeSurface(argb);
  return v;
}

// Adds a screen-space flat rectangle and a world quad textured from pixels in memory.
struct OverlaySource : DrawSource {
  std::shared_ptr<RasterImage> image = [] {
    auto img = std::make_shared<RasterImage>();
    img->width = 2;
    img->height = 1;
    img->rgba = {0xFF0000FFu, 0x0000FFFFu};  // red, blue
    img->id = 7;
    return img;
  }();
  void collectDraws(World&, DrawList& out) override {
    DrawBatch ui;
    ui.screenSpace = true;
    Color yellow{1, 1, 0, 1};
    ui.vertices = {{{0, 0}, {}, yellow}, {{10, 0}, {}, yellow}, {{10, 10}, {}, yellow}, {{0, 10}, {}, yellow}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    out.add(ui);
    DrawBatch pixels;
    pixels.image = image;
    pixels.layerIndex = 4;
    pixels.vertices = {{{-1, 2}, {0, 1}, {}}, {{1, 2}, {1, 1}, {}}, {{1, 2.5f}, {1, 0}, {}}, {{-1, 2.5f}, {0, 0}, {}}};
    pixels.indices = {0, 1, 2, 0, 2, 3};
    out.add(pixels);
  }
};

}  // namespace

struct RasterTest : RenderFixture {};

TEST_F(RasterTest, ScreenshotOfATinyScene) {
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  sprite("red.svg", {-2, 1, 0});
  sprite("white.svg", {2, 1, 0}).color = {0, 1, 0, 1};  // tint
  sprite("red.svg", {-2, -1, 0});
  auto& glass = sprite("white.svg", {-2, -1, 0});
  glass.color = {0, 0, 1, 0.5f};
  sprite("halves.svg", {2, -1, 0}).flipX = true;
  OverlaySource overlay;
  world.system<DrawSources>().add(overlay);
  world.frame(1 / 60.0f);

  char path[] = "/tmp/playrooms_render_XXXXXX.png";
  int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(writeScreenshot(world, path));
  SDL_Surface* shot = IMG_Load(path);
  std::remove(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 160);
  EXPECT_EQ(shot->h, 120);

  struct Probe {
    int x, y;  // pixels from the top left
    Rgb want;
    const char* what;
  };
  const Probe probes[] = {
      {2, 2, {51, 102, 153}, "background"},
      {40, 40, {255, 0, 0}, "red square"},
      {50 - 1, 40, {255, 0, 0}, "inside the square's right edge"},
      {50 + 1, 40, {51, 102, 153}, "outside it"},
      {120, 40, {0, 255, 0}, "white tinted green"},
      {40, 80, {128, 0, 128}, "half-transparent blue over red"},
      {115, 80, {0, 0, 255}, "flipped: blue on the left"},
      {125, 80, {255, 0, 0}, "flipped: red on the right"},
      {5, 115, {255, 255, 0}, "screen-space rectangle, bottom left"},
      {75, 15, {255, 0, 0}, "pixels from memory, left texel"},
      {85, 15, {0, 0, 255}, "pixels from memory, right texel"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(rgbOf(surfacePixel(shot, p.x, p.y)), p.want)) << p.what;
  SDL_FreeSurface(shot);

  // Moving the camera moves the view: the red square is a unit further left.
  camera->node().setPosition({1, 0, -10});
  SoftwareRaster raster;
  ASSERT_TRUE(raster.render(world));
  EXPECT_TRUE(near(rgbOf(raster.pixel(25, 40)), {255, 0, 0}));
  EXPECT_TRUE(near(rgbOf(raster.pixel(40, 40)), {51, 102, 153}));
}

TEST_F(RasterTest, TurnedHalfWayAboutYIsHalfAsWideOnScreen) {
  auto& sv = sprite("red.svg");
  sv.node().setLocalScale({2, 2, 1});  // 40 px square
  SoftwareRaster raster;
  auto redAcross = [&] {
    raster.render(world);
    int n = 0;
    for (int x = 0; x < 160; ++x) n += rgbOf(raster.pixel(x, 60)).r > 128;
    return n;
  };
  EXPECT_NEAR(redAcross(), 40, 1);
  sv.node().setEulerAngles({0, 60, 0});
  EXPECT_NEAR(redAcross(), 20, 1);
  sv.node().setEulerAngles({0, 90, 0});
  EXPECT_LE(redAcross(), 1);  // edge on
}

TEST_F(RasterTest, MissingOrUndecodableSpritesDrawAsAChecker) {
  // A PNG header that names a size and then stops: readable for layout, not decodable.
  files["mem/truncated.png"] = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x64", 24);
  for (const char* file : {"nowhere.svg", "truncated.png"}) {
    SCOPED_TRACE(file);
    World w;
    w.screen() = world.screen();
    auto& cam = w.createObject("Cam").addComponent<Camera>();
    cam.orthographicSize = 3;
    cam.backgroundColor = {0, 0.5f, 0, 1};
    auto& o = w.createObject("Prop");
    o.addComponent<SpriteView>().sprite = SpriteLibrary::load(file);
    Log::clear();
    SoftwareRaster raster;
    ASSERT_TRUE(raster.render(w));
    raster.render(w);
    // 1 unit = 20 px, pixels 70..90 by 50..70; 4 × 4 cells of 5 px, top-left cell magenta.
    const Rgb magenta{255, 0, 255}, black{0, 0, 0};
    EXPECT_TRUE(near(rgbOf(raster.pixel(72, 52)), magenta));
    EXPECT_TRUE(near(rgbOf(raster.pixel(77, 52)), black));
    EXPECT_TRUE(near(rgbOf(raster.pixel(77, 57)), magenta));
    EXPECT_TRUE(near(rgbOf(raster.pixel(87, 67)), magenta));
    EXPECT_TRUE(near(rgbOf(raster.pixel(92, 60)), {0, 128, 0}));  // just outside
    // The undecodable file is reported once, not every frame; a missing one was reported on load.
    EXPECT_LE(Log::lines().size(), 1u);
  }
}

TEST_F(RasterTest, PixelsMadeInCodeDrawLikeAFile) {
  // 2 × 2 pixels, top row red then green, bottom row blue then white, drawn 1 unit (20 px) wide.
  auto asset = std::make_shared<SpriteAsset>();
  asset->path = "generated/quad";
  asset->pixelWidth = 2;
  asset->pixelHeight = 2;
  asset->pixelsPerUnit = 2;
  asset->pixels = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu});
  world.createObject("Quad").addComponent<SpriteView>().sprite = asset;
  SoftwareRaster raster;
  ASSERT_TRUE(raster.render(world));
  // The unit square sits at pixels 70..90 by 50..70, rows counted from the top.
  EXPECT_TRUE(near(rgbOf(raster.pixel(74, 54)), {255, 0, 0}));
  EXPECT_TRUE(near(rgbOf(raster.pixel(86, 54)), {0, 255, 0}));
  EXPECT_TRUE(near(rgbOf(raster.pixel(74, 66)), {0, 0, 255}));
  EXPECT_TRUE(near(rgbOf(raster.pixel(86, 66)), {255, 255, 255}));

  // Pixels that do not fill the size draw the placeholder, as an undecodable file does.
  auto torn = std::make_shared<SpriteAsset>(*asset);
  torn->path = "generated/torn";
  torn->pixels = std::make_shared<std::vector<uint32_t>>(3, 0xffff0000u);
  EXPECT_EQ(SpriteImages::shared().get(*torn, 0, 0), nullptr);
}

TEST_F(RasterTest, PngSpritesWithAndWithoutAlpha) {
  // A 2 × 1 PNG (red | blue) drawn over 2 × 1 units, once as RGBA with a clear right texel.
  struct Row {
    Uint32 format;
    Rgb right;
  };
  const Row rows[] = {{SDL_PIXELFORMAT_RGB24, {0, 0, 255}}, {SDL_PIXELFORMAT_RGBA32, {0, 0, 0}}};
  for (const Row& r : rows) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, r.format);
    SDL_FillRect(s, nullptr, 0);
    SDL_Rect left{0, 0, 1, 1}, right{1, 0, 1, 1};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 0));
    char path[] = "/tmp/playrooms_png_XXXXXX.png";
    int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(IMG_SavePNG(s, path), 0);
    SDL_FreeSurface(s);
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    std::string data(static_cast<size_t>(SDL_RWsize(rw)), '\0');
    SDL_RWread(rw, data.data(), 1, data.size());
    SDL_RWclose(rw);
    std::remove(path);

    SpriteLibrary::clear();
    SpriteImages::shared().clear();
    files["mem/pair.png"] = data;
    SpriteOptions twoUnits;
    twoUnits.pixelsPerUnit = 1;
    auto& sv = sprite("pair.png", {}, twoUnits);
    SoftwareRaster raster;
    ASSERT_TRUE(raster.render(world));
    EXPECT_TRUE(near(rgbOf(raster.pixel(75, 60)), {255, 0, 0})) << r.format;
    EXPECT_TRUE(near(rgbOf(raster.pixel(85, 60)), r.right)) << r.format;
    world.destroy(sv.object());
    world.frame(0);
  }
}

struct SvgCacheTest : RenderFixture {};

TEST_F(SvgCacheTest, SizeSteps) {
  struct Row {
    int pixels, step;
  };
  const Row rows[] = {{0, 8}, {1, 8}, {8, 8}, {16, 16}, {17, 20}, {20, 23}, {64, 64}, {65, 77}, {4096, 4096}, {99999, 4096}};
  for (const Row& r : rows) EXPECT_EQ(SpriteImages::sizeStep(r.pixels), r.step) << r.pixels;
}

TEST_F(SvgCacheTest, RasterisedAtDrawnSizeAndReusedUntilItChangesNoticeably) {
  files["mem/wide.svg"] =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\"><rect width=\"200\" height=\"100\" "
      "fill=\"#ff0000\"/></svg>";
  auto& sv = sprite("wide.svg");  // 2 × 1 units: 40 × 20 px on screen
  auto& images = SpriteImages::shared();
  SoftwareRaster raster;
  struct Step {
    float scale;
    size_t rasters;  // decodes so far
  };
  const Step steps[] = {{1, 1}, {1.05f, 1}, {0.97f, 1}, {3, 2}, {1, 2}, {1.5f, 3}};
  for (const Step& s : steps) {
    sv.node().setLocalScale({s.scale, s.scale, 1});
    raster.render(world);
    EXPECT_EQ(images.rasterCount(), s.rasters) << "scale " << s.scale;
  }
  // Aspect kept, longer side on the step.
  const SpriteImage* img = images.get(*sv.sprite, 40, 20);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->surface->w, SpriteImages::sizeStep(40));
  EXPECT_NEAR(img->surface->h, SpriteImages::sizeStep(40) / 2, 1);
}
