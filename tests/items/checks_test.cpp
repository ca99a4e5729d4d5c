// The set-up checks of the input and item types: what a designer left out that would break play
// is named by type and field. Scenes are loaded as the validator loads them, nothing running.
#include "app/register_all.h"
#include "items/room_fixture.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/scene_loader.h"

namespace playrooms::testing {
namespace {

// One finding, held as plain strings because the world it came from is gone by the time a test
// reads it.
struct Found {
  std::string type, field, message;
};

class ChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is global and this runs before each test, so registering the same types again
    // has to be harmless.
    TypeRegistry& r = TypeRegistry::global();
    registerCoreTypes(r);
    registerPhysicsTypes(r);
    registerAudioTypes(r);
    registerAnimTypes(r);
    registerInputTypes(r);
    registerItemTypes(r);
  }

  // Loads `scene` into a fresh world without running it and runs every check of every component.
  static std::vector<Found> check(const json& scene, std::vector<SceneProblem>* loadProblems = nullptr) {
    // A world of its own for each call, so nothing from one spoiled scene reaches the next. It
    // ends with the function.
    World world;
    LoadOptions options;
    options.runLifecycle = false;
    // Problems are handed back through `loadProblems` instead, copied out while the loader still
    // exists.
    options.logProblems = false;
    SceneLoader loader(world, options);
    loader.loadSceneJson(scene, "room.json");
    if (loadProblems) *loadProblems = loader.problems();
    std::vector<Found> found;
    for (SceneObject* o : world.allObjects())
      for (const auto& c : o->components()) {
        std::vector<CheckProblem> problems;
        // A check gets only the component and reports into a list; whatever else it needs, such as
        // neighbours or the rest of the scene, it must reach from there.
        for (const TypeCheck& run : c->type().checks) run(*c, problems);
        // The object's path is put in front of the message, so the tests look for text within a
        // message and do not compare it whole.
        for (auto& p : problems) found.push_back({c->typeName(), p.field, o->path() + ": " + p.message});
      }
    return found;
  }

  // A small room that is set up right.
  static json room() {
    // Each spoiling case starts from this room, and some depend on its numbers. The floor is 40 by
    // 3 around (0, -2.5), so it spans x -20 to 20 and y -4 to -1. The prop has no position of its
    // own here and the cases that need one set it. Component order matters too, since several
    // cases erase by index.
    return json::parse(R"({
      "name": "room",
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
          {"type": "Camera"}, {"type": "MainScript", "bgTransform": "/Background"},
          {"type": "CameraController"}, {"type": "ItemMover"}]},
        {"name": "Background", "components": [{"type": "SpriteView"}]},
        {"name": "Sound", "components": [
          {"type": "SoundManager", "effectSource": "/Sound/Effects", "loopSource": "/Sound/Loop"}],
         "children": [{"name": "Effects", "components": [{"type": "AudioChannel"}]},
                      {"name": "Loop", "components": [{"type": "AudioChannel"}]}]},
        {"name": "Shelf", "components": [
          {"type": "BoxCollider"}, {"type": "PlacingObjectData", "arrayOfPoints": ["/Shelf/Point"]}],
         "children": [{"name": "Point"}]},
        {"name": "Prop", "components": [
          {"type": "SpriteView"}, {"type": "BoxCollider"},
          {"type": "Interactable", "arrayOfAreasToCollideWith": ["/Shelf"]}]},
        {"name": "Stand", "components": [{"type": "PlacingObjectDataEventHandler", "character": "/Player"}],
         "children": [{"name": "Spot"}]},
        {"name": "Player", "components": [{"type": "AnimPlayer"}]},
        {"name": "Floor", "tag": "Ground", "position": [0, -2.5], "components": [
          {"type": "BoxCollider", "size": [40, 3], "isTrigger": true}]}
      ]})");
  }
  // Returns a reference into `scene`, so callers edit the scene in place. Only top-level objects
  // are searched, not children such as Effects. A wrong name throws, so a mistyped case cannot
  // quietly spoil nothing.
  static json& components(json& scene, const std::string& name) {
    for (auto& o : scene["objects"])
      if (o["name"] == name) return o["components"];
    throw std::logic_error("no object " + name);
  }
  // Gives the first component of that type. Adding to or erasing from the same component list can
  // invalidate the reference, so fetch it after such a change.
  static json& component(json& scene, const std::string& name, const std::string& type) {
    for (auto& c : components(scene, name))
      if (c["type"] == type) return c;
    throw std::logic_error("no " + type + " on " + name);
  }
};

// The mover in this room does not mention interactableLayer and still passes, whereas a case
// further down sets it to an empty list and must be reported. Leaving the field out and emptying
// it are different things.
TEST_F(ChecksTest, ARoomSetUpRightHasNoProblemsAndNeedsNoPickUpLayer) {
  std::vector<SceneProblem> loadProblems;
  auto found = check(room(), &loadProblems);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(loadProblems.empty()) << loadProblems.front().message;
  for (const auto& f : found) ADD_FAILURE() << f.type << "." << f.field << ": " << f.message;
}

TEST_F(ChecksTest, TheShippedStudyHasNoProblems) {
  // The study holds the character bar, its button and characters: every type is registered, as
  // the game does, so that none of its components is skipped as unknown.
  registerAllTypes(TypeRegistry::global());
  World world;
  LoadOptions options;
  options.runLifecycle = false;
  options.logProblems = false;
  SceneLoader loader(world, options);
  // Stops the test if the scene cannot be loaded, since an empty world would pass the checks below
  // without testing anything.
  ASSERT_TRUE(loader.loadScene("scenes/study.json"));
  // Load warnings are tolerated here and only the other load problems fail. The component checks
  // below are stricter: whatever they report is a failure.
  for (const SceneProblem& p : loader.problems())
    if (!p.warning) ADD_FAILURE() << formatProblem(p);
  for (SceneObject* o : world.allObjects())
    for (const auto& c : o->components()) {
      std::vector<CheckProblem> problems;
      for (const TypeCheck& run : c->type().checks) run(*c, problems);
      for (auto& p : problems) ADD_FAILURE() << o->path() << ": " << c->typeName() << "." << p.field << ": " << p.message;
    }
}

// Each case breaks one thing in a good room, then asks for two results: the expected finding is
// there, and no finding comes from an unrelated type.
TEST_F(ChecksTest, WhatBreaksPlayIsNamedByTypeAndField) {
  struct Case {
    const char* what;
    // Edits the scene's JSON before loading, so the loader and the checks see it just as they
    // would a badly written file.
    std::function<void(json&)> spoil;
    const char* type;
    // Must match exactly. An empty string stands for a finding about the component as a whole, not
    // about one of its fields.
    const char* field;
    const char* says;
    const char* alsoReportedBy = "";  // a type whose reference the spoiled set-up empties too
  };
  // The erase calls with a number rely on the order in room(): Camera is 0 on the main camera,
  // SpriteView 0 and BoxCollider 1 on the prop, BoxCollider 0 on the shelf. Reordering those
  // components there would make a case remove the wrong one.
  std::vector<Case> cases = {
      {"no background", [](json& s) { component(s, "Main Camera", "MainScript").erase("bgTransform"); },
       "MainScript", "bgTransform", "is required"},
      {"a background without a drawing", [](json& s) { components(s, "Background") = json::array(); },
       "MainScript", "bgTransform", "no SpriteView"},
      {"no camera to pan", [](json& s) { components(s, "Main Camera").erase(0); },
       "CameraController", "", "needs a Camera"},
      {"no effects channel", [](json& s) { component(s, "Sound", "SoundManager")["effectSource"] = nullptr; },
       "SoundManager", "effectSource", "is required"},
      {"no pick-up layer", [](json& s) { component(s, "Main Camera", "ItemMover")["interactableLayer"] = json::array(); },
       "ItemMover", "interactableLayer", "nothing can be picked up"},
      {"a prop only tagged as a character",
       [](json& s) {
         for (auto& o : s["objects"])
           if (o["name"] == "Prop") o["tag"] = "Character";
       },
       "Interactable", "", "has no CharacterManager"},
      {"a prop without a box", [](json& s) { components(s, "Prop").erase(1); }, "Interactable", "",
       "needs a BoxCollider"},
      {"a prop without a drawing", [](json& s) { components(s, "Prop").erase(0); }, "Interactable", "",
       "has no SpriteView"},
      {"an accepted area that is no area",
       [](json& s) {
         // The box leaves the missing PlacingObjectData as the thing to report. The case of an
         // area without a collider shows that a target lacking one can empty the item's reference,
         // which would be a different problem.
         components(s, "Background").push_back({{"type", "BoxCollider"}});
         component(s, "Prop", "Interactable")["arrayOfAreasToCollideWith"] = {"/Background"};
       },
       "Interactable", "arrayOfAreasToCollideWith[0]", "no PlacingObjectData"},
      {"a cup that empties on reset without its fill or player",
       [](json& s) { component(s, "Prop", "Interactable")["setMySpriteOnReset"] = true; }, "Interactable",
       "setMySpriteOnReset", "needs an AnimPlayer"},
      {"an animated prop without an idle clip",
       [](json& s) { components(s, "Prop").push_back({{"type", "AnimPlayer"}}); }, "Interactable", "",
       "AnimPlayer without clips"},
      {"an area without a collider", [](json& s) { components(s, "Shelf").erase(0); }, "PlacingObjectData", "",
       "needs a Collider", "Interactable"},
      {"an area driving no parent", [](json& s) { component(s, "Shelf", "PlacingObjectData")["UseAnimattorOfParent"] = true; },
       "PlacingObjectData", "MyParent", "is required"},
      {"an area driving a parent that is no character",
       [](json& s) {
         // The player has an AnimPlayer but no CharacterManager, so the reference is filled and
         // the check must look at what it points to.
         auto& a = component(s, "Shelf", "PlacingObjectData");
         a["UseAnimattorOfParent"] = true;
         a["MyParent"] = "/Player";
       },
       "PlacingObjectData", "MyParent", "has no CharacterManager"},
      {"an area driving a parent without a point",
       [](json& s) {
         // The parent set here is no character either, so that finding may appear too. It has the
         // same type and is accepted; the case looks for the one about the points.
         auto& a = component(s, "Shelf", "PlacingObjectData");
         a["UseAnimattorOfParent"] = true;
         a["MyParent"] = "/Player";
         a["arrayOfPoints"] = json::array();
       },
       "PlacingObjectData", "arrayOfPoints", "the first point's item drives the parent's clip"},
      {"an instrument spot without its spot", [](json& s) {
         // Removes the whole `children` key, leaving the stand with no child to serve as its spot.
         for (auto& o : s["objects"])
           if (o["name"] == "Stand") o.erase("children");
       },
       "PlacingObjectDataEventHandler", "", "needs a first child"},
      {"an instrument spot without a player", [](json& s) {
         component(s, "Stand", "PlacingObjectDataEventHandler").erase("character");
       },
       "PlacingObjectDataEventHandler", "character", "is required"},
      {"two item behaviours on one object",
       [](json& s) { components(s, "Prop").push_back({{"type", "Interactable"}}); }, "Interactable", "",
       "shares its object with Interactable"},
      {"no floor", [](json& s) { s["objects"].erase(s["objects"].size() - 1); }, "ItemMover", "",
       "the scene has items but no floor"},
      {"a floor nothing finds", [](json& s) { components(s, "Floor") = json::array(); }, "ItemMover", "tag",
       "is \"Ground\" but the object has no Collider"},
      {"a shelf that hides what it holds",
       [](json& s) { components(s, "Shelf").push_back({{"type", "SpriteView"}, {"sortingOrder", 2}}); },
       "PlacingObjectData", "sortingOrderOfPlacingObject", "is 0, not above /Shelf (sorting order 2)"},
      {"an item on a shelf with no floor below (its reset could not land)",
       [](json& s) {
         // At x 30 the prop is beyond the floor's right edge at 20, so nothing lies below it.
         for (auto& o : s["objects"])
           if (o["name"] == "Prop") o["position"] = {30, 0};
         // Marks the prop as starting on an area, the condition for the finding about a reset that
         // could not land.
         component(s, "Prop", "Interactable")["ChildOfPAO"] = true;
       },
       "Interactable", "", "starts on an area with no floor below it"},
      {"a prop on the floor at a size it loses when carried",
       [](json& s) {
         // A height of -1.5 is within the floor's span of -4 to -1, so the prop counts as standing
         // on it. Its scale is 1 where carrying would draw it at 0.85, so it would change size
         // when picked up.
         for (auto& o : s["objects"])
           if (o["name"] == "Prop") o["position"] = {5, -1.5};
       },
       "Interactable", "", "starts on the floor at scale 1 at height -1.5, where a carried item is drawn at 0.85"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed anew for each case, so one case's damage does not carry into the next.
    json scene = room();
    c.spoil(scene);
    auto found = check(scene);
    bool named = false;
    // One finding has to match type, field and text together; three findings that each match one
    // part do not count.
    for (const auto& f : found)
      named = named || (f.type == c.type && f.field == c.field && f.message.find(c.says) != std::string::npos);
    EXPECT_TRUE(named) << "expected " << c.type << "." << c.field << " \"" << c.says << "\"";
    // Further findings of the expected type pass, because one fault can trip several checks of
    // that type. The default for `alsoReportedBy` is empty and so excuses no other type.
    for (const auto& f : found)
      if (f.type != c.type && f.type != c.alsoReportedBy) ADD_FAILURE() << "unrelated: " << f.type << "." << f.field << ": " << f.message;
  }
}

}  // namespace
}  // namespace playrooms::testing
