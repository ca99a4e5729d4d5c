// Startup: process start → N sprite objects built at the workload's seed 12345 box positions,
// all sharing one generated 50 × 50 px texture → first frame ends → exit. The program launches itself as the measured process: 1 discarded
// launch, then 10 timed from outside, with 200 objects and then with 0.
//
//   startup_wall_median, startup_wall_min   ms, process start to exit (200 objects)
//   startup_first_frame_median              ms, process start to the end of the first frame
//   startup_empty_wall_median               ms, process start to exit (0 objects)
//   startup_study_first_frame_median        ms, process start to the end of the study's first
//                                           frame (build index 8; an extra figure, run from
//                                           the repository root so the content is found)
//
// The runtime is set up as the headless game sets it up (every type registered, the world's
// systems attached, dummy video and audio drivers); nothing is drawn or presented.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/scene_start.h"
#include "platform/prefs/prefs.h"
#include "app/register_all.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/sprite.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "support/child_process.h"
#include "support/lcg.h"

using namespace playrooms;
using bench::median;
using bench::nowNs;

namespace {

constexpr int kObjects = 200;
constexpr int kTimedLaunches = 10;


constexpr int kStudy = -1;  // the child's object count that means "load the study instead"
constexpr int kStudyIndex = 8;

// The study as the headless game starts it: its first frame waits only for what it shows.
int studyChild(int64_t launchedNs) {
  Log::setEcho(false);
  Prefs::global().close();  // never the player's own file
  registerAllTypes(TypeRegistry::global());
  World world;
  setUpWorldSystems(world);
  std::string error = loadStartSceneIndex(world, kStudyIndex);
  if (!error.empty()) {
    std::fprintf(stderr, "bench_startup: the study did not load: %s\n", error.c_str());
    return 1;
  }
  world.frame(1 / 60.0f);
  std::printf("%.4f\n", static_cast<double>(nowNs() - launchedNs) / 1e6);
  return 0;
}

// The measured process. Prints the time from its launch to the end of the first frame.
int child(int objects, int64_t launchedNs) {
  if (objects == kStudy) return studyChild(launchedNs);
  Log::setEcho(false);
  registerAllTypes(TypeRegistry::global());
  World world;
  setUpWorldSystems(world);

  auto& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>();

  // One texture made in code: 50 × 50 RGBA pixels, and the sprite that shows it.
  auto pixels = std::make_shared<std::vector<uint32_t>>(50 * 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) (*pixels)[y * 50 + x] = ((x / 5 + y / 5) % 2) ? 0xfff2a541u : 0xff3c2a1eu;
  auto asset = std::make_shared<SpriteAsset>();
  asset->path = "generated/box50";
  asset->pixelWidth = 50;
  asset->pixelHeight = 50;
  asset->pixels = pixels;
  Sprite sprite = asset;

  // Box i's centre in px: x = 25 + range(3951), then y = 25 + range(2451); 100 px a unit.
  bench::Lcg rng{12345};
  for (int i = 0; i < objects; ++i) {
    auto& o = world.createObject("Sprite " + std::to_string(i));
    float x = (25 + rng.range(3951)) / 100.0f;
    float y = (25 + rng.range(2451)) / 100.0f;
    o.node().setPosition({x, y, 0});
    o.addComponent<SpriteView>().sprite = sprite;
  }
  world.frame(1 / 60.0f);
  double firstFrameMs = static_cast<double>(nowNs() - launchedNs) / 1e6;
  std::printf("%.4f\n", firstFrameMs);
  return 0;
}

struct Launch {
  double wallMs = 0;
  double firstFrameMs = 0;
};

Launch launch(const char* self, int objects) {
  bench::ChildRun run = bench::runChild({self, "--child", std::to_string(objects)}, "bench_startup", true);
  return {run.wallMs, std::atof(run.output.c_str())};
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (argc == 4 && std::string(argv[1]) == "--child") return child(std::atoi(argv[2]), std::atoll(argv[3]));

  auto series = [&](int objects, std::vector<double>& wall, std::vector<double>& firstFrame) {
    launch(argv[0], objects);  // discarded: warms the page cache
    for (int i = 0; i < kTimedLaunches; ++i) {
      Launch l = launch(argv[0], objects);
      wall.push_back(l.wallMs);
      firstFrame.push_back(l.firstFrameMs);
    }
  };
  std::vector<double> wall, firstFrame, emptyWall, emptyFirstFrame, studyWall, studyFirstFrame;
  series(kObjects, wall, firstFrame);
  series(0, emptyWall, emptyFirstFrame);
  series(kStudy, studyWall, studyFirstFrame);

  std::printf("startup_wall_median: %.3f ms\n", median(wall));
  std::printf("startup_wall_min: %.3f ms\n", *std::min_element(wall.begin(), wall.end()));
  std::printf("startup_first_frame_median: %.3f ms\n", median(firstFrame));
  std::printf("startup_empty_wall_median: %.3f ms\n", median(emptyWall));
  std::printf("startup_study_first_frame_median: %.3f ms\n", median(studyFirstFrame));
  return 0;
}
