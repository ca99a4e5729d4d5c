// Making objects at run time: from a template file, or as a copy of an object already there.
// Both build the whole tree first and run awake/onEnable afterwards, as a scene load does.
#pragma once

#include <string>

namespace playrooms {

class World;
class Node;
class SceneObject;

// Builds the template file's object tree under `parent` (a root when null). Problems inside the
// file are logged and skipped; a file that cannot be read or parsed throws SetupError, which
// ends the calling handler as a missing reference would.
SceneObject& instantiateTemplate(World& world, const std::string& path, Node* parent = nullptr);

// Copies `source` with its whole subtree under `parent` (a root when null): names, tags,
// layers, own active flags, local transforms, the survive flag, and every component with its
// enabled flag and every registered field. References to objects inside the copied tree point at
// the copy's own objects; references outside it stay as they were. A component reference binds
// to the first component of its type on the re-pointed object. Throws SetupError for a
// destroyed source.
SceneObject& cloneObject(SceneObject& source, Node* parent = nullptr);

}  // namespace playrooms
