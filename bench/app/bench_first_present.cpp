// The window's first picture: from the game's process start to the first present of its real
// window, for the menu (a fresh profile: the privacy screen) and for every room the selection
// opens, each with sound synthesis (SDL's dummy sound device, which the game opens and makes its
// sounds for) and silent (no sound device: nothing is synthesised). Needs an X server: run it
// under `xvfb-run -a`. 1 discarded launch, then 7 timed, per case.
//
//   first_present_menu_median, first_present_menu_silent_median          ms
//   first_present_room<N>_median, first_present_room<N>_silent_median    ms, rooms 3 to 9
//   first_present_heaviest_median, first_present_heaviest_silent_median  ms, the slowest room
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "platform/core/log.h"

extern char** environ;

namespace {

constexpr int kTimedLaunches = 7;
constexpr int kMenu = 0;

int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The measured process: the game's window at `scene`, closed right after its first present.
int child(int scene, bool sound, int64_t launchedNs) {
  ::setenv("SDL_AUDIODRIVER", sound ? "dummy" : "none", 1);
  playrooms::Log::setEcho(false);
  const std::string prefs = "/tmp/playrooms_first_present_" + std::to_string(::getpid()) + ".json";
  std::remove(prefs.c_str());
  double ms = -1;
  int status = playrooms::openGameWindow({"--start", std::to_string(scene), "--prefs", prefs}, std::cerr, [&] {
    if (ms >= 0) return;
    ms = static_cast<double>(nowNs() - launchedNs) / 1e6;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  std::remove(prefs.c_str());
  if (status != 0 || ms < 0) return 1;
  std::printf("%.4f\n", ms);
  return 0;
}

double launch(const char* self, int scene, bool sound) {
  int out[2];
  if (::pipe(out) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string sceneText = std::to_string(scene), soundText = sound ? "1" : "0";
  const std::string startText = std::to_string(nowNs());
  const char* argv[] = {self, "--child", sceneText.c_str(), soundText.c_str(), startText.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) std::exit(1);
  ::close(out[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  char buffer[64] = {};
  ssize_t n = ::read(out[0], buffer, sizeof buffer - 1);
  ::close(out[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || n <= 0) {
    std::fprintf(stderr, "bench_first_present: the game's window did not present (scene %d)\n", scene);
    std::exit(1);
  }
  return std::atof(buffer);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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
