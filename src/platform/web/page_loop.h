// The game's loop in a browser page. A GameWindow on the page's canvas, run one frame per
// animation frame of the page (emscripten_set_main_loop: no busy loop, no blocking call).
//
// The first frame is drawn at once, under the page's first screen ("tap to play"), and the page
// is told (Module.page.firstFrame); the loop proper starts at the tap (playrooms_play), which the
// page also uses to unlock sound and ask for full screen. A hidden page holds the loop, and the
// game takes up where it was when it shows again. The page's back gesture comes in as the back
// key (playrooms_back). When the game quits, the loop ends and the page is told (Module.page.quit).
//
// The page calls these, through Module.ccall:
//   playrooms_play()          start, or go on after the page was hidden
//   playrooms_hide(hidden)    hold the loop while the page is hidden
//   playrooms_back()          the back key
//   playrooms_dump()          the headless runner's dump of the running game, as JSON text
//   playrooms_frame_costs()   {"frames", "logic", "whole"}: the frames since the last call, the
//                             world's frame and the whole turn, each {"mean", "p99", "max"} ms
#pragma once

#include "platform/sdl/window.h"

namespace playrooms {

class World;

// Opens the window and draws the first frame. The world must outlive the page (a static).
// Returns 1 when no window could be made, else 0 (the loop then runs on after main returns).
int runInPage(World& world, WindowOptions options);

}  // namespace playrooms
