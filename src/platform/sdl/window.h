// The desktop window: runs a world in an SDL window until it is closed.
//
//   World world;  ... load the first scene ...
//   return runWindow(world, WindowOptions::fromArgs(argc, argv));
//
// Each frame: events → world.frame(dt) with the real time since the last frame (clamped to
// maxFrameTime, so a stall or a debugger pause does not jump the game) → the draw list drawn with
// the GPU renderer (SDL_RenderGeometry, textures cached per sprite and raster size) → present,
// vsynced. World::screen() is the drawable size in pixels (high-DPI aware); a resize updates it
// and resets the safe area to the whole screen.
//
// Input: see touch_router.h (the mouse is finger 0; real touches get the next free ids). Escape
// (and Android's back key) → Input::queueEscape(). F12 writes a PNG screenshot of the current
// frame, drawn by the software raster, to the screenshot directory (screenshot_folder.h). Closing the window (or an
// SDL_QUIT event pushed by the game, or options.quitRequested answering true) ends the loop.
#pragma once

#include <functional>
#include <string>

namespace playrooms {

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
  // Called after every present (the first-picture benchmark times the first).
  std::function<void()> presented;

  // Reads --fullscreen, --windowed, --no-vsync and --size=WIDTHxHEIGHT (sides 1..kMaxWindowSide);
  // other arguments are left for the caller. A bad --size is logged and leaves the size as it was.
  static WindowOptions fromArgs(int argc, const char* const* argv);
};

// Runs until the window closes. 0 on a normal close, 1 when no window or renderer could be made
// (logged).
int runWindow(World& world, const WindowOptions& options = {});

}  // namespace playrooms
