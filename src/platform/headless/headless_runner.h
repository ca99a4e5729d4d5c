// The headless runner: one world, a fixed frame time, scripted input, a JSON dump at the end.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/headless/headless_options.h"

namespace playrooms {

class World;

// Builds the session's scene in place of loading --scene or --start; tests use it for scenes
// made in code. Returns an error text, empty on success.
using SceneBuilder = std::function<std::string(World&)>;

// Exit codes.
enum HeadlessExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitSceneNotLoaded = 3 };

// The dump of a running world as --dump writes it, with its audio record and the global
// preferences (state_dump.h); the browser page returns the same.
std::string dumpRunningWorld(World& world);

// Runs the whole headless session; messages go to `err`, a "-" dump to `out`.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err,
                const SceneBuilder& buildScene = {});

}  // namespace playrooms
