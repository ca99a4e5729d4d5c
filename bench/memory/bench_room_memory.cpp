// Rooms remembered, in a release build with dummy video and audio drivers, on the heaviest room
// (most objects) after a child's random play (seed 2026, 300 gestures):
//
//   room_memory_restore_median, _max     ms, a room put back as it is entered: noting the started
//                                         room, reading and checking its file, putting it back
//                                         (20 entries)
//   room_memory_save_median, _max        ms, what changed, as the file's text (20 looks)
//   room_memory_write_median             ms, that text replaced atomically and flushed (20 writes)
//   room_memory_file_size                bytes of that file, and its changed objects
//   frame_dragging_memory_on, _off       µs per frame (mean) while a prop is carried round the
//                                         room (600 frames), room memory on and off
//   frame_calm_memory_on, _off           µs per frame (mean) of the room at rest (600 frames), on
//                                         and off
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "app/register_all.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/scene_start.h"
#include "platform/memory/room_file.h"
#include "platform/memory/room_memory.h"
#include "platform/memory/room_store.h"
#include "platform/memory/room_tracker.h"
#include "platform/motion/tween.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "support/frame_stats.h"

using namespace playrooms;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60;

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void frames(World& world, int n) {
  for (int i = 0; i < n; ++i) world.frame(kDt);
}

// The same child's play as the room memory tests use: presses, drags, lifts and pauses.
void randomPlay(World& world, uint32_t seed, int gestures) {
  uint32_t state = seed;
  auto next = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
  };
  Input& input = world.input();
  for (int g = 0; g < gestures; ++g) {
    Vec2 p{next(0, 1280), next(0, 720)};
    if (input.pointerOverUiTest && input.pointerOverUiTest(p)) continue;
    input.queueDown(0, p);
    world.frame(kDt);
    for (int moves = static_cast<int>(next(0, 6)); moves > 0; --moves) {
      p = {std::clamp(p.x + next(-200, 200), 0.0f, 1279.0f), std::clamp(p.y + next(-150, 150), 0.0f, 719.0f)};
      input.queueMove(0, p);
      frames(world, 1 + static_cast<int>(next(0, 4)));
    }
    input.queueUp(0);
    frames(world, 1 + static_cast<int>(next(0, 40)));
  }
}

// Mean µs per frame while a prop is carried in circles: the touch never ends.
double draggingFrame(World& world) {
  Input& input = world.input();
  input.queueDown(0, {640, 360});
  world.frame(kDt);
  auto us = bench::timeFrames(600, [&](int f) {
    const float a = static_cast<float>(f) * 0.05f;
    input.queueMove(0, {640 + 300 * std::cos(a), 360 + 200 * std::sin(a)});
    world.frame(kDt);
  });
  input.queueUp(0);
  frames(world, 120);
  return bench::frameStats(us).mean;
}

// Mean µs per frame of the room at rest, once a tap on an empty spot has been saved and looked
// at again a second later.
double calmFrame(World& world) {
  world.input().queueDown(0, {5, 700});
  world.frame(kDt);
  world.input().queueUp(0);
  frames(world, 150);
  return bench::frameStats(bench::timeFrames(600, [&](int) { world.frame(kDt); })).mean;
}

}  // namespace

int main() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::setEcho(false);
  registerAllTypes(TypeRegistry::global());
  useContentRoot();
  const fs::path dir = fs::temp_directory_path() / ("playrooms_bench_memory_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string prefs = (dir / "prefs.json").string();
  Prefs::global().open(prefs);

  World world;
  setUpWorldSystems(world);
  RoomMemory& memory = world.system<RoomMemory>();
  SceneManager& scenes = world.system<SceneManager>();

  int heaviest = -1;
  size_t most = 0;
  for (int room = RoomMemory::kFirstRoomIndex; scenes.buildList().byIndex(room); ++room) {
    if (!loadStartSceneIndex(world, room).empty()) continue;
    if (world.allObjects().size() > most) most = world.allObjects().size(), heaviest = room;
  }
  loadStartSceneIndex(world, heaviest);
  frames(world, 100);
  randomPlay(world, 2026, 300);
  frames(world, 300);
  memory.saveIfCalm();
  const std::string room = memory.activeRoom();

  std::vector<double> save, write;
  std::string text;
  RoomStore store;
  store.follow((dir / "scratch.json").string());
  for (int i = 0; i < 20; ++i) {
    double t0 = nowMs();
    text = memory.contentsNow();
    double t1 = nowMs();
    store.write(room, text);
    double t2 = nowMs();
    save.push_back(t1 - t0);
    write.push_back(t2 - t1);
  }

  // Entering the room with its file: what the room memory does once the objects have awoken.
  std::vector<double> restore;
  size_t objects = 0;
  Prefs::global().setInt(RoomMemory::kPreferenceKey, 0);  // the loads below are timed by hand
  for (int i = 0; i < 20; ++i) {
    loadStartSceneIndex(world, heaviest);
    double t0 = nowMs();
    world.startPending();
    world.system<TweenRunner>().finish([](const SceneObject& o) { return !o.node().root().object().surviveSceneLoad; });
    RoomTracker tracker(world, [&](const SceneObject& o) { return scenes.builtFromSceneFile(o); });
    std::string error;
    std::optional<std::string> file = store.read(room, error);
    RoomFileContents contents = readRoomFile(*file);
    RoomTracker::Restored r = tracker.apply(contents.objects);
    double t1 = nowMs();
    restore.push_back(t1 - t0);
    objects = r.objects;
  }

  // The frame cost of noticing changes: the same room, with the room memory on and off.
  double dragOn = 0, dragOff = 0, calmOn = 0, calmOff = 0;
  for (bool on : {true, false}) {
    Prefs::global().setInt(RoomMemory::kPreferenceKey, on ? 1 : 0);
    loadStartSceneIndex(world, heaviest);
    frames(world, 120);
    (on ? dragOn : dragOff) = draggingFrame(world);
    (on ? calmOn : calmOff) = calmFrame(world);
  }

  std::printf("heaviest_room: %s (build index %d, %zu objects)\n", room.c_str(), heaviest, most);
  std::printf("room_memory_restore_median: %.3f ms\n", median(restore));
  std::printf("room_memory_restore_max: %.3f ms\n", *std::max_element(restore.begin(), restore.end()));
  std::printf("room_memory_save_median: %.3f ms\n", median(save));
  std::printf("room_memory_save_max: %.3f ms\n", *std::max_element(save.begin(), save.end()));
  std::printf("room_memory_write_median: %.3f ms\n", median(write));
  std::printf("room_memory_file_size: %zu bytes (%zu changed objects)\n", text.size(), objects);
  std::printf("frame_dragging_memory_on: %.1f us\n", dragOn);
  std::printf("frame_dragging_memory_off: %.1f us\n", dragOff);
  std::printf("frame_calm_memory_on: %.1f us\n", calmOn);
  std::printf("frame_calm_memory_off: %.1f us\n", calmOff);
  Prefs::global().close();
  fs::remove_all(dir);
  return 0;
}
