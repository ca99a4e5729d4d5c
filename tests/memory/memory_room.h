// A shipped room played in process with its preferences (and so its remembered rooms) in a
// folder of the test's own: touches in world units or a child's random play, frames, and the
// state of every object the room memory keeps, as the dump writes it, to compare two visits.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/anim/anim_player.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/scene_start.h"
#include "platform/headless/state_dump.h"
#include "platform/memory/room_memory.h"
#include "platform/motion/motion_pending.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_storage.h"
#include "platform/scene/scene_manager.h"

namespace playrooms::memory_test {

using json = nlohmann::json;
namespace fs = std::filesystem;

inline constexpr float kDt = 1.0f / 60;

struct RoomInfo {
  int index;
  const char* name;
};
inline const RoomInfo kRooms[] = {{3, "bathroom"}, {4, "kitchen"}, {5, "cell"},  {6, "garden"},
                                  {7, "bedroom"},  {8, "study"},   {9, "cafe"}};

// A folder of the running test's own under the temporary folder, empty at the start and gone
// at the end.
class TestFolder {
 public:
  explicit TestFolder(const std::string& tag = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + tag;
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = (fs::temp_directory_path() / ("playrooms_memory_" + std::to_string(::getpid()) + "_" + name)).string();
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The objects the room memory keeps (built from the scene file, not kept apart, not surviving
// scene loads, not an ambient behaviour's own), each as the dump writes it, by path. Left out:
// ids (new in every visit) and what a looping clip keeps changing (a breathing character's limbs,
// their world places), which a room put back starts afresh.
inline std::map<std::string, json> rememberedState(World& world) {
  SceneManager& scenes = world.system<SceneManager>();
  std::map<const Node*, std::set<TrackProperty>> driven;
  std::vector<LoopDriven> found;
  for (AnimPlayer* player : world.findComponents<AnimPlayer>(true)) {
    found.clear();
    player->loopDriven(found);
    for (const LoopDriven& d : found) driven[d.node].insert(d.property);
  }
  auto has = [](const SceneObject& o, bool TypeInfo::*flag) {
    for (const auto& c : o.components())
      if (c->type().*flag) return true;
    return false;
  };
  std::map<std::string, json> out;
  for (SceneObject* o : world.allObjects()) {
    if (!scenes.builtFromSceneFile(*o) || has(*o, &TypeInfo::ambient)) continue;
    bool apart = false, underLoop = false;
    for (Node* n = &o->node(); n; n = n->parent()) {
      apart = apart || has(n->object(), &TypeInfo::keptApart);
      underLoop = underLoop || (n != &o->node() && driven.count(n));
    }
    if (apart || o->node().root().object().surviveSceneLoad) continue;
    json j = dumpObject(*o);
    j.erase("id");
    j.erase("parentId");
    const auto it = driven.find(&o->node());
    const std::set<TrackProperty> none;
    const std::set<TrackProperty>& props = it == driven.end() ? none : it->second;
    if (underLoop || props.count(TrackProperty::LocalPosition) || props.count(TrackProperty::LocalRotation)) {
      j.erase("position");
      j.erase("rotation");
    }
    if (props.count(TrackProperty::LocalPosition)) j.erase("localPosition");
    if (props.count(TrackProperty::LocalScale)) j.erase("localScale");
    if (props.count(TrackProperty::Active)) j.erase("activeSelf");
    if (underLoop || props.count(TrackProperty::Active)) j.erase("activeInHierarchy");
    for (auto& c : j["components"])
      if (c["type"] == "SpriteView") {
        if (props.count(TrackProperty::Color)) c.erase("color");
        if (props.count(TrackProperty::Sprite)) c.erase("sprite");
      }
    out[o->path()] = std::move(j);
  }
  return out;
}

// Differences between two states, "PATH: where: a vs b", at most `most` of them; floats agree
// within 1e-4 (a rotation put back is normalised again).
inline void differences(const json& a, const json& b, const std::string& where, std::vector<std::string>& out,
                        size_t most = 20) {
  if (out.size() >= most) return;
  if (a.is_number() && b.is_number()) {
    if (std::fabs(a.get<double>() - b.get<double>()) > 1e-4) out.push_back(where + ": " + a.dump() + " vs " + b.dump());
    return;
  }
  if (a.type() != b.type()) {
    out.push_back(where + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200));
    return;
  }
  if (a.is_object()) {
    for (auto& [k, v] : a.items()) {
      if (!b.contains(k)) out.push_back(where + "." + k + ": only before");
      else differences(v, b[k], where + "." + k, out, most);
    }
    for (auto& [k, v] : b.items())
      if (!a.contains(k)) out.push_back(where + "." + k + ": only after");
    return;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) {
      out.push_back(where + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200));
      return;
    }
    for (size_t i = 0; i < a.size(); ++i) differences(a[i], b[i], where + "[" + std::to_string(i) + "]", out, most);
    return;
  }
  if (a != b) out.push_back(where + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200));
}

inline std::vector<std::string> differences(const std::map<std::string, json>& before,
                                            const std::map<std::string, json>& after) {
  std::vector<std::string> out;
  for (const auto& [path, o] : before) {
    auto it = after.find(path);
    if (it == after.end()) out.push_back(path + ": not there after");
    else differences(o, it->second, path, out);
  }
  for (const auto& [path, o] : after)
    if (!before.count(path)) out.push_back(path + ": not there before");
  return out;
}

// One session of the game: a world with every system, its preferences in `prefsFile` (whose
// folder keeps the remembered rooms).
class Session {
 public:
  explicit Session(const std::string& prefsFile, int width = 1280, int height = 720)
      : Session(prefsFile.empty() ? nullptr : playrooms::prefsFile(prefsFile), width, height) {}
  // The same with preferences in another storage (as the browser's); null keeps them in memory.
  explicit Session(std::unique_ptr<PrefsStorage> prefs, int width = 1280, int height = 720) {
    registerAllTypes(TypeRegistry::global());
    if (prefs) Prefs::global().open(std::move(prefs));
    else Prefs::global().close();
    Log::clear();
    world_ = std::make_unique<World>();
    world_->screen().width = width;
    world_->screen().height = height;
    setUpWorldSystems(*world_);
  }
  // A session ends as the game does when it quits.
  ~Session() {
    world_->appEvent(AppEvent::Quit);
    world_.reset();
    Prefs::global().close();
  }

  World& world() { return *world_; }
  RoomMemory& memory() { return world_->system<RoomMemory>(); }

  std::string load(int buildIndex) { return loadStartSceneIndex(*world_, buildIndex); }
  void run(float seconds, float dt = kDt) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) world_->frame(dt);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(kDt);
  }
  // Frames until the room is calm (at most `cap` seconds); false when it never was.
  bool untilCalm(float cap = 10) {
    for (int i = 0; i < static_cast<int>(cap / kDt); ++i) {
      if (memory().calm()) return true;
      world_->frame(kDt);
    }
    return memory().calm();
  }
  // Frames until the active scene is `buildIndex` (at most `cap` seconds).
  bool until(int buildIndex, float cap = 12) {
    for (int i = 0; i < static_cast<int>(cap / kDt) && world_->activeSceneIndex != buildIndex; ++i) world_->frame(kDt);
    return world_->activeSceneIndex == buildIndex;
  }

  Vec2 screen(Vec2 at) {
    Vec3 s = Camera::main(*world_)->worldToScreenPoint({at.x, at.y, 0});
    return {s.x, s.y};
  }
  void tap(Vec2 at) {
    world_->input().queueDown(0, screen(at));
    world_->frame(kDt);
    world_->input().queueUp(0);
    world_->frame(kDt);
  }
  // Down on `from`, five moves to `to`, up; the drop is left to land.
  void drag(Vec2 from, Vec2 to) {
    world_->input().queueDown(0, screen(from));
    world_->frame(kDt);
    for (int i = 1; i <= 5; ++i) {
      world_->input().queueMove(0, screen({from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5}));
      world_->frame(kDt);
    }
    world_->input().queueUp(0);
    world_->frame(kDt);
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = world_->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // A child's random play on the room (never on the game's own buttons), from `seed`: presses
  // anywhere, drags of a few moves, lifts, pauses.
  void randomPlay(uint32_t seed, int gestures) {
    uint32_t state = seed;
    auto next = [&](float lo, float hi) {
      state = state * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
    };
    Input& input = world_->input();
    const float w = static_cast<float>(world_->screen().width), h = static_cast<float>(world_->screen().height);
    for (int g = 0; g < gestures; ++g) {
      Vec2 p{next(0, w), next(0, h)};
      if (input.pointerOverUiTest && input.pointerOverUiTest(p)) continue;
      input.queueDown(0, p);
      world_->frame(kDt);
      for (int moves = static_cast<int>(next(0, 6)); moves > 0; --moves) {
        p = {std::clamp(p.x + next(-200, 200), 0.0f, w - 1), std::clamp(p.y + next(-150, 150), 0.0f, h - 1)};
        input.queueMove(0, p);
        frames(1 + static_cast<int>(next(0, 4)));
      }
      input.queueUp(0);
      frames(1 + static_cast<int>(next(0, 40)));
    }
  }

 private:
  std::unique_ptr<World> world_;
};

}  // namespace playrooms::memory_test
