// Object paths as scene files write references.
//   "/Room/Shelf/Point[1]"  from the scene root; "[n]" picks the n-th sibling of that name
//   "."  "./Lid"  "../Hinge"  "../../Door/Knob"  relative to the object holding the reference
#pragma once

#include <string>
#include <string_view>

namespace playrooms {

class World;
class SceneObject;

// nullptr when nothing is there (destroyed objects are skipped, inactive ones found).
SceneObject* resolveObjectPath(World& world, SceneObject* from, std::string_view path);

// Why `path` can never name an object (an "[n]" index beyond SceneObject::kMaxPathIndex);
// empty when it is well formed.
std::string objectPathError(std::string_view path);

}  // namespace playrooms
