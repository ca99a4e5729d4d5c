// The window's first picture: from the game's process start to the first present of its real
// window, for the menu (a fresh profile: the privacy screen) and for every room the selection
// opens, each with sound synthesis (SDL's dummy sound device, which the game opens and makes its
// sounds for) and silent (no sound device: nothing is synthesised). Needs an X server: run it
// under `xvfb-run -a`. 1 discarded launch, then 7 timed, per case.
//
//   first_present_menu_median, first_present_menu_silent_median          ms
//   first_present_room<N>_median, first_present_room<N>_silent_median    ms, rooms 3 to 9
//   first_present_heaviest_median, first_present_heaviest_silent_median  ms, the slowest room
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "platform/core/log.h"
#include "support/child_process.h"

namespace {

using playrooms::bench::median;
using playrooms::bench::nowNs;

constexpr int kTimedLaunches = 7;
constexpr int kMenu = 0;

// The measured process: the game's window at `scene`, closed right after its first present.
int child(int scene, bool sound, int64_t launchedNs) {
  ::setenv("SDL_AUDIODRIVER", sound ? "dummy" : "none", 1);
  playrooms::Log::setEcho(false);
  const std::string prefs = "/tmp/playrooms_first_present_" + std::to_string(::getpid()) + ".json";
  std::remove(prefs.c_str());
  double ms = 0;
  bool presented = false;
  int status = playrooms::openGameWindow({"--start", std::to_string(scene), "--prefs", prefs}, std::cerr, [&] {
    if (presented) return;
    presented = true;
    ms = static_cast<double>(nowNs() - launchedNs) / 1e6;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  std::remove(prefs.c_str());
  if (status != 0 || !presented) return 1;
  std::printf("%.4f\n", ms);
  return 0;
}

double launch(const char* self, int scene, bool sound) {
  playrooms::bench::ChildRun run =
      playrooms::bench::runChild({self, "--child", std::to_string(scene), sound ? "1" : "0"}, "bench_first_present", true);
  return std::atof(run.output.c_str());
}

double series(const char* self, int scene, bool sound) {
  launch(self, scene, sound);  // discarded: warms the page cache
  std::vector<double> ms;
  for (int i = 0; i < kTimedLaunches; ++i) ms.push_back(launch(self, scene, sound));
  return median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--child")
    return child(std::atoi(argv[2]), std::string(argv[3]) == "1", std::atoll(argv[4]));
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_first_present: needs an X server (run it under xvfb-run -a)\n");
    return 1;
  }
  ::unsetenv("SDL_VIDEODRIVER");  // the real window, on the X server
  for (bool sound : {true, false}) {
    const char* suffix = sound ? "" : "_silent";
    std::printf("first_present_menu%s_median: %.3f ms\n", suffix, series(argv[0], kMenu, sound));
    double heaviest = 0;
    int heaviestRoom = -1;
    for (int room = 3; room <= 9; ++room) {
      double ms = series(argv[0], room, sound);
      std::printf("first_present_room%d%s_median: %.3f ms\n", room, suffix, ms);
      if (ms > heaviest) heaviest = ms, heaviestRoom = room;
    }
    std::printf("first_present_heaviest%s_median: %.3f ms (build index %d)\n", suffix, heaviest, heaviestRoom);
  }
  return 0;
}
