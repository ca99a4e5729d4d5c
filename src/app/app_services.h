// The app's wiring of the modules that exist in this build: scene loading, audio recording,
// screenshots, the validator and the window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/headless_runner.h"

namespace playrooms {

class World;

HeadlessServices makeHeadlessServices();
// Attaches the world's systems (physics, tweens, audio, ...).
void setUpWorldSystems(World& world);
// Opens the sound device for the window; headless runs stay silent.
void attachSoundDevice(World& world);
// Reports every problem of the files; 0 when all are clean, 1 when any has problems, 2 when this
// build has no validator.
int validateSceneFiles(const std::vector<std::string>& files, std::ostream& out);
// Whether this build can open a window.
bool hasWindow();

}  // namespace playrooms
