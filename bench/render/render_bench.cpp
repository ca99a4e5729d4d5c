// One frame of 500 sprites at 1280 × 720 in the software path: the draw list built from the
// world, then rasterised. Prints the median over the timed frames, and the two halves.
//
// Scene: orthographic size 5 (72 px per unit), five 100 × 100 px SVG sprites at 100 px per unit,
// positions, scales, z turns and orders from the project's LCG (seed 12345), one in five
// half-transparent. SVGs are rasterised during the warm-up frames, as in a running game.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/asset_files.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/sprite.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/render/draw_sources.h"
#include "platform/render/software_raster.h"
#include "support/lcg.h"

using namespace playrooms;

namespace {

using bench::Lcg;

std::string propSvg(const char* fill) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">") +
         "<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"18\" fill=\"" + fill +
         "\" stroke=\"#2b1d14\" stroke-width=\"6\"/><circle cx=\"50\" cy=\"40\" r=\"16\" fill=\"#fff4d6\"/></svg>";
}

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  Log::setEcho(false);
  std::map<std::string, std::string> files;
  const char* fills[] = {"#ff6b5b", "#ffc83d", "#5bc0eb", "#9bc53d", "#c264fe"};
  for (int i = 0; i < 5; ++i) files["bench/prop" + std::to_string(i) + ".svg"] = propSvg(fills[i]);
  AssetFiles::setRoot("bench");
  AssetFiles::setReader([&](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });

  World world;
  world.screen().width = 1280;
  world.screen().height = 720;
  auto& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>().orthographicSize = 5;

  Lcg rng{12345};
  for (int i = 0; i < 500; ++i) {
    auto& o = world.createObject("Prop" + std::to_string(i));
    float x = (static_cast<float>(rng.range(1780)) - 890) / 100.0f;  // ±8.9 units
    float y = (static_cast<float>(rng.range(1000)) - 500) / 100.0f;  // ±5 units
    o.node().setPosition({x, y, 0});
    float scale = 0.5f + static_cast<float>(rng.range(101)) / 100.0f;
    o.node().setLocalScale({scale, scale, 1});
    o.node().setEulerAngles({0, 0, static_cast<float>(rng.range(360))});
    auto& sv = o.addComponent<SpriteView>();
    sv.sprite = SpriteLibrary::load("prop" + std::to_string(rng.range(5)) + ".svg");
    sv.sortingOrder = static_cast<int>(rng.range(20));
    if (i % 5 == 0) sv.color.a = 0.5f;
  }

  SoftwareRaster raster;
  DrawList list;
  auto& sources = world.system<DrawSources>();
  for (int i = 0; i < 10; ++i) {
    world.frame(1 / 60.0f);
    raster.render(world);
  }

  std::vector<double> frame, build, draw;
  for (int i = 0; i < 200; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    RenderView view = viewOf(world);
    sources.collect(list, view);
    auto t1 = std::chrono::steady_clock::now();
    raster.draw(list, view);
    auto t2 = std::chrono::steady_clock::now();
    build.push_back(ms(t1 - t0));
    draw.push_back(ms(t2 - t1));
    frame.push_back(ms(t2 - t0));
  }
  if (list.batches().size() != 500) {
    std::fprintf(stderr, "expected 500 batches, built %zu\n", list.batches().size());
    return 1;
  }
  std::printf("render_500_sprites: %.3f ms\n", median(frame));
  std::printf("render_500_sprites_build: %.3f ms\n", median(build));
  std::printf("render_500_sprites_raster: %.3f ms\n", median(draw));
  AssetFiles::setReader(nullptr);
  return 0;
}
