// The rasteriser's own faults: seams and overlaps where triangles meet, texel mapping, clipping.
#include <gtest/gtest.h>

#include "platform/render/software_raster.h"

using namespace playrooms;

namespace {

DrawBatch quad(float x0, float y0, float x1, float y1, Color c) {
  DrawBatch b;
  b.screenSpace = true;
  b.vertices = {{{x0, y0}, {0, 1}, c}, {{x1, y0}, {1, 1}, c}, {{x1, y1}, {1, 0}, c}, {{x0, y1}, {0, 0}, c}};
  b.indices = {0, 1, 2, 0, 2, 3};
  return b;
}

RenderView blackView(int w, int h) {
  RenderView v;
  v.width = w;
  v.height = h;
  v.background = {0, 0, 0, 1};
  return v;
}

int red(uint32_t argb) { return argb >> 16 & 255; }

}  // namespace

TEST(TriangleRasterTest, HalfTransparentTilesCoverEachPixelExactlyOnce) {
  // Tiles sharing edges and diagonals, some through pixel centres, one corner pulled off the
  // grid: a pixel drawn twice would be brighter (~191), a gap black.
  DrawList list;
  const float xs[] = {3.5f, 17.5f, 31.25f, 45.5f};
  const float ys[] = {2.5f, 16.5f, 37.8f};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      DrawBatch b = quad(xs[i], ys[j], xs[i + 1], ys[j + 1], {1, 0, 0, 0.5f});
      // Skew the shared corner so that edges are not axis-aligned.
      if (i == 1 && j == 0) b.vertices[2].position = {xs[2] + 3.1f, ys[1] + 2.7f};
      if (i == 2 && j == 0) b.vertices[3].position = {xs[2] + 3.1f, ys[1] + 2.7f};
      if (i == 1 && j == 1) b.vertices[1].position = {xs[2] + 3.1f, ys[1] + 2.7f};
      if (i == 2 && j == 1) b.vertices[0].position = {xs[2] + 3.1f, ys[1] + 2.7f};
      list.add(b);
    }
  SoftwareRaster raster;
  raster.draw(list, blackView(50, 40));
  for (int y = 4; y < 36; ++y)
    for (int x = 5; x < 44; ++x) ASSERT_EQ(red(raster.pixel(x, y)), 128) << x << "," << y;
}

TEST(TriangleRasterTest, TexelsMapEvenlyAcrossTheQuad) {
  // Four texels over 40 pixels: ten pixels each, whichever way round the quad is wound.
  auto img = std::make_shared<RasterImage>();
  img->width = 4;
  img->height = 1;
  img->rgba = {0x000000FFu, 0x550000FFu, 0xAA0000FFu, 0xFF0000FFu};
  img->id = 1;
  for (bool mirrored : {false, true}) {
    DrawList list;
    DrawBatch b = mirrored ? quad(40, 0, 0, 10, {}) : quad(0, 0, 40, 10, {});
    b.image = img;
    list.add(b);
    SoftwareRaster raster;
    raster.draw(list, blackView(40, 10));
    for (int x = 0; x < 40; ++x) {
      int texel = mirrored ? 3 - x / 10 : x / 10;
      EXPECT_EQ(red(raster.pixel(x, 5)), texel * 0x55) << x << (mirrored ? " mirrored" : "");
    }
  }
}

TEST(TriangleRasterTest, ClipsToTheTargetAndSkipsBrokenGeometry) {
  DrawList list;
  list.add(quad(-1e7f, -1e7f, 1e7f, 1e7f, {0, 0, 1, 1}));  // far bigger than the target
  DrawBatch bad = quad(0, 0, 5, 5, {1, 0, 0, 1});
  bad.indices = {0, 1, 7, -1, 2, 3, 0, 2};  // out of range, negative, a dangling pair
  list.add(bad);
  DrawBatch nan = quad(0, 0, std::nanf(""), 5, {1, 0, 0, 1});
  list.add(nan);
  SoftwareRaster raster;
  ASSERT_TRUE(raster.draw(list, blackView(8, 8)));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(raster.pixel(x, y), 0xFF0000FFu);
}
