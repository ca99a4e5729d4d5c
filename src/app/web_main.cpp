// The game in a browser page: the same world, scenes and options as the desktop's window (the
// page passes ?start=N on as --start N), its preferences in the page's storage, its frames under
// the page's animation frames (platform/web/page_loop.h).
#include <iostream>

#include "app/content_root.h"
#include "app/register_all.h"
#include "app/window_start.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_runner.h"
#include "platform/prefs/prefs.h"
#include "platform/web/browser_prefs.h"
#include "platform/web/page_loop.h"
#include "platform/web/page_services.h"

int main(int argc, char** argv) {
  using namespace playrooms;
  std::vector<std::string> args(argv + 1, argv + argc);
  registerAllTypes(TypeRegistry::global());
  useContentRoot();
  WindowStart start;
  if (!parseWindowStart(args, start, std::cerr)) return kExitUsage;
  Prefs::global().open(browserPrefs());

  // The page keeps running after main returns, and so does the world.
  static World world;
  if (!startWindowWorld(world, start, std::cerr)) return kExitSceneNotLoaded;
  Device::useSystemServices(true);
  usePageServices();
  std::vector<const char*> windowArgs{"playrooms"};
  for (const std::string& a : start.windowArgs) windowArgs.push_back(a.c_str());
  WindowOptions window = WindowOptions::fromArgs(static_cast<int>(windowArgs.size()), windowArgs.data());
  window.quitRequested = [] { return Device::quitRequested(); };
  return runInPage(world, window);
}
