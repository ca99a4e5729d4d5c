// Set-ups of the platform's components that would leave nothing to see or touch are reported by
// the validator, each naming its field; the defaults and sound values are clean.
#include <gtest/gtest.h>

#include <sstream>

#include "app/register_all.h"
#include "platform/core/asset_files.h"
#include "platform/core/type_registry.h"
#include "platform/scene/validator.h"

namespace playrooms {
namespace {

// Pastes component JSON into a one-object scene held in memory, runs the validator on it and hands
// back everything it wrote. Both tests are tables over this helper: a row gives the components and
// the problem expected, and the loop puts the common file and object prefix in front and a newline
// behind. As the text lands inside the components array, a row may hold several components parted
// by commas. The asset reader is global and refers to the local scene, so it has to be taken out
// again before the helper returns.
std::string validateComponent(const std::string& component) {
  registerAllTypes(TypeRegistry::global());
  const std::string scene = R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}";
  AssetFiles::setReader([&](const std::string& path) -> std::optional<std::string> {
    // Only the scene is served; a path named inside a component, such as x.svg, gets no content
    // from this reader.
    if (path == AssetFiles::resolve("scenes/check.json")) return scene;
    return std::nullopt;
  });
  std::ostringstream out;
  validateFiles({"scenes/check.json"}, out);
  AssetFiles::setReader(nullptr);
  return out.str();
}

TEST(PlatformChecks, SizesRadiiAndRangesThatBreakPlayAreReported) {
  const std::string at = "assets/scenes/check.json: /Thing: ";
  struct Case {
    const char* component;
    std::string problem;  // empty: clean
  } cases[] = {
      {R"({"type": "BoxCollider", "size": [-1, 2]})", "BoxCollider.size: must be > 0, got [-1, 2]"},
      {R"({"type": "BoxCollider", "size": [1, 0]})", "BoxCollider.size: must be > 0, got [1, 0]"},
      {R"({"type": "BoxCollider"})", ""},
      {R"({"type": "CircleCollider", "radius": 0})", "CircleCollider.radius: must be > 0, got 0"},
      {R"({"type": "Camera", "orthographicSize": 0})", "Camera.orthographicSize: must be > 0, got 0"},
      {R"({"type": "Camera"})", ""},
      {R"({"type": "SpriteView", "drawMode": "Sliced", "size": [-0.5, 1]})",
       "SpriteView.size: must be >= 0 in the Sliced mode, got [-0.5, 1]"},
      {R"({"type": "SpriteView", "drawMode": "Sliced", "size": [0.29, 0]})", ""},  // an empty fill
      {R"({"type": "SpriteView", "size": [0, 0]})", ""},  // the size is not drawn in the Simple mode
      {R"({"type": "ParticleEmitter", "startSize": -0.5})", "ParticleEmitter.startSize: must be >= 0, got -0.5"},
      {R"({"type": "ParticleEmitter", "lifetime": 0})", "ParticleEmitter.lifetime: must be > 0, got 0"},
      {R"({"type": "LineView", "endWidth": -0.1})", "LineView.endWidth: must be >= 0, got -0.1"},
      {R"({"type": "AudioChannel", "volume": 1.5})", "AudioChannel.volume: must be 0 to 1, got 1.5"},
      {R"({"type": "AudioChannel", "volume": 0})", ""},
      {R"({"type": "Canvas", "referenceResolution": [1280, 0]})",
       "Canvas.referenceResolution: must be > 0, got [1280, 0]"},
      {R"({"type": "UiRect"}, {"type": "UiText", "fontSize": 0})", "UiText.fontSize: must be > 0, got 0"},
      {R"({"type": "CcdSolver", "bones": ["."], "effector": ".", "target": "."})", ""},
      {R"({"type": "CcdSolver", "bones": ["."], "target": ".", "iterations": 0})",
       "CcdSolver.effector: is required and empty: give it an object path\n" + at +
           "CcdSolver.iterations: must be >= 1, got 0"},
  };
  for (const Case& c : cases) {
    // A clean row expects no output at all, not even the prefix. A radius of 0 expects
    // "assets/scenes/check.json: /Thing: CircleCollider.radius: must be > 0, got 0" and a newline.
    std::string expected = c.problem.empty() ? std::string() : at + c.problem + "\n";
    // The whole output is compared, so an extra report fails a row as surely as a lacking one.
    // That is why the last CcdSolver row, with two problems, carries the prefix for its second
    // line itself.
    EXPECT_EQ(validateComponent(c.component), expected) << c.component;
  }
}

TEST(PlatformChecks, NumbersInsideSpritesStatesAndListenersAreRangeCheckedToo) {
  const std::string at = "assets/scenes/check.json: /Thing: ";
  // 1e39 is a valid double, so JSON can hold it, but it lies above the largest float, about
  // 3.4e38.
  const std::string beyond = " is beyond the range of a float (about -3.4e38 to 3.4e38)";
  struct Case {
    const char* component;
    std::string problem;
  } cases[] = {
      {R"({"type": "SpriteView", "sprite": {"path": "x.svg", "pixelsPerUnit": 0}})",
       "SpriteView.sprite: pixelsPerUnit must be > 0, got 0"},
      {R"({"type": "SpriteView", "sprite": {"path": "x.svg", "pixelsPerUnit": 1e39}})", "SpriteView.sprite: 1e+39" + beyond},
      {R"({"type": "SpriteView", "sprite": {"path": "x.svg", "border": [0, 0, 0, -1e40]}})",
       "SpriteView.sprite: -1e+40" + beyond},
      {R"({"type": "AnimPlayer", "states": {"Fast": {"clip": "wobble", "speed": 1e39}}})", "AnimPlayer.states: 1e+39" + beyond},
      {R"({"type": "UiRect"}, {"type": "UiButton", "onClick": [
          {"target": ".", "component": "UiText", "operation": "SetText", "argument": 4294967296}]})",
       "UiButton.onClick: [0]: 4294967296 is out of range for an int argument (-2147483648 to 2147483647)"},
  };
  // Prefix and newline are added to every row here, so this table cannot hold a clean case with an
  // empty problem.
  for (const Case& c : cases) EXPECT_EQ(validateComponent(c.component), at + c.problem + "\n") << c.component;
}

}  // namespace
}  // namespace playrooms
