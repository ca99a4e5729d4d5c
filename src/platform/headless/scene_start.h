// Starting a session: the world's systems and the first scene, shared by the headless runner, the
// window and the tools built on them.
#pragma once

#include <string>

namespace playrooms {

class World;

// Attaches the systems every session has from the start: audio, so that every play is recorded,
// and the room memory, which must hear the first scene load.
void setUpWorldSystems(World& world);
// Load the first scene at once; each returns an error text, empty when the scene is in place.
std::string loadStartSceneFile(World& world, const std::string& path);
std::string loadStartSceneIndex(World& world, int buildIndex);

// A scene file named on the command line: a content path ("scenes/study.json"), or, when only a
// file relative to the working directory exists, that file, as a shell user would expect.
std::string commandLineFile(const std::string& given);

}  // namespace playrooms
