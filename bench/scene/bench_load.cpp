// Scene loading: the text of a scene file of N objects parsed and built into a fresh world with
// the game's systems, until every object has had awake and onEnable (what a scene switch costs).
// The scene is rooms of props: groups of one "Shelf i" root and nine children all named
// "Point" (so sibling indexes are in play), each with a sprite, a trigger box and a position.
//
//   load_1000_median, load_10000_median   ms, median of the timed loads
//   load_growth_10000_over_1000           ratio of the two medians (goal: at most 12)
//   load_1000_parse_median, load_10000_parse_median   ms of those spent parsing the text
//
// Run from a Release build with SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/scene_start.h"
#include "platform/scene/scene_loader.h"

using namespace playrooms;

namespace {

std::string sceneText(int objects) {
  std::string s = "{\"name\": \"bench\", \"objects\": [\n";
  auto prop = [&](int i) {
    const int x = i % 100, y = i / 100;
    return "\"position\": [" + std::to_string(x * 0.5) + ", " + std::to_string(y * 0.5) +
           "], \"layer\": \"InteractableObject\", \"components\": ["
           "{\"type\": \"SpriteView\", \"sprite\": \"sprites/sample/ball.svg\", \"sortingOrder\": " +
           std::to_string(i % 50) +
           "}, {\"type\": \"BoxCollider\", \"size\": [0.4, 0.4], \"isTrigger\": true}]";
  };
  for (int group = 0; group * 10 < objects; ++group) {
    if (group) s += ",\n";
    s += "{\"name\": \"Shelf " + std::to_string(group) + "\", " + prop(group * 10) + ", \"children\": [";
    for (int k = 1; k < 10 && group * 10 + k < objects; ++k) {
      if (k > 1) s += ", ";
      s += "{\"name\": \"Point\", " + prop(group * 10 + k) + "}";
    }
    s += "]}";
  }
  return s + "\n]}\n";
}

struct Timing {
  double totalMs = 0;
  double parseMs = 0;
};

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

Timing load(const std::string& text, int objects) {
  World world;
  setUpWorldSystems(world);
  auto start = std::chrono::steady_clock::now();
  std::vector<SceneProblem> problems;
  auto doc = parseJsonText(text, "bench.json", problems);
  auto parsed = std::chrono::steady_clock::now();
  LoadOptions options;
  options.logProblems = false;
  SceneLoader loader(world, options);
  loader.loadSceneJson(doc->value, "bench.json", doc->duplicates);
  auto end = std::chrono::steady_clock::now();
  if (!problems.empty() || !loader.problems().empty() || world.allObjects().size() != static_cast<size_t>(objects)) {
    std::fprintf(stderr, "bench_load: the scene did not load cleanly (%zu problems)\n", loader.problems().size());
    for (const auto& p : loader.problems()) std::fprintf(stderr, "  %s\n", formatProblem(p).c_str());
    std::exit(1);
  }
  return {msBetween(start, end), msBetween(start, parsed)};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

Timing medianLoad(int objects, int runs) {
  const std::string text = sceneText(objects);
  load(text, objects);  // warm-up: sprite cache, allocator
  std::vector<double> total, parse;
  for (int i = 0; i < runs; ++i) {
    Timing t = load(text, objects);
    total.push_back(t.totalMs);
    parse.push_back(t.parseMs);
  }
  return {median(total), median(parse)};
}

}  // namespace

int main() {
  Log::setEcho(false);
  AssetFiles::setRoot(PLAYROOMS_ASSETS_DIR);
  registerAllTypes(TypeRegistry::global());
  const Timing small = medianLoad(1000, 21);
  const Timing large = medianLoad(10000, 7);
  std::printf("load_1000_median: %.3f ms\n", small.totalMs);
  std::printf("load_10000_median: %.3f ms\n", large.totalMs);
  std::printf("load_growth_10000_over_1000: %.2f x\n", large.totalMs / small.totalMs);
  std::printf("load_1000_parse_median: %.3f ms\n", small.parseMs);
  std::printf("load_10000_parse_median: %.3f ms\n", large.parseMs);
  return 0;
}
