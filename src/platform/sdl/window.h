// The game's window: runs a world in an SDL window until it is closed.
//
//   World world;  ... load the first scene ...
//   return runWindow(world, WindowOptions::fromArgs(argc, argv));
//
// runWindow is the desktop's loop around a GameWindow; a host that owns the loop itself (the
// browser calls back once per animation frame) opens a GameWindow and calls frame() from there.
//
// Each frame: events → world.frame(dt) with the real time since the last frame (clamped to
// maxFrameTime, so a stall or a debugger pause does not jump the game) → the draw list drawn with
// the GPU renderer (SDL_RenderGeometry, textures cached per sprite and raster size) → present,
// vsynced. World::screen() is the drawable size in pixels (high-DPI aware); a resize updates it
// and resets the safe area to the whole screen.
//
// Input: see touch_router.h (the mouse is finger 0; real touches get the next free ids). Escape
// (and Android's back key) → Input::queueEscape(). Going to the background (the app's event on a
// phone, losing focus or being minimised on the desktop) → World::appEvent(AppEvent::Background). F12 writes a PNG screenshot of the current
// frame, drawn by the software raster, to the screenshot directory (screenshot_folder.h). Closing the window (or an
// SDL_QUIT event pushed by the game, or options.quitRequested answering true) ends the loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace playrooms {

class DrawList;
class SdlDrawer;
class TouchRouter;
class World;

// Largest window side in points that --size accepts.
constexpr int kMaxWindowSide = 8192;

struct WindowOptions {
  std::string title = "Playrooms";
  int width = 1280;  // window size in screen points; the drawable may have more pixels
  int height = 720;
  bool fullscreen = false;  // desktop fullscreen; "--fullscreen"
  bool vsync = true;        // "--no-vsync" turns it off
  float maxFrameTime = 0.1f;
  // Empty: the user's picture folder, else SDL's per-user folder (see screenshot_folder.h).
  std::string screenshotDirectory;
  // Asked after every frame; true ends the loop as closing the window does (a quit button).
  std::function<bool()> quitRequested;
  // Called every frame after the screen size is read, before the world's frame: the host's own
  // view of the screen (the browser's safe-area insets) goes into the world here.
  std::function<void(World&)> beforeFrame;

  // Reads --fullscreen, --windowed, --no-vsync and --size=WIDTHxHEIGHT (sides 1..kMaxWindowSide);
  // other arguments are left for the caller. A bad --size is logged and leaves the size as it was.
  static WindowOptions fromArgs(int argc, const char* const* argv);
};

// One open window with its renderer: each frame() reads the events, runs one world frame on the
// real time since the last one, draws and presents.
class GameWindow {
 public:
  // Null (logged) when no window or renderer could be made.
  static std::unique_ptr<GameWindow> open(World& world, const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // One turn of the loop. False once the window should close (it was closed, SDL_QUIT came or
  // options.quitRequested answered true); the frame that saw it is not run.
  bool frame();
  // Lifts every finger still down, as cancelled (the page lost focus mid-drag).
  void cancelTouches();
  // The next frame's time step starts now: after the host held the loop (a page in the
  // background), the game takes up where it was instead of one long step.
  void restartClock();

  // What the last frame cost, in seconds of real time: the world's frame (the game's logic) and
  // the whole turn, events and drawing included.
  struct FrameCost {
    double logic = 0;
    double whole = 0;
  };
  const FrameCost& lastFrameCost() const { return cost_; }

 private:
  GameWindow(World& world, const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer);
  void updateScreen();

  World& world_;
  WindowOptions options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
  std::unique_ptr<TouchRouter> touches_;
  std::unique_ptr<DrawList> list_;
  double frequency_;
  unsigned long long last_;
  FrameCost cost_;
};

// Runs until the window closes. 0 on a normal close, 1 when no window or renderer could be made
// (logged).
int runWindow(World& world, const WindowOptions& options = {});

}  // namespace playrooms
