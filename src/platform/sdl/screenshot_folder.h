// Where the window's F12 screenshots go: the user's picture folder (XDG_PICTURES_DIR from the
// environment, else from the desktop's user-dirs.dirs) in a Playrooms folder, else a
// `screenshots` folder under SDL's per-user data folder. Never the working directory, which is
// often a source tree.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace playrooms {

class World;

struct ScreenshotPlaces {
  // Environment lookup; null when a variable is not set.
  std::function<const char*(const char*)> getenv;
  // Whole text of a file, nothing when it cannot be read.
  std::function<std::optional<std::string>(const std::string&)> readFile;
  // SDL's per-user data folder (with its trailing slash), empty when there is none.
  std::string prefPath;

  // The real environment, files and SDL_GetPrefPath.
  static ScreenshotPlaces system();
};

// The user's picture folder, or empty. Only absolute folders count, and a user-dirs entry of
// plain "$HOME" means the desktop has no picture folder.
std::string picturesFolder(const ScreenshotPlaces& places);
// The folder screenshots are saved in, or empty when there is no place for them.
std::string screenshotFolder(const ScreenshotPlaces& places);
// "playrooms-20261224-031500.png", with "-2", "-3"... while the name is taken in `folder`.
std::string screenshotFileName(const std::string& folder, std::time_t when);

// F12: draws the world's current frame into `folder` (the default place when empty), creating
// the folder as needed. Logs where it went, or why it did not; false on failure.
bool saveScreenshot(World& world, const std::string& folder = {});

}  // namespace playrooms
