/*
 * Turns the command line into one of the program's modes and returns its exit code. appMain()
 * answers --help first, then registers the component types and chooses the content root, which the
 * other modes share. --validate and --describe count only as the first argument, --headless
 * anywhere, and everything else goes to the window. Requested output goes to `out`, usage errors
 * to `err`.
 */
#include "app/app_main.h"

#include <SDL.h>

#include <ostream>

#include "app/app_services.h"
#include "app/content_root.h"
#include "app/register_all.h"
#include "app/type_reference.h"
#include "app/window_start.h"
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

const char* usage() {
  // Static, so the pointer returned below stays valid after the call.
  static const std::string text = std::string("usage:\n") + windowUsage() +
                                  "  playrooms --headless ...        run without a window (see below)\n"
                                  "  playrooms --validate FILE...    report every problem of scene files\n"
                                  "  playrooms --describe [TYPE]     every component type, or one with its fields\n"
                                  "  playrooms --describe --markdown the same reference as the page docs/behaviours.md\n"
                                  "  playrooms --help\n\n";
  return text.c_str();
}

// The per-user preferences file, or an empty string when SDL has no folder to offer. SDL's path
// already ends in a separator and is the caller's to free, hence the copy before SDL_free().
std::string defaultPrefsPath() {
  char* dir = SDL_GetPrefPath("Playrooms", "Playrooms");
  if (!dir) return {};
  std::string path = std::string(dir) + "prefs.json";
  SDL_free(dir);
  return path;
}

int runWindowMode(const std::vector<std::string>& args, std::ostream& err) {
  WindowStart start;
  if (!parseWindowStart(args, start, err)) {
    err << usage();
    return kExitUsage;
  }
  // A path given on the command line wins over the default. Preferences are opened before the
  // world starts, so the scene can read the stored values from its first moment.
  std::string prefsPath = start.prefsPath.empty() ? defaultPrefsPath() : start.prefsPath;
  if (!prefsPath.empty()) Prefs::global().open(prefsPath);
  else Log::warning("No place to keep preferences; they last until the game closes");

  World world;
  if (!startWindowWorld(world, start, err)) return kExitSceneNotLoaded;
  // fromArgs() takes arguments in the form of argv, so the program name fills the first place. The
  // pointers borrow from start.windowArgs, which must not change while they are in use.
  std::vector<const char*> windowArgs{"playrooms"};
  for (const std::string& a : start.windowArgs) windowArgs.push_back(a.c_str());
  WindowOptions window = WindowOptions::fromArgs(static_cast<int>(windowArgs.size()), windowArgs.data());
  // The window is the real device: vibration, the browser and the screen saver are live here.
  Device::useSystemServices(true);
  window.quitRequested = [] { return Device::quitRequested(); };
  int status = runWindow(world, window);
  world.appEvent(AppEvent::Quit);  // a calm room is remembered as it is left
  // Saved after the Quit event, so that preferences written in answer to it are kept as well.
  Prefs::global().save();
  return status;
}

// --describe [TYPE] | --describe --markdown
int describeTypes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const TypeRegistry& registry = TypeRegistry::global();
  // args[0] is --describe itself, so a size of 1 means that no type was named.
  if (args.size() == 1) {
    printTypeList(registry, out);
    return kExitOk;
  }
  if (args.size() == 2 && args[1] == "--markdown") {
    printMarkdown(registry, out);
    return kExitOk;
  }
  // rfind() at position 0 tests the prefix: `Foo` is looked up as a type, while an unknown flag
  // such as `--foo` falls through to the usage error.
  if (args.size() == 2 && args[1].rfind("--", 0) != 0)
    return printType(registry, args[1], out, err) ? kExitOk : kExitUsage;
  err << "playrooms: --describe takes one type name or --markdown\n" << usage();
  return kExitUsage;
}

}  // namespace

int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << usage() << headlessUsage();
    return kExitOk;
  }
  // Comes before --validate and --describe are handled, as describing reads this registry and
  // would otherwise have no game types to list.
  registerAllTypes(TypeRegistry::global());
  useContentRoot();
  if (!args.empty() && args[0] == "--validate") {
    std::vector<std::string> files;
    // Starts after the flag, so every later argument is taken as a file.
    for (auto a = args.begin() + 1; a != args.end(); ++a) files.push_back(commandLineFile(*a));
    if (files.empty()) {
      err << "playrooms: --validate needs at least one scene file\n";
      return kExitUsage;
    }
    return validateSceneFiles(files, out);
  }
  if (!args.empty() && args[0] == "--describe") return describeTypes(args, out, err);
  bool headless = false;
  // Looks through all arguments, so the flag may also follow other options.
  for (const auto& a : args) headless = headless || a == "--headless";
  if (headless) {
    HeadlessOptions options;
    // Only the parsing is guarded: a UsageError becomes a message and the usage exit code, while
    // the run itself stays outside the try.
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
