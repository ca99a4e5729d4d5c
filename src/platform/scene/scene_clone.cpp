#include "platform/scene/scene_clone.h"

#include <functional>
#include <map>
#include <set>

#include "platform/core/asset_files.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/setup_error.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace playrooms {

SceneObject& instantiateTemplate(World& world, const std::string& path, Node* parent) {
  // The path comes from content or code, never from the user: it must stay inside the content folder.
  if (!AssetFiles::contentPath(path))
    throw SetupError("template path \"" + path.substr(0, 200) + "\" is not inside the content folder");
  SceneLoader loader(world);
  SceneObject* o = loader.loadTemplate(path, parent);
  if (!o) throw SetupError("template \"" + AssetFiles::resolve(path) + "\" could not be loaded");
  return *o;
}

namespace {

// Field values travel through their codecs (write, then read). References are caught on the
// way: the target is found in the source tree now and re-pointed once the whole copy exists.
class CloneContext : public FieldReadContext, public LayerSource {
 public:
  explicit CloneContext(World& world) : world_(world) {}

  const LayerTable& layerTable() const override { return world_.layers(); }

  void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) override {
    SceneObject* target = world_.findByPath(path);
    if (!target) return;  // written from a live reference, so this only happens for odd names
    pending_.push_back({target->shared_from_this(), std::move(bind), where});
  }

  void bindAll(const std::map<SceneObject*, SceneObject*>& copies) {
    for (auto& p : pending_) {
      auto target = p.target.lock();
      if (!target) continue;
      auto it = copies.find(target.get());
      std::string error = p.bind(it != copies.end() ? *it->second : *target);
      if (!error.empty()) Log::warning("Clone of " + p.where + ": " + error);
    }
  }

  std::string where;

 private:
  struct Pending {
    std::weak_ptr<SceneObject> target;
    std::function<std::string(SceneObject&)> bind;
    std::string where;
  };
  World& world_;
  std::vector<Pending> pending_;
};

// The source tree as it was before copying: a copy placed inside its own source must not be
// copied again.
void collect(SceneObject& o, std::set<SceneObject*>& out) {
  out.insert(&o);
  for (Node* child : o.node().children())
    if (!child->object().isDestroyed()) collect(child->object(), out);
}

SceneObject& copyTree(SceneObject& source, Node* parent, CloneContext& ctx, const std::set<SceneObject*>& original,
                      std::map<SceneObject*, SceneObject*>& copies) {
  World& world = source.world();
  SceneObject& copy = world.createObject(source.name, parent);
  copies[&source] = &copy;
  copy.tag = source.tag;
  copy.layer = source.layer;
  copy.surviveSceneLoad = source.surviveSceneLoad;
  Node& from = source.node();
  copy.node().setLocalPosition(from.localPosition());
  copy.node().setLocalRotation(from.localRotation());
  copy.node().setLocalScale(from.localScale());
  copy.setActive(source.activeSelf());

  std::map<std::string, int> seen;
  for (const auto& c : std::vector<std::shared_ptr<Component>>(source.components())) {
    if (c->isDestroyed()) continue;
    const TypeInfo& type = c->type();
    // A companion added along with an earlier component is already there: fill that one.
    int n = seen[type.name]++;
    Component* target = nullptr;
    int k = 0;
    for (const auto& existing : copy.components())
      if (existing->typeName() == type.name && k++ == n) {
        target = existing.get();
        break;
      }
    if (!target) target = &copy.addComponent(type);
    target->setEnabled(c->enabled());
    for (const FieldInfo& f : type.fields) {
      ctx.where = source.path() + ": " + type.name + "." + f.name;
      try {
        f.read(*target, f.write(*c), ctx);
      } catch (const std::exception& e) {
        Log::warning("Clone of " + ctx.where + ": " + e.what());
      }
    }
  }
  for (Node* child : std::vector<Node*>(from.children()))
    if (original.count(&child->object())) copyTree(child->object(), &copy.node(), ctx, original, copies);
  return copy;
}

}  // namespace

SceneObject& cloneObject(SceneObject& source, Node* parent) {
  if (source.isDestroyed()) throw SetupError("cannot clone " + source.path() + ": it is destroyed");
  // Checked before anything is built, so a refused copy leaves nothing half made.
  if (parent && parent->depth() + source.node().height() > Node::kMaxDepth)
    throw SetupError("cannot clone " + source.path() + " under " + parent->object().path() + ": objects nest at most " +
                     std::to_string(Node::kMaxDepth) + " deep");
  World& world = source.world();
  world.beginLoad();
  CloneContext ctx(world);
  std::map<SceneObject*, SceneObject*> copies;
  std::set<SceneObject*> original;
  collect(source, original);
  SceneObject* copy = nullptr;
  try {
    copy = &copyTree(source, parent, ctx, original, copies);
    ctx.bindAll(copies);
  } catch (...) {
    world.endLoad();
    throw;
  }
  world.endLoad();
  return *copy;
}

}  // namespace playrooms
