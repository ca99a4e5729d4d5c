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
  // Siblings sharing a name are told apart by "[n]", counted among same-named siblings.
  std::string part = name;
  const auto& siblings = node_->parent() ? node_->parent()->children() : std::vector<Node*>{};
  int index = 0, same = 0;
  if (node_->parent()) {
    for (Node* s : siblings) {
      if (s->object().name != name || s->object().destroyed_) continue;
      if (s == node_.get()) index = same;
      ++same;
    }
  } else {
    for (SceneObject* r : world_->rootObjects()) {
      if (r->name != name) continue;
      if (r == this) index = same;
      ++same;
    }
  }
  if (index > 0) part += "[" + std::to_string(index) + "]";
  SceneObject* parent = parentObject();
  return (parent ? parent->path() : std::string()) + "/" + part;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  // Companions first, so that a behaviour's awake finds them.
  for (auto companion : type.companions) {
    bool present = false;
    for (auto& c : components_)
      if (!c->destroyed_ && std::type_index(typeid(*c)) == companion) present = true;
    if (!present)
      if (const TypeInfo* info = TypeRegistry::global().find(companion)) addComponent(*info);
  }
  return world_->attach(*this, type.create(), type);
}

}  // namespace playrooms
