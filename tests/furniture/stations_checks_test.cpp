// The set-up checks of state changers, generators, ambient effects, threads and hinges: what a
// designer left out that would stop a piece from working is named by object and field.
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

// "Type.field: /path: message" for every problem the loader and the checks find in `scene`.
std::vector<std::string> check(const json& scene, const std::string& file = "room.json") {
  // Comes before the loader, which needs the component types registered to build them from their
  // names in the scene.
  registerAllTypes(TypeRegistry::global());
  World world;
  LoadOptions options;
  // No lifecycle runs, so what is found comes from the scene's data as loaded and not from
  // anything the components do at start.
  options.runLifecycle = false;
  options.logProblems = false;
  SceneLoader loader(world, options);
  loader.loadSceneJson(scene, file);
  std::vector<std::string> found;
  for (const auto& p : loader.problems()) found.push_back("load: " + p.message);
  for (SceneObject* o : world.allObjects())
    for (const auto& c : o->components()) {
      // A fresh list for each component, so that every problem in it can be labelled with that
      // component's type and object path.
      std::vector<CheckProblem> problems;
      for (const TypeCheck& run : c->type().checks) run(*c, problems);
      // For a clock without its face this gives "StateChangerObject.clock: /Thing: is required",
      // the form the expected texts below are written in.
      for (auto& p : problems) found.push_back(c->typeName() + "." + p.field + ": " + o->path() + ": " + p.message);
    }
  return found;
}

// Wraps the components in a scene with a single root object, so paths start at /Thing. In the
// cases below "." refers to that object itself and "./Crumb" to its child.
json one(const json& components, const json& children = json::array()) {
  return {{"name", "room"}, {"objects", json::array({{{"name", "Thing"}, {"components", components}, {"children", children}}})}};
}

TEST(StationsChecks, EachMissingPieceIsNamedByItsField) {
  const json box = {{"type", "BoxCollider"}};
  const json sprite = {{"type", "SpriteView"}, {"sprite", "sprites/study/picture.svg"}};
  struct Case {
    const char* what;
    json scene;
    const char* expected;
  };
  // Most cases supply the neighbouring fields so that the named one stands out. The expected text
  // is only a part of the message: for the negative index the bare field name is enough, whether
  // the loader or a check reports it.
  const std::vector<Case> cases = {
      {"a picture with no looks", one({box, sprite, {{"type", "StateChangerObject"}, {"isSpriteBased", true}}}),
       "StateChangerObject.arrayOfSpritesToChangeWith: /Thing: is empty"},
      {"a clock without its clock", one({box, sprite, {{"type", "StateChangerObject"}, {"isSpriteBased", true},
                                                       {"arrayOfSpritesToChangeWith", {"sprites/study/clock.svg"}}, {"isClock", true}}}),
       "StateChangerObject.clock: /Thing: is required"},
      {"a look index below zero", one({box, sprite, {{"type", "StateChangerObject"}, {"touchCount", -1}}}), "touchCount"},
      {"an infinite generator with nothing to hand out", one({box, {{"type", "ObjectGenerator"}, {"instantiationPoint", "."}}}),
       "ObjectGenerator.arrayOfObjectsHolding: /Thing: is required with isGenerateInfinite"},
      {"a generator pool entry that is no item",
       one({box, {{"type", "ObjectGenerator"}, {"instantiationPoint", "."}, {"arrayOfObjectsHolding", {"./Crumb"}}}},
           json::array({{{"name", "Crumb"}}})),
       "ObjectGenerator.arrayOfObjectsHolding[0]: /Thing: /Thing/Crumb has no Interactable"},
      {"lights without colours", one({sprite, {{"type", "DacingLights"}}}), "DacingLights.ColorToChange: /Thing: is empty"},
      {"a card without its face", one({sprite, {{"type", "FlipImage"}, {"backSprite", "sprites/study/picture.svg"}}}),
       "FlipImage.faceSprite: /Thing: is required"},
      {"a music stand without music", one({{{"type", "HandlingSoundsOfInstruments"}}}),
       "HandlingSoundsOfInstruments.myAudio: /Thing: is required"},
      {"a crane without its chain target", one({box, {{"type", "HingeMachinesObjects"}}}),
       "HingeMachinesObjects.IK_CCD: /Thing: is required"},
      {"a straight line of one point",
       one({{{"type", "LineView"}, {"positionCount", 1}}, {{"type", "LineDraw"}, {"line", "."}, {"StartingPoint", "."}, {"EndingPoint", "."}}}),
       "LineDraw.line: /Thing: /Thing's LineView needs two positions"},
      {"a kite whose string has no points",
       one({sprite, box, {{"type", "AttacherObjects"}, {"startingStaticPoint", "."}, {"endingMovingPoint", "."}, {"ThreadTemplate", "./String"}}},
           json::array({{{"name", "String"}, {"components", {{{"type", "LineView"}}, {{"type", "ThreadRenderer"}}}}}})),
       "AttacherObjects.ThreadTemplate: /Thing: /Thing/String's ThreadRenderer has no thread points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> found = check(c.scene);
    bool named = false;
    // A match anywhere in any message counts, so further problems in the same scene do not fail
    // the case. On failure the whole list is printed.
    for (const auto& f : found) named = named || f.find(c.expected) != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(found);
  }
}

// The fixture room is wired as the furniture guide tells designers to: every check passes.
TEST(StationsChecks, TheStationsRoomIsClean) {
  // A relative path, so the test has to run from the directory that contains tests/. If the file
  // cannot be opened the text stays empty and json::parse throws, so a missing fixture cannot pass
  // as a room without problems.
  const char* file = "tests/furniture/fixtures/stations_room.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments of parse turn on exceptions and let the fixture contain comments.
  // Comparing with an empty list makes loader problems count as well as failed checks, and prints
  // whatever was found.
  EXPECT_EQ(check(json::parse(text.str(), nullptr, true, true), file), std::vector<std::string>{});
}

}  // namespace
}  // namespace playrooms
