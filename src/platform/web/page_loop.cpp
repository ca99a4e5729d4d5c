#include "platform/web/page_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/web/page_services.h"

EM_JS(void, playrooms_page_first_frame, (), {
  if (Module.page && Module.page.firstFrame) Module.page.firstFrame();
});

EM_JS(void, playrooms_page_quit, (), {
  if (Module.page && Module.page.quit) Module.page.quit();
});

namespace playrooms {

namespace {

struct PageLoop {
  World* world = nullptr;
  std::unique_ptr<GameWindow> window;
  bool looping = false;  // emscripten's loop is set up
  bool ended = false;    // the game quit
  bool hidden = false;
  std::string dump;      // the text playrooms_dump() last handed out
  // Each frame's cost since the page last asked (playrooms_frame_costs), in milliseconds.
  std::vector<double> logicMs, wholeMs;
  std::string costs;
};

PageLoop& loop() {
  static PageLoop l;
  return l;
}

void step(void*) {
  PageLoop& l = loop();
  bool going = l.window->frame();
  // A benchmark's worth of frames at most; older ones give way.
  constexpr size_t kKept = 36000;
  if (l.logicMs.size() >= kKept) {
    l.logicMs.erase(l.logicMs.begin(), l.logicMs.begin() + kKept / 2);
    l.wholeMs.erase(l.wholeMs.begin(), l.wholeMs.begin() + kKept / 2);
  }
  l.logicMs.push_back(l.window->lastFrameCost().logic * 1000);
  l.wholeMs.push_back(l.window->lastFrameCost().whole * 1000);
  if (going) return;
  l.ended = true;
  emscripten_cancel_main_loop();
  l.world->appEvent(AppEvent::Quit);  // a calm room is remembered as it is left
  Prefs::global().save();
  Log::info("The game quit; the page shows its first screen again");
  playrooms_page_quit();
}

// {"mean", "p99", "max"} of the costs, in milliseconds.
nlohmann::json summary(std::vector<double> ms) {
  nlohmann::json out = {{"mean", 0}, {"p99", 0}, {"max", 0}};
  if (ms.empty()) return out;
  double sum = 0;
  for (double m : ms) sum += m;
  std::sort(ms.begin(), ms.end());
  out["mean"] = sum / static_cast<double>(ms.size());
  out["p99"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  out["max"] = ms.back();
  return out;
}

// The page's safe-area insets go to the UI as the screen's notch, whenever they change.
void followSafeArea(World& world) {
  static SafeInsets last;
  SafeInsets in = pageSafeInsets();
  if (in.left == last.left && in.right == last.right && in.top == last.top && in.bottom == last.bottom) return;
  last = in;
  UiSystem& ui = world.system<UiSystem>();
  if (in.left <= 0 && in.right <= 0 && in.top <= 0 && in.bottom <= 0) ui.clearSimulatedNotch();
  else ui.simulateNotch(in);
}

}  // namespace

int runInPage(World& world, WindowOptions options) {
  PageLoop& l = loop();
  l.world = &world;
  options.vsync = true;  // the page's animation frames set the pace
  options.beforeFrame = followSafeArea;
  l.window = GameWindow::open(world, options);
  if (!l.window) return 1;
  l.ended = !l.window->frame();
  playrooms_page_first_frame();
  return 0;
}

}  // namespace playrooms

using playrooms::loop;

extern "C" {

EMSCRIPTEN_KEEPALIVE void playrooms_play() {
  auto& l = loop();
  if (!l.window || l.ended) return;
  l.hidden = false;
  l.window->restartClock();
  if (!l.looping) {
    l.looping = true;
    // 0 frames a second: the page's animation frames; no simulated infinite loop, so this
    // returns to the page at once.
    emscripten_set_main_loop_arg(playrooms::step, nullptr, 0, 0);
  } else {
    emscripten_resume_main_loop();
  }
}

EMSCRIPTEN_KEEPALIVE void playrooms_hide(int hidden) {
  auto& l = loop();
  if (!l.window || l.ended || !l.looping || l.hidden == (hidden != 0)) return;
  l.hidden = hidden != 0;
  if (l.hidden) {
    l.window->cancelTouches();
    l.world->appEvent(playrooms::AppEvent::Background);
    emscripten_pause_main_loop();
  } else {
    l.window->restartClock();
    emscripten_resume_main_loop();
  }
}

EMSCRIPTEN_KEEPALIVE void playrooms_back() {
  auto& l = loop();
  if (l.world && !l.ended) l.world->input().queueEscape();
}

EMSCRIPTEN_KEEPALIVE const char* playrooms_frame_costs() {
  auto& l = loop();
  nlohmann::json out = {{"frames", l.logicMs.size()},
                        {"logic", playrooms::summary(l.logicMs)},
                        {"whole", playrooms::summary(l.wholeMs)}};
  l.logicMs.clear();
  l.wholeMs.clear();
  l.costs = out.dump();
  return l.costs.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* playrooms_dump() {
  auto& l = loop();
  l.dump = l.world ? playrooms::dumpRunningWorld(*l.world) : std::string("null");
  return l.dump.c_str();
}

}  // extern "C"
