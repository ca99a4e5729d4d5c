/*
 * Turns command-line words into a WindowStart, then brings a world up from it. Parsing stops at
 * the first bad option; startWindowWorld sets up the world's systems, attaches the sound device
 * and then loads one scene. Both report failure by returning false with a line on `err`.
 */
#include "app/window_start.h"

#include <optional>
#include <ostream>

#include "app/app_services.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/scene_start.h"

namespace playrooms {

namespace {
// When the build list cannot give the first scene, the window shows this one.
constexpr const char* kFallbackScene = "scenes/sample.json";
}  // namespace

const char* windowUsage() {
  return "  playrooms [--start INDEX | --scene FILE] [--prefs FILE] [--fullscreen] [--no-vsync]\n"
         "            [--size=WxH] [--log LEVEL]\n"
         "                                  open the game window; --log debug also shows what\n"
         "                                  the game does step by step (default: info)\n";
}

bool parseWindowStart(const std::vector<std::string>& args, WindowStart& out, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    // Checked ahead of the branches below, so that each `args[++i]` stays inside the list.
    if ((a == "--start" || a == "--scene" || a == "--prefs" || a == "--log") && !hasValue) {
      err << "playrooms: " << a << " needs a value\n";
      return false;
    }
    if (a == "--start") {
      try {
        // std::stoi throws both for text without a number and for one too large for int; the catch
        // turns either into a usage error.
        out.start = std::stoi(args[++i]);
      } catch (const std::exception&) {
        err << "playrooms: --start needs a build index\n";
        return false;
      }
    } else if (a == "--scene") {
      out.scene = args[++i];
    } else if (a == "--prefs") {
      out.prefsPath = args[++i];
    } else if (a == "--log") {
      std::optional<LogLevel> level = parseLogLevel(args[++i]);
      if (!level) {
        // `i` has already moved on to the value, so args[i] is the rejected level, not the option.
        err << "playrooms: --log: \"" << args[i] << "\" is not one of debug, info, warning, error\n";
        return false;
      }
      // Takes effect during parsing; the level is not kept in WindowStart.
      Log::setEchoLevel(*level);
    } else if (a == "--fullscreen" || a == "--windowed" || a == "--no-vsync" || a.rfind("--size=", 0) == 0) {
      out.windowArgs.push_back(a);
    } else {
      err << "playrooms: unknown option \"" << a << "\"\n";
      return false;
    }
  }
  return true;
}

bool startWindowWorld(World& world, const WindowStart& start, std::ostream& err) {
  setUpWorldSystems(world);
  attachSoundDevice(world);
  std::string error;
  // A scene file wins over a build index and has no fallback: if it fails to load, the start
  // fails.
  if (!start.scene.empty()) {
    error = loadStartSceneFile(world, commandLineFile(start.scene));
  } else {
    error = loadStartSceneIndex(world, start.start);
    if (!error.empty()) {
      Log::warning("Build index " + std::to_string(start.start) + " did not load (" + error + "); showing " +
                   kFallbackScene);
      // Overwrites the index's error, so `err` reports the fallback's failure and the first reason
      // is found in the log.
      error = loadStartSceneFile(world, kFallbackScene);
    }
  }
  if (!error.empty()) {
    err << "playrooms: the scene did not load: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace playrooms
