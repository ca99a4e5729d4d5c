/*
 * Chooses a folder for screenshots, makes a free file name in it and hands both to
 * writeScreenshot. The lookups take the environment, file reading and SDL folder from a
 * ScreenshotPlaces, and only saveScreenshot, when given no folder, asks for the real ones. An
 * empty string means "no folder" at each step, which is what moves the search on to the next
 * choice.
 */
#include "platform/sdl/screenshot_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/screenshot.h"

namespace playrooms {

namespace fs = std::filesystem;

namespace {

std::string env(const ScreenshotPlaces& places, const char* name) {
  // A missing lookup function, an unset variable and an empty one all come out as the empty
  // string, so callers test one case.
  const char* value = places.getenv ? places.getenv(name) : nullptr;
  return value ? std::string(value) : std::string();
}

bool absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// One entry of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path in quotes.
std::string fromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    size_t start = line.find_first_not_of(" \t");
    // The key must be the first thing after the indent, so a line commented out with # is skipped.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    // A value without both quotes is passed over and leaves an earlier entry standing, while a
    // quoted relative path further down clears it.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value == "$HOME" || value == "$HOME/") {
      found.clear();  // the desktop's way of saying "no picture folder"
    } else if (value.rfind("$HOME/", 0) == 0) {
      // substr(5) drops "$HOME" but keeps the slash: with home /home/sam, "$HOME/Pictures" becomes
      // /home/sam/Pictures.
      found = absolute(home) ? home + value.substr(5) : std::string();
    } else {
      found = absolute(value) ? value : std::string();
    }
  }
  return found;  // the last entry wins, as the desktop reads it
}

}  // namespace

ScreenshotPlaces ScreenshotPlaces::system() {
  ScreenshotPlaces p;
  p.getenv = [](const char* name) { return std::getenv(name); };
  p.readFile = [](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  };
  if (char* dir = SDL_GetPrefPath("Playrooms", "Playrooms")) {
    p.prefPath = dir;
    // SDL allocated the string, so it is copied into prefPath first and then released with
    // SDL_free.
    SDL_free(dir);
  }
  return p;
}

std::string picturesFolder(const ScreenshotPlaces& places) {
  std::string fromEnv = env(places, "XDG_PICTURES_DIR");
  if (absolute(fromEnv)) return fromEnv;
  std::string home = env(places, "HOME");
  std::string config = env(places, "XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset. If HOME is not absolute either, config stays empty
  // and no file is read.
  if (!absolute(config)) config = absolute(home) ? home + "/.config" : std::string();
  if (config.empty() || !places.readFile) return {};
  auto text = places.readFile(config + "/user-dirs.dirs");
  return text ? fromUserDirs(*text, home) : std::string();
}

std::string screenshotFolder(const ScreenshotPlaces& places) {
  std::string pictures = picturesFolder(places);
  if (!pictures.empty()) return (fs::path(pictures) / "Playrooms").string();
  if (!places.prefPath.empty()) return (fs::path(places.prefPath) / "screenshots").string();
  return {};
}

std::string screenshotFileName(const std::string& folder, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = std::string("playrooms-") + stamp;
  std::string name = base + ".png";
  std::error_code ec;
  // Each try starts again from base, so a third shot within one second ends in "-3", not "-2-3".
  for (int n = 2; fs::exists(fs::path(folder) / name, ec); ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

bool saveScreenshot(World& world, const std::string& folder) {
  std::string dir = folder.empty() ? screenshotFolder(ScreenshotPlaces::system()) : folder;
  if (dir.empty()) {
    Log::error("Screenshot not saved: there is no picture folder and no per-user folder");
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The error code is tested rather than the return value, because create_directories also returns
  // false when the folder already exists.
  if (ec) {
    Log::error("Screenshot not saved: cannot make " + dir + ": " + ec.message());
    return false;
  }
  // writeScreenshot logs the full path it wrote.
  return writeScreenshot(world, (fs::path(dir) / screenshotFileName(dir, std::time(nullptr))).string());
}

}  // namespace playrooms
