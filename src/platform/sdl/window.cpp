#include "platform/sdl/window.h"

#include <charconv>
#include <cstring>
#include <ctime>
#include <string_view>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/draw_sources.h"
#include "platform/render/sdl_drawer.h"
#include "platform/sdl/screenshot_folder.h"
#include "platform/sdl/touch_router.h"

namespace playrooms {

namespace {

// A whole decimal number of pixels in 1..kMaxWindowSide; nothing else is accepted.
bool readSide(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= kMaxWindowSide;
}

}  // namespace

WindowOptions WindowOptions::fromArgs(int argc, const char* const* argv) {
  WindowOptions o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--fullscreen") == 0) {
      o.fullscreen = true;
    } else if (std::strcmp(a, "--windowed") == 0) {
      o.fullscreen = false;
    } else if (std::strcmp(a, "--no-vsync") == 0) {
      o.vsync = false;
    } else if (std::strncmp(a, "--size=", 7) == 0) {
      std::string_view size(a + 7);
      auto x = size.find('x');
      int w = 0, h = 0;
      if (x == std::string_view::npos || !readSide(size.substr(0, x), w) || !readSide(size.substr(x + 1), h)) {
        // The window still opens, at the size it had; the line says why.
        Log::warning("--size: \"" + std::string(size) + "\" is not WIDTHxHEIGHT with sides from 1 to " +
                     std::to_string(kMaxWindowSide) + "; keeping " + std::to_string(o.width) + "x" +
                     std::to_string(o.height));
        continue;
      }
      o.width = w;
      o.height = h;
    }
  }
  return o;
}

void GameWindow::updateScreen() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  Screen& s = world_.screen();
  if (s.width == w && s.height == h) return;
  s.width = w;
  s.height = h;
  // SDL has no safe-area API: the whole screen is safe after a resize, unless the host says
  // otherwise (options.beforeFrame).
  s.safeX = s.safeY = 0;
  s.safeWidth = s.safeHeight = -1;
}

std::unique_ptr<GameWindow> GameWindow::open(World& world, const WindowOptions& options) {
  // One input scheme everywhere: the mouse arrives as touches, touches never as a mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("No video: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  SDL_Renderer* renderer = nullptr;
  if (window) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  }
  if (!renderer) {
    Log::error(std::string("No window or renderer: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(new GameWindow(world, options, window, renderer));
}

GameWindow::GameWindow(World& world, const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer)
    : world_(world),
      options_(options),
      window_(window),
      renderer_(renderer),
      drawer_(std::make_unique<SdlDrawer>(renderer)),
      touches_(std::make_unique<TouchRouter>()),
      list_(std::make_unique<DrawList>()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      last_(SDL_GetPerformanceCounter()) {
  updateScreen();
}

GameWindow::~GameWindow() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::cancelTouches() { touches_->cancelAll(world_.input()); }

void GameWindow::restartClock() { last_ = SDL_GetPerformanceCounter(); }

bool GameWindow::frame() {
  const Uint64 began = SDL_GetPerformanceCounter();
  bool screenshot = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const Screen& s = world_.screen();
    if (touches_->handle(e, world_.input(), s.width, s.height)) continue;
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) world_.input().queueEscape();
        if (e.key.keysym.sym == SDLK_F12) screenshot = true;
        break;
      case SDL_WINDOWEVENT:
        // A finger held while focus goes elsewhere would never lift.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouches();
        // The desktop's nearest to a phone app going to the background: the game may not be
        // seen again before it is closed.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          world_.appEvent(AppEvent::Background);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        world_.appEvent(AppEvent::Background);
        break;
      default:
        break;
    }
  }
  // Every frame, not only on resize events: moving to a screen of another pixel density
  // changes the drawable without one.
  updateScreen();
  if (options_.beforeFrame) options_.beforeFrame(world_);

  Uint64 now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - last_) / frequency_);
  last_ = now;
  world_.frame(clampf(dt, 0, options_.maxFrameTime));
  cost_.logic = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency_;
  bool keepGoing = !(options_.quitRequested && options_.quitRequested());

  RenderView view = viewOf(world_);
  world_.system<DrawSources>().collect(*list_, view);
  drawer_->draw(*list_, view);
  SDL_RenderPresent(renderer_);
  if (screenshot) saveScreenshot(world_, options_.screenshotDirectory);
  cost_.whole = static_cast<double>(SDL_GetPerformanceCounter() - began) / frequency_;
  // Without vsync (or where the driver ignores it) leave the CPU a breath.
  if (!options_.vsync && static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency_ < 0.001) SDL_Delay(1);
  return keepGoing;
}

int runWindow(World& world, const WindowOptions& options) {
  std::unique_ptr<GameWindow> window = GameWindow::open(world, options);
  if (!window) return 1;
  while (window->frame()) {
  }
  return 0;
}

}  // namespace playrooms
