// The limits of a headless run, in one place: the command line, the input script, --help, the
// README and docs/headless.md all state these. Anything beyond them is refused with a message
// naming the option or the line, so that a typo can neither run for days nor overflow a count.
#pragma once

namespace playrooms {

// Longest run, and the latest time an input event may have: one hour of game time.
constexpr double kMaxRunSeconds = 3600;
// Shortest frame time --dt accepts. With kMaxRunSeconds it bounds the frames of any run.
constexpr double kMinFrameTime = 0.0001;
// Most frames a run may have (--frames, or --seconds / --dt): an hour at the shortest frame time.
constexpr int kMaxFrames = 36'000'000;
// Largest screen side in pixels (--screen; the window's --size has the same bound): a
// software-drawn frame of 8192x8192 is already 256 MB.
constexpr int kMaxScreenSide = 8192;
// Largest input-script coordinate, in pixels or world units, either sign: far beyond any screen
// or room, and small enough that turning it into the other unit stays finite.
constexpr double kMaxInputCoordinate = 1'000'000;
// Highest finger an input script may name: ten fingers, 0 to 9.
constexpr int kMaxInputFinger = 9;

}  // namespace playrooms
