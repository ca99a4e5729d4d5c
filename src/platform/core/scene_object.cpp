/*
 * Builds a scene object around its own node, works out its path in the hierarchy, vets the names
 * such paths are made of, and adds components with their companions. Activation and the attaching
 * itself go to the World, while the parent is found through the node. path() writes the "[n]"
 * suffixes that parsePathPart() reads, and nameProblem() runs the same parser to find names that
 * would be misread.
 */
#include "platform/core/scene_object.h"

#include "platform/core/world.h"

namespace playrooms {

SceneObject::SceneObject(World& world, std::string name_, uint64_t id)
    : name(std::move(name_)), world_(&world), id_(id), node_(std::make_shared<Node>(*this)) {}

void SceneObject::setActive(bool active) { world_->setActive(*this, active); }

SceneObject* SceneObject::parentObject() const {
  Node* p = node_->parent();
  return p ? &p->object() : nullptr;
}

std::string SceneObject::path() const {
  // From this object up to its root, without recursion; siblings sharing a name are told apart
  // by "[n]", counted among same-named siblings.
  std::vector<std::string> parts;
  for (const SceneObject* o = this; o; o = o->parentObject()) {
    int index = 0;
    if (Node* parent = o->node_->parent()) {
      for (Node* s : parent->children()) {
        if (s == o->node_.get()) break;
        if (s->object().name == o->name && !s->object().destroyed_) ++index;
      }
    } else {
      for (SceneObject* r : o->world_->rootObjects()) {
        if (r == o) break;
        if (r->name == o->name) ++index;
      }
    }
    // The first of a name goes bare and counting starts at 0, so the third "Point" becomes
    // "Point[2]".
    parts.push_back(index > 0 ? o->name + "[" + std::to_string(index) + "]" : o->name);
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += "/" + *it;
  return out;
}

std::optional<SceneObject::PathPart> SceneObject::parsePathPart(std::string_view part) {
  if (part.size() > 3 && part.back() == ']') {
    auto open = part.rfind('[');
    // At least one character must stand between the brackets; "Point[]" is a plain name.
    if (open != std::string_view::npos && open + 1 < part.size() - 1) {
      long long n = 0;
      for (size_t i = open + 1; i + 1 < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return PathPart{part, 0};
        n = n * 10 + (part[i] - '0');
        // Tested after each digit, so n stays small enough that a long run of digits cannot
        // overflow it.
        if (n > kMaxPathIndex) return std::nullopt;
      }
      return PathPart{part.substr(0, open), static_cast<int>(n)};
    }
  }
  return PathPart{part, 0};
}

std::string SceneObject::nameProblem(std::string_view name) {
  if (name.empty()) return "an empty name cannot be written in an object path";
  if (name == "." || name == "..") return "\"" + std::string(name) + "\" is a path step, not a name";
  if (name.find('/') != std::string_view::npos) return "a name with \"/\" reads as two steps of an object path";
  // A good name comes back whole: "Point[2]" parses to "Point", 5 characters against 8, and is
  // refused, as is an index too large to parse.
  auto part = parsePathPart(name);
  if (!part || part->name.size() != name.size())
    return "a name ending in \"[n]\" reads as the n-th sibling of another name";
  return {};
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  // Companions first, so that a behaviour's awake finds them.
  for (auto companion : type.companions) {
    bool present = false;
    for (auto& c : components_) {
      // The exact type is compared, so a class derived from the companion does not stand in for
      // it.
      const Component& component = *c;
      if (!component.destroyed_ && std::type_index(typeid(component)) == companion) present = true;
    }
    // The recursion brings in the companion's own companions first; a companion type the registry
    // does not know is passed over silently.
    if (!present)
      if (const TypeInfo* info = TypeRegistry::global().find(companion)) addComponent(*info);
  }
  return world_->attach(*this, type.create(), type);
}

}  // namespace playrooms
