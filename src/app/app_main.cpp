#include "app/app_main.h"

#include <SDL.h>

#include <ostream>

#include "app/app_services.h"
#include "app/content_root.h"
#include "app/register_all.h"
#include "app/type_reference.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/scene_start.h"
#include "platform/device/device.h"
#include "platform/sdl/window.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

namespace {

// The game opens at the main menu, as on a phone.
constexpr int kFirstScene = 0;
// When the build list cannot give the first scene, the window shows this one.
constexpr const char* kFallbackScene = "scenes/sample.json";

const char* usage() {
  return "usage:\n"
         "  playrooms [--start INDEX | --scene FILE] [--prefs FILE] [--fullscreen] [--no-vsync]\n"
         "            [--size=WxH]          open the game window\n"
         "  playrooms --headless ...        run without a window (see below)\n"
         "  playrooms --validate FILE...    report every problem of scene files\n"
         "  playrooms --describe [TYPE]     every component type, or one with its fields\n"
         "  playrooms --describe --markdown the same reference as the page docs/behaviours.md\n"
         "  playrooms --help\n\n";
}

std::string defaultPrefsPath() {
  char* dir = SDL_GetPrefPath("Playrooms", "Playrooms");
  if (!dir) return {};
  std::string path = std::string(dir) + "prefs.json";
  SDL_free(dir);
  return path;
}

int runWindowMode(const std::vector<std::string>& args, std::ostream& err, std::function<void()> presented = {}) {
  int start = kFirstScene;
  std::string scene, prefsPath;
  std::vector<const char*> windowArgs{"playrooms"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if ((a == "--start" || a == "--scene" || a == "--prefs") && !hasValue) {
      err << "playrooms: " << a << " needs a value\n" << usage();
      return kExitUsage;
    }
    if (a == "--start") {
      try {
        start = std::stoi(args[++i]);
      } catch (const std::exception&) {
        err << "playrooms: --start needs a build index\n";
        return kExitUsage;
      }
    } else if (a == "--scene") {
      scene = args[++i];
    } else if (a == "--prefs") {
      prefsPath = args[++i];
    } else if (a == "--fullscreen" || a == "--windowed" || a == "--no-vsync" || a.rfind("--size=", 0) == 0) {
      windowArgs.push_back(a.c_str());
    } else {
      err << "playrooms: unknown option \"" << a << "\"\n" << usage();
      return kExitUsage;
    }
  }
  if (prefsPath.empty()) prefsPath = defaultPrefsPath();
  if (!prefsPath.empty()) Prefs::global().open(prefsPath);
  else Log::warning("No place to keep preferences; they last until the game closes");

  World world;
  setUpWorldSystems(world);
  attachSoundDevice(world);
  std::string error;
  if (!scene.empty()) {
    error = loadStartSceneFile(world, commandLineFile(scene));
  } else {
    error = loadStartSceneIndex(world, start);
    if (!error.empty()) {
      Log::warning("Build index " + std::to_string(start) + " did not load (" + error + "); showing " +
                   kFallbackScene);
      error = loadStartSceneFile(world, kFallbackScene);
    }
  }
  if (!error.empty()) {
    err << "playrooms: the scene did not load: " << error << "\n";
    return kExitSceneNotLoaded;
  }
  WindowOptions window = WindowOptions::fromArgs(static_cast<int>(windowArgs.size()), windowArgs.data());
  // The window is the real device: vibration, the browser and the screen saver are live here.
  Device::useSystemServices(true);
  window.quitRequested = [] { return Device::quitRequested(); };
  window.presented = std::move(presented);
  int status = runWindow(world, window);
  Prefs::global().save();
  return status;
}

// --describe [TYPE] | --describe --markdown
int describeTypes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const TypeRegistry& registry = TypeRegistry::global();
  if (args.size() == 1) {
    printTypeList(registry, out);
    return kExitOk;
  }
  if (args.size() == 2 && args[1] == "--markdown") {
    printMarkdown(registry, out);
    return kExitOk;
  }
  if (args.size() == 2 && args[1].rfind("--", 0) != 0)
    return printType(registry, args[1], out, err) ? kExitOk : kExitUsage;
  err << "playrooms: --describe takes one type name or --markdown\n" << usage();
  return kExitUsage;
}

}  // namespace

int openGameWindow(const std::vector<std::string>& args, std::ostream& err, std::function<void()> presented) {
  registerAllTypes(TypeRegistry::global());
  useContentRoot();
  return runWindowMode(args, err, std::move(presented));
}

int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << usage() << headlessUsage();
    return kExitOk;
  }
  registerAllTypes(TypeRegistry::global());
  useContentRoot();
  if (!args.empty() && args[0] == "--validate") {
    std::vector<std::string> files;
    for (auto a = args.begin() + 1; a != args.end(); ++a) files.push_back(commandLineFile(*a));
    if (files.empty()) {
      err << "playrooms: --validate needs at least one scene file\n";
      return kExitUsage;
    }
    return validateSceneFiles(files, out);
  }
  if (!args.empty() && args[0] == "--describe") return describeTypes(args, out, err);
  bool headless = false;
  for (const auto& a : args) headless = headless || a == "--headless";
  if (headless) {
    HeadlessOptions options;
    try {
      options = parseHeadlessArgs(args);
    } catch (const UsageError& e) {
      err << "playrooms: " << e.what() << "\n" << headlessUsage();
      return kExitUsage;
    }
    return runHeadless(options, out, err);
  }
  return runWindowMode(args, err);
}

}  // namespace playrooms
