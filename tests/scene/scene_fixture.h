// Shared set-up of the scene tests: content files kept in memory (read through AssetFiles as
// the game reads them, falling back to disk for the shipped assets), and small component types.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/asset_files.h"
#include "platform/core/core_types.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_problem.h"

namespace scenetest {

using namespace playrooms;

inline std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

class Helper : public Component {
 public:
  int size = 1;
};

// Records its lifecycle and what it could see when it awoke.
class Probe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  Ref<SceneObject> target;
  Ref<Node> targetNode;
  Ref<Probe> peer;
  Ref<Helper> helper;
  std::vector<Ref<SceneObject>> arrayOfPoints;

  size_t objectsAtAwake = 0;
  bool targetBoundAtAwake = false;
  void awake() override {
    objectsAtAwake = object().world().allObjects().size();
    targetBoundAtAwake = static_cast<bool>(target);
    calls().push_back(label + ".awake");
  }
  void onEnable() override { calls().push_back(label + ".onEnable"); }
  void onDestroy() override { calls().push_back(label + ".onDestroy"); }
};

// Needs a Helper beside it.
class Holder : public Component {
 public:
  int slots = 0;
};

inline void registerTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& r = TypeRegistry::global();
  registerCoreTypes(r);
  r.add<Helper>("Helper").field("size", &Helper::size);
  r.add<Probe>("Probe")
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("label", &Probe::label)
      .field("target", &Probe::target)
      .field("targetNode", &Probe::targetNode)
      .field("peer", &Probe::peer)
      .field("helper", &Probe::helper)
      .field("arrayOfPoints", &Probe::arrayOfPoints);
  r.add<Holder>("Holder").field("slots", &Holder::slots).companion<Helper>();
}

class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    calls().clear();
    Log::clear();
    AssetFiles::setReader([this](const std::string& path) -> std::optional<std::string> {
      if (auto it = files_.find(path); it != files_.end()) return it->second;
      return diskReader(path);
    });
  }
  void TearDown() override { AssetFiles::setReader(nullptr); }

  // Stored under the path as resolved against the content root ("assets/...").
  void put(const std::string& path, const std::string& text) { files_[AssetFiles::resolve(path)] = text; }

  static std::optional<std::string> diskReader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  std::map<std::string, std::string> files_;
};

inline std::vector<std::string> formatted(const std::vector<SceneProblem>& problems) {
  std::vector<std::string> out;
  for (const auto& p : problems) out.push_back(formatProblem(p));
  return out;
}

}  // namespace scenetest
