/*
 * Walks a path one slash-separated part at a time from the object holding the reference, down by
 * name and index or up by "..", and explains paths that cannot be parsed. A path with a leading
 * slash goes to the world's own lookup instead.
 */
#include "platform/scene/object_path.h"

#include <vector>

#include "platform/core/world.h"

namespace playrooms {

namespace {

std::vector<SceneObject*> childrenOf(World& world, SceneObject* o) {
  if (!o) return world.rootObjects();
  std::vector<SceneObject*> out;
  for (Node* c : o->node().children())
    if (!c->object().isDestroyed()) out.push_back(&c->object());
  return out;
}

}  // namespace

SceneObject* resolveObjectPath(World& world, SceneObject* from, std::string_view path) {
  if (path.empty()) return nullptr;
  if (path.front() == '/') return world.findByPath(path);
  if (!from || from->isDestroyed()) return nullptr;
  // Walk from `from`; nullptr as the current object stands for "above the roots".
  SceneObject* at = from;
  // ".." from a root leads here, where the next name is looked up among the roots: from /Room,
  // "../Door" finds /Door. A path that ends here names no object.
  bool aboveRoots = false;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    std::string_view part = path.substr(pos, next - pos);
    pos = next + 1;
    // Doubled and trailing slashes give empty parts, which change nothing.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (aboveRoots || !at) return nullptr;
      at = at->parentObject();
      aboveRoots = at == nullptr;
      continue;
    }
    auto step = SceneObject::parsePathPart(part);
    if (!step) return nullptr;
    auto [name, index] = *step;
    SceneObject* found = nullptr;
    int seen = 0;
    for (SceneObject* c : childrenOf(world, aboveRoots ? nullptr : at)) {
      if (c->name != name) continue;
      // Only siblings with this name are counted, so an index of 1 picks the second Point whatever
      // stands between.
      if (seen++ == index) {
        found = c;
        break;
      }
    }
    if (!found) return nullptr;
    at = found;
    aboveRoots = false;
  }
  return aboveRoots ? nullptr : at;
}

std::string objectPathError(std::string_view path) {
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    std::string_view part = path.substr(pos, next - pos);
    if (!SceneObject::parsePathPart(part))
      return "\"" + std::string(part) + "\" has a sibling index beyond " + std::to_string(SceneObject::kMaxPathIndex);
    pos = next + 1;
  }
  return {};
}

}  // namespace playrooms
