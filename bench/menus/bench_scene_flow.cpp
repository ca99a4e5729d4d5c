// The menus' scene flow, in a release build with dummy video and audio drivers:
//
//   menu_cold_start_median, menu_cold_start_min   ms, the game's process started at the menu
//                                                  (fresh profile) to its exit after the first
//                                                  frame; 1 discarded launch, then 10 timed
//   selection_to_room_median, selection_to_room_max
//                                                  ms, from the selection scene asking for the
//                                                  heaviest room to the end of the room's first
//                                                  frame: the old scene torn down, the room built,
//                                                  every behaviour started (the designed 1.6 s
//                                                  cover and the 4 s loading screen left out);
//                                                  20 changes
//   heaviest_room_objects                          objects in that room, and its build index
//   restart_median, restart_max                    ms, the frame in which the settings popup's
//                                                  restart ("re") reloads the room, over every
//                                                  room the selection opens (5 restarts each,
//                                                  past the opening cover); the worst room named
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "app/register_all.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/headless/scene_start.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"

extern char** environ;

using namespace playrooms;

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double launchMenu() {
  const char* argv[] = {PLAYROOMS_BINARY, "--headless", "--start", "0", "--frames", "1", "--quiet", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const double start = nowMs();
  pid_t pid = 0;
  if (posix_spawn(&pid, PLAYROOMS_BINARY, &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    std::fprintf(stderr, "bench_scene_flow: cannot start %s\n", PLAYROOMS_BINARY);
    std::exit(1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double end = nowMs();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_scene_flow: the game exited with a failure\n");
    std::exit(1);
  }
  return end - start;
}

}  // namespace

int main() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  launchMenu();  // discarded: warms the page cache
  std::vector<double> cold;
  for (int i = 0; i < 10; ++i) cold.push_back(launchMenu());
  std::printf("menu_cold_start_median: %.3f ms\n", median(cold));
  std::printf("menu_cold_start_min: %.3f ms\n", *std::min_element(cold.begin(), cold.end()));

  Log::setEcho(false);
  registerAllTypes(TypeRegistry::global());
  useContentRoot();
  Prefs::global().close();
  World world;
  setUpWorldSystems(world);
  const float dt = 1.0f / 60;

  // The heaviest room the selection can open.
  int heaviest = -1;
  size_t most = 0;
  const int rooms[] = {3, 4, 5, 6, 7, 8, 9};
  for (int room : rooms) {
    if (!world.system<SceneManager>().buildList().byIndex(room)) continue;
    if (!loadStartSceneIndex(world, room).empty()) continue;
    const size_t n = world.allObjects().size();
    if (n > most) most = n, heaviest = room;
  }
  if (heaviest < 0) {
    std::fprintf(stderr, "bench_scene_flow: no room in the build list\n");
    return 1;
  }

  std::vector<double> change;
  for (int i = 0; i < 20; ++i) {
    loadStartSceneIndex(world, 2);
    for (int f = 0; f < 3; ++f) world.frame(dt);
    const double start = nowMs();
    world.system<SceneManager>().loadScene(heaviest);
    world.frame(dt);
    change.push_back(nowMs() - start);
  }
  std::printf("selection_to_room_median: %.3f ms\n", median(change));
  std::printf("selection_to_room_max: %.3f ms\n", *std::max_element(change.begin(), change.end()));
  std::printf("heaviest_room_objects: %zu objects (build index %d)\n", most, heaviest);

  std::vector<double> restart;
  double worst = 0;
  int worstRoom = -1;
  for (int room : rooms) {
    if (!world.system<SceneManager>().buildList().byIndex(room)) continue;
    loadStartSceneIndex(world, room);
    for (int f = 0; f < 120; ++f) world.frame(dt);  // past the opening cover
    for (int i = 0; i < 5; ++i) {
      Component* popup = nullptr;
      for (Component* c : world.findComponents<Component>(true))
        if (c->typeName() == "SettingPopup") popup = c;
      if (!popup) {
        std::fprintf(stderr, "bench_scene_flow: room %d has no settings popup\n", room);
        return 1;
      }
      const double start = nowMs();
      callOperation(*popup, "re");
      world.frame(dt);
      const double ms = nowMs() - start;
      if (world.activeSceneIndex != room) {
        std::fprintf(stderr, "bench_scene_flow: the restart of room %d did not reload it\n", room);
        return 1;
      }
      restart.push_back(ms);
      if (ms > worst) worst = ms, worstRoom = room;
      for (int f = 0; f < 3; ++f) world.frame(dt);
    }
  }
  std::printf("restart_median: %.3f ms\n", median(restart));
  std::printf("restart_max: %.3f ms (build index %d)\n", worst, worstRoom);
  return 0;
}
