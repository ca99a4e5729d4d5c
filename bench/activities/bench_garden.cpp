// The garden's frame while the child holds a full can over the closed bed: the can pours, its
// water particles fly, the flower grows every physics step and the tap runs beside it.
//
//   garden_pour_frame_mean, garden_pour_frame_p99
//                         us per frame (start to start) of the garden fixture loaded from its
//                         scene file, over 400 frames of 1/60 s while the held can pours and the
//                         flower grows; p99 is the nearest rank, sorted[395] of 400
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "support/frame_stats.h"
#include "activities/mud_digging.h"
#include "app/register_all.h"
#include "activities/water_can.h"
#include "activities/water_can_fill.h"
#include "items/bench_room.h"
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

}  // namespace

int main() {
  registerAllTypes(TypeRegistry::global());
  AssetFiles::setRoot(PLAYROOMS_ASSETS_DIR);
  World world;
  world.screen() = {1280, 720};
  setUpWorldSystems(world);
  SceneManager& scenes = world.system<SceneManager>();
  require(scenes.loadSceneFile(GARDEN_SCENE), "garden: the scene file loads");
  require(scenes.lastProblems().empty(), "garden: the scene file has no problems");
  world.frame(kDt);

  // The bed closed and sown, the can full, the tap running: the state at the end of the cycle.
  MudDigging& bed = *world.findByPath("/Bed")->getComponent<MudDigging>();
  bed.isReady = true;
  Node& flower = world.findByPath("/Bed/Flower")->node();
  flower.setLocalScale({0.2f, 0.2f, 1});
  WaterCan& can = *world.findByPath("/Can")->getComponent<WaterCan>();
  can.LowerLayer->size.y = 0.66f;
  can.UpperLayer->size.y = 0.07f;
  world.input().queueDown(0, toScreen(world, {7, 0.5f}));
  world.frame(kDt);
  world.input().queueUp(0);
  world.frame(kDt);
  require(world.findByPath("/TapCorner")->getComponent<WaterCanFill>()->isTurned, "garden: the tap is on");
  for (int i = 0; i < 30; ++i) world.frame(kDt);  // the tap's touch has ended everywhere

  // Pick the can up and hold it over the bed until it pours.
  world.input().queueDown(0, toScreen(world, {3.5f, -3.2f}));
  world.frame(kDt);
  world.input().queueMove(0, toScreen(world, {1, -2.2f}));
  world.frame(kDt);

  world.input().queueMove(0, toScreen(world, {-0.5f, -2.0f}));
  for (int i = 0; i < 40 && !can.IsEmpty; ++i) world.frame(kDt);
  require(can.IsEmpty, "garden: the can pours over the bed");

  const float before = flower.localScale().x;
  const std::vector<double> frameUs = timeFrames(kFrames, [&](int /*f*/) {
    world.frame(kDt);
  });
  require(ItemMover::shared(world).selectedItem.get() == &can.object(), "garden: the can is still held");
  require(can.IsEmpty, "garden: the can still pours at the end");
  require(flower.localScale().x > before + 0.5f, "garden: the flower grew while timed");

  const playrooms::bench::FrameStats stats = playrooms::bench::frameStats(frameUs);
  std::printf("garden_pour_frame_mean: %.3f us\n", stats.mean);
  std::printf("garden_pour_frame_p99: %.3f us\n", stats.p99);
  return 0;
}
