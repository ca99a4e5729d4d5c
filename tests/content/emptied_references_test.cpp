// Every reference of the shipped scenes, emptied in turn: the validator names it, or the type
// says the field may stay empty. A designer who leaves out a reference the game needs is told
// so with the object and the field, before the game ever runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/register_all.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/validator.h"

namespace playrooms {
namespace {

// Reads a field back from what its codec wrote: the paths are the scene's own, absolute.
class BoundNow : public FieldReadContext {
 public:
  explicit BoundNow(World& world) : world_(world) {}
  void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) override {
    SceneObject* o = world_.findByPath(path);
    ASSERT_NE(o, nullptr) << path;
    bind(*o);
  }

 private:
  World& world_;
};

bool names(const std::vector<SceneProblem>& problems, const std::string& object, const std::string& label) {
  for (const auto& p : problems)
    if (!p.warning && p.objectPath == object && p.field == label) return true;
  return false;
}

TEST(EmptiedReferences, EachIsNamedByTheValidatorOrMayStayEmpty) {
  registerAllTypes(TypeRegistry::global());
  int variants = 0;
  for (const auto& entry : std::filesystem::directory_iterator("assets/scenes")) {
    const std::string file = "scenes/" + entry.path().filename().string();
    World world;
    LoadOptions options;
    options.runLifecycle = false;
    options.logProblems = false;
    SceneLoader loader(world, options);
    ASSERT_TRUE(loader.loadScene(file));
    BoundNow context(world);
    for (SceneObject* o : world.allObjects()) {
      for (const auto& c : o->components()) {
        for (const FieldInfo& f : c->type().fields) {
          if (f.typeName != "reference" && f.typeName != "array of reference") continue;
          const json kept = f.write(*c);
          if (kept.is_null() || kept.empty()) continue;
          const std::string label = c->typeName() + "." + f.name;
          // What the game can do without the reference decides: nothing else is emptied.
          auto judge = [&](const json& emptied, const std::string& named, bool mayStay) {
            f.read(*c, emptied, context);
            std::vector<SceneProblem> problems;
            checkObject(*o, file, true, {}, problems);
            ++variants;
            if (!mayStay) EXPECT_TRUE(names(problems, o->path(), named)) << file << ": " << o->path() << ": " << named << " emptied";
            f.read(*c, kept, context);
          };
          const bool mayStay = f.constraint != "required";
          judge(f.typeName == "reference" ? json(nullptr) : json::array(), label, mayStay);
          // A null entry in a list is never meant.
          for (size_t i = 0; kept.is_array() && kept.size() > 1 && i < kept.size(); ++i) {
            json list = kept;
            list[i] = nullptr;
            judge(list, label + "[" + std::to_string(i) + "]", false);
          }
        }
      }
    }
  }
  // The shipped rooms fill some thousand references.
  EXPECT_GT(variants, 900);
}

}  // namespace
}  // namespace playrooms
