// A world with a main camera on a small screen and sprite files served from memory.
// Screen 160 × 120 with orthographic size 3: 20 pixels per world unit, x in [-4, 4], y in [-3, 3].
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/asset_files.h"
#include "platform/core/camera.h"
#include "platform/core/sprite.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/render/sprite_images.h"

namespace playrooms::testing_render {

// Builds a small scene for each render test from SVG text held in memory. SetUp empties the shared
// sprite caches and installs a reader over the files map before it creates the camera, and
// sprite() then loads by name through that reader. A test that needs its own picture therefore
// adds it to files before it calls sprite(). The sprite library, image cache and asset reader are
// shared beyond one fixture, so TearDown resets them as well.
inline std::string squareSvg(const std::string& fill, int size = 100) {
  std::string s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect width=\"" + s +
         "\" height=\"" + s + "\" fill=\"" + fill + "\"/></svg>";
}

// Red left half, blue right half: shows flips.
inline std::string halvesSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
         "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" "
         "fill=\"#0000ff\"/></svg>";
}

struct RenderFixture : testing::Test {
  World world;
  Camera* camera = nullptr;
  std::map<std::string, std::string> files;

  void SetUp() override {
    SpriteLibrary::clear();
    SpriteImages::shared().clear();
    // The root is put in front of the name, so sprite("red.svg") is looked up under the key
    // "mem/red.svg".
    AssetFiles::setRoot("mem");
    // The lambda captures this and searches files at call time, so entries added after SetUp are
    // found. It must not outlive the fixture, which is why TearDown replaces it.
    AssetFiles::setReader([this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    files["mem/red.svg"] = squareSvg("#ff0000");
    files["mem/white.svg"] = squareSvg("#ffffff");
    files["mem/halves.svg"] = halvesSvg();
    world.screen().width = 160;
    world.screen().height = 120;
    auto& cam = world.createObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.addComponent<Camera>();
    camera->orthographicSize = 3;
    camera->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    AssetFiles::setReader(nullptr);
    AssetFiles::setRoot("assets");
    SpriteLibrary::clear();
    SpriteImages::shared().clear();
  }

  SpriteView& sprite(const std::string& file, Vec3 position = {}, const SpriteOptions& options = {}) {
    auto& o = world.createObject(file);
    o.node().setPosition(position);
    auto& sv = o.addComponent<SpriteView>();
    sv.sprite = SpriteLibrary::load(file, options);
    return sv;
  }
};

}  // namespace playrooms::testing_render
