// The headless runner: one world, a fixed frame time, scripted input, a JSON dump at the end.
// The modules that load scenes, record audio and draw are reached through HeadlessServices, so
// this library builds whatever else exists; the app fills them in.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/headless/headless_options.h"

namespace playrooms {

class World;

struct HeadlessServices {
  // Each returns an error text, empty on success.
  std::function<std::string(World&, const std::string& path)> loadSceneFile;
  std::function<std::string(World&, int buildIndex)> loadSceneIndex;
  std::function<std::string(World&, const std::string& pngPath)> writeScreenshot;
  // Every play the audio module recorded, as a JSON array.
  std::function<nlohmann::json(World&)> audioRecord;
  // Attaches the world's systems before the scene loads.
  std::function<void(World&)> setUpWorld;
  // The game asked to quit (a quit button): the run ends after that frame.
  std::function<bool()> quitRequested;
};

// Exit codes.
enum HeadlessExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitSceneNotLoaded = 3 };

// Runs the whole headless session; messages go to `err`, a "-" dump to `out`.
int runHeadless(const HeadlessOptions& options, const HeadlessServices& services, std::ostream& out,
                std::ostream& err);

}  // namespace playrooms
