// What a game window starts with: the command line's scene and preferences, and the world with
// its systems, sound and first scene. The desktop's main and the browser page's share it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace playrooms {

class World;

struct WindowStart {
  int start = 0;                        // --start INDEX: the build index; the main menu by default
  std::string scene;                    // --scene FILE, in place of a build index
  std::string prefsPath;                // --prefs FILE; empty for the platform's own place
  std::vector<std::string> windowArgs;  // --fullscreen, --windowed, --no-vsync, --size=WxH
};

// Reads the window's options; false (with the reason and the usage on `err`) for a bad one.
bool parseWindowStart(const std::vector<std::string>& args, WindowStart& out, std::ostream& err);
// The window's usage lines.
const char* windowUsage();

// Attaches the systems and the sound device and loads the first scene (the sample when the
// build list cannot give it). False when no scene could be loaded (said on `err`).
bool startWindowWorld(World& world, const WindowStart& start, std::ostream& err);

}  // namespace playrooms
