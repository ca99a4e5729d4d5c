// The app's own wiring around the runtime: the sound device for the window and the validator's
// command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace playrooms {

class World;

// Opens the sound device for the window; headless runs stay silent.
void attachSoundDevice(World& world);
// Reports every problem of the files; 0 when all are clean, 1 when any has problems.
int validateSceneFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace playrooms
