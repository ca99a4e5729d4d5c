// The shipped garden's frame while the child holds a full can over the closed bed: the can pours,
// its drops fly, the flower grows every physics step, the tap runs and the fireflies, the kite's
// string and the crane's solver go on around them.
//
//   garden_room_pour_frame_mean, garden_room_pour_frame_p99
//                         us per frame (start to start) of assets/scenes/garden.json (less its
//                         opening cover, which only the room flow lifts), over 400 frames of
//                         1/60 s while the held can pours and the flower grows; p99 is the
//                         nearest rank, sorted[395] of 400
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "support/frame_stats.h"
#include "activities/mud_digging.h"
#include "activities/water_can.h"
#include "activities/water_can_fill.h"
#include "app/register_all.h"
#include "items/bench_room.h"
#include "items/item_mover.h"
#include "platform/core/asset_files.h"
#include "platform/core/node.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/scene/scene_manager.h"

using namespace playrooms;
using namespace playrooms::bench;

namespace {

constexpr float kDt = 1 / 60.0f;
constexpr int kFrames = 400;

Vec2 toScreen(World& world, Vec2 p) {
  Vec3 s = Camera::main(world)->worldToScreenPoint({p.x, p.y, 0});
  return {s.x, s.y};
}

// The garden less its cover, written beside the other temporary files.
std::string gardenWithoutCover() {
  std::ifstream in(GARDEN_ROOM_SCENE);
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, true);
  auto& objects = scene["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = it->value("template", "") == "templates/menu_cover.json" ? objects.erase(it) : it + 1;
  for (auto& o : objects) {
    if (!o.contains("components")) continue;
    for (auto& c : o["components"])
      if (c["type"] == "SettingPopup") c.erase("filler");  // the popup's cover went with it
  }
  const std::string path = "/tmp/playrooms_bench_garden_room.json";
  std::ofstream(path) << scene.dump(1);
  return path;
}

}  // namespace

int main() {
  registerAllTypes(TypeRegistry::global());
  AssetFiles::setRoot(PLAYROOMS_ASSETS_DIR);
  World world;
  world.screen() = {1280, 720};
  setUpWorldSystems(world);
  const std::string scene = gardenWithoutCover();
  SceneManager& scenes = world.system<SceneManager>();
  require(scenes.loadSceneFile(scene), "garden room: the scene file loads");
  require(scenes.lastProblems().empty(), "garden room: the scene file has no problems");
  std::remove(scene.c_str());
  world.frame(kDt);

  // The bed closed and sown, the can full, the tap running: the state at the end of the cycle.
  MudDigging& bed = *world.findByPath("/GardenBed")->getComponent<MudDigging>();
  bed.isReady = true;
  Node& flower = world.findByPath("/GardenBed/Flower")->node();
  flower.setLocalScale({0.2f, 0.2f, 1});
  WaterCan& can = *world.findByPath("/Garden/WateringCan")->getComponent<WaterCan>();
  can.LowerLayer->size.y = 0.66f;
  can.UpperLayer->size.y = 0.07f;
  world.input().queueDown(0, toScreen(world, {-5.0f, 0.0f}));
  world.frame(kDt);
  world.input().queueUp(0);
  world.frame(kDt);
  require(world.findByPath("/Garden/GardenTap")->getComponent<WaterCanFill>()->isTurned, "garden room: the tap is on");
  for (int i = 0; i < 30; ++i) world.frame(kDt);  // the tap's touch has ended everywhere

  // Pick the can up and hold it over the bed until it pours.
  world.input().queueDown(0, toScreen(world, {-3.7f, -2.5f}));
  world.frame(kDt);
  world.input().queueMove(0, toScreen(world, {0, -2.0f}));
  world.frame(kDt);
  world.input().queueMove(0, toScreen(world, {3.1f, -1.5f}));
  for (int i = 0; i < 60 && !can.IsEmpty; ++i) world.frame(kDt);
  require(can.IsEmpty, "garden room: the can pours over the bed");

  const float before = flower.localScale().x;
  const std::vector<double> frameUs = timeFrames(kFrames, [&](int /*f*/) {
    world.frame(kDt);
  });
  require(ItemMover::shared(world).selectedItem.get() == &can.object(), "garden room: the can is still held");
  require(can.IsEmpty, "garden room: the can still pours at the end");
  require(flower.localScale().x > before + 0.5f, "garden room: the flower grew while timed");

  const playrooms::bench::FrameStats stats = playrooms::bench::frameStats(frameUs);
  std::printf("garden_room_pour_frame_mean: %.3f us\n", stats.mean);
  std::printf("garden_room_pour_frame_p99: %.3f us\n", stats.p99);
  return 0;
}
