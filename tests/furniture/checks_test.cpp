// The set-up checks of the furniture: what a designer left out that would stop a door or a
// device from working is named by object and field, without running the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

// "Type.field: /path: message" for every problem every check finds in `objects`.
std::vector<std::string> check(const json& objects) {
  // Runs again for each case on the one global registry, so registering the same types repeatedly
  // has to work.
  registerAllTypes(TypeRegistry::global());
  World world;
  LoadOptions options;
  // The objects are only built, not started, so the checks see the fields as the scene wrote them.
  options.runLifecycle = false;
  options.logProblems = false;
  SceneLoader loader(world, options);
  loader.loadSceneJson({{"name", "room"}, {"objects", objects}}, "room.json");
  std::vector<std::string> found;
  // Problems of the loader itself get their own prefix. They turn up in the printed list when a
  // case fails, and are not mistaken for the result of a check.
  for (const auto& p : loader.problems()) found.push_back("load: " + p.message);
  for (SceneObject* o : world.allObjects())
    for (const auto& c : o->components()) {
      std::vector<CheckProblem> problems;
      // The checks belong to the type and take the component as an argument. A type may have
      // several, and each adds its problems to the same list.
      for (const TypeCheck& run : c->type().checks) run(*c, problems);
      // A check that concerns the whole component leaves the field empty, which gives a text such
      // as "SwitcherObject.: /Lamp: needs a BoxCollider", with nothing after the dot.
      for (auto& p : problems) found.push_back(c->typeName() + "." + p.field + ": " + o->path() + ": " + p.message);
    }
  return found;
}

// Looks for a part of a line, so an expected text may leave out the type name, as the placing area
// case does. Further problems in the list do not matter.
bool mentions(const std::vector<std::string>& found, const std::string& part) {
  for (const auto& f : found)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

TEST(FurnitureChecks, EachMissingPieceIsNamedByItsField) {
  struct Case {
    const char* what;
    json objects;
    const char* expected;
  };
  // Shared by the cases whose object should have a picture, so that the missing picture is not
  // what gets reported.
  const json sprite = {{"type", "SpriteView"}, {"sprite", "sprites/devices/tap_off.svg"}};
  // Each case leaves out one piece and expects the problem under the field a designer would have
  // to fill in. Some fields decide what is needed: a LockerObject without isAngleBased set needs a
  // box, and with it set to false it needs CloseStateImage instead. Paths starting with "./" are
  // relative to the object itself, so "./Cloth" on the Rail is reported as /Rail/Cloth.
  const std::vector<Case> cases = {
      {"a swinging door without its box", json::array({{{"name", "Door"}, {"components", {{{"type", "LockerObject"}}}}}}),
       "LockerObject.isAngleBased: /Door: needs a BoxCollider"},
      {"a picture door without its shut picture",
       json::array({{{"name", "Drawer"}, {"components", {{{"type", "LockerObject"}, {"isAngleBased", false}}}}}}),
       "LockerObject.CloseStateImage: /Drawer: is required"},
      {"an area that is no placing area",
       json::array({{{"name", "Shelf"}, {"components", {{{"type", "BoxCollider"}}}}},
                    {{"name", "Door"},
                     {"components", {{{"type", "BoxCollider"}}, {{"type", "LockerObject"}, {"arrayOfAreaUnderConsidration", {"/Shelf"}}}}}}}),
       "arrayOfAreaUnderConsidration[0]: /Door: /Shelf has no PlacingObjectData"},
      {"a curtain whose cloth cannot play its clip",
       json::array({{{"name", "Rail"},
                     {"components",
                      {{{"type", "AnimPlayer"}},
                       {{"type", "CurtainHandler"}, {"CurtainObject", "./Cloth"}, {"OpenClip", "anims/curtain_open.clip.json"},
                        {"CloseClip", "anims/curtain_close.clip.json"}}}},
                     {"children", {{{"name", "Cloth"}, {"components", {sprite, {{"type", "AnimPlayer"}, {"clips", {"anims/curtain_open.clip.json"}}}}}}}}}}),
       "CurtainHandler.CloseClip: /Rail: /Rail/Cloth's AnimPlayer has no state or clip named \"curtain_close\""},
      {"an exit door with nowhere to go",
       json::array({{{"name", "Exit"}, {"components", {{{"type", "DoorScripts"}}}}}}), "DoorScripts.nextSceneName: /Exit: is required"},
      {"a cell without its gate", json::array({{{"name", "Cell"}, {"components", {{{"type", "CellDoorHandler"}}}}}}),
       "CellDoorHandler.Gate: /Cell: is required"},
      {"a device without its box", json::array({{{"name", "Lamp"}, {"components", {sprite, {{"type", "SwitcherObject"}}}}}}),
       "SwitcherObject.: /Lamp: needs a BoxCollider"},
      {"a one-shot effect device without an effect",
       json::array({{{"name", "Radio"},
                     {"components", {{{"type", "BoxCollider"}}, {{"type", "SwitcherObject"}, {"isParticleSystemBased", true}, {"isParticleLoopBased", false}}}}}}),
       "SwitcherObject.arrayOfParticleSystems: /Radio: is required with isParticleSystemBased and isParticleLoopBased off"},
      {"a locker spot without its locker",
       json::array({{{"name", "Spot"}, {"components", {{{"type", "ForHandlingLockerOnReset"}}}}}}),
       "ForHandlingLockerOnReset.myLocker: /Spot: is required"},
  };
  for (const Case& c : cases) {
    // Names the case in any failure below, since all cases share the same assertion.
    SCOPED_TRACE(c.what);
    std::vector<std::string> found = check(c.objects);
    // Prints the whole list on failure, so a changed wording can be told from a check that found
    // nothing.
    EXPECT_TRUE(mentions(found, c.expected)) << ::testing::PrintToString(found);
  }
}

// The fixture room is wired as the furniture guide tells designers to: every check passes.
TEST(FurnitureChecks, TheFixtureRoomIsClean) {
  registerAllTypes(TypeRegistry::global());
  // The path is relative, so the tests have to be started from the directory that holds the tests
  // folder.
  for (const char* file : {"tests/furniture/fixtures/furniture_room.json"}) {
    World world;
    LoadOptions options;
    options.runLifecycle = false;
    options.logProblems = false;
    SceneLoader loader(world, options);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments make a parse error throw and let the file contain comments. A file
    // that could not be opened leaves the text empty, which is no valid JSON, so the test fails
    // here instead of passing on an empty room.
    loader.loadSceneJson(json::parse(text.str(), nullptr, true, true), file);
    // The test goes on after a load problem, so the problems of the checks are reported in the
    // same run.
    EXPECT_TRUE(loader.problems().empty()) << file;
    for (SceneObject* o : world.allObjects())
      for (const auto& c : o->components()) {
        std::vector<CheckProblem> problems;
        for (const TypeCheck& run : c->type().checks) run(*c, problems);
        // One failure for each problem, so a single run lists everything that is wrong in the
        // room.
        for (auto& p : problems) ADD_FAILURE() << o->path() << ": " << c->typeName() << "." << p.field << ": " << p.message;
      }
  }
}

}  // namespace
}  // namespace playrooms
