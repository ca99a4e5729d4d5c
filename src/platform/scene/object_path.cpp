#include "platform/scene/object_path.h"

#include <vector>

#include "platform/core/world.h"

namespace playrooms {

namespace {

std::pair<std::string_view, int> splitIndex(std::string_view part) {
  if (part.size() > 3 && part.back() == ']') {
    auto open = part.rfind('[');
    if (open != std::string_view::npos && open + 1 < part.size() - 1) {
      int n = 0;
      for (size_t i = open + 1; i + 1 < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return {part, 0};
        n = n * 10 + (part[i] - '0');
      }
      return {part.substr(0, open), n};
    }
  }
  return {part, 0};
}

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
  bool aboveRoots = false;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    std::string_view part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (aboveRoots || !at) return nullptr;
      at = at->parentObject();
      aboveRoots = at == nullptr;
      continue;
    }
    auto [name, index] = splitIndex(part);
    SceneObject* found = nullptr;
    int seen = 0;
    for (SceneObject* c : childrenOf(world, aboveRoots ? nullptr : at)) {
      if (c->name != name) continue;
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

}  // namespace playrooms
