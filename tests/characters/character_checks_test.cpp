// The set-up checks of characters, the bar and clothes: the layout rules the bar depends on and
// the pieces a character needs, each named by type and field. Scenes are loaded as the validator
// loads them, nothing running.
#include "characters/character_room.h"
#include "platform/scene/scene_loader.h"

namespace playrooms::testing {
namespace {

// One problem as plain strings, so results stay usable after the world they came from is gone. The
// message starts with the path of the object that reported it.
struct Found {
  std::string type, field, message;
};

class CharacterChecksTest : public CharacterRoom {
 protected:
  // Goes through each component of each object and calls the checks registered on the component's
  // type. A check appends to the list it is given, so a fresh list per component lets the type
  // name and object path be added to exactly the problems that component raised.
  static std::vector<Found> run(World& world) {
    std::vector<Found> found;
    for (SceneObject* o : world.allObjects())
      for (const auto& c : o->components()) {
        std::vector<CheckProblem> problems;
        for (const TypeCheck& check : c->type().checks) check(*c, problems);
        for (auto& p : problems) found.push_back({c->typeName(), p.field, o->path() + ": " + p.message});
      }
    return found;
  }
  // Loads a scene from memory with the lifecycle off, so the checks see the values as written in
  // the JSON and not what start-up code makes of them. Load problems fail the test at this point
  // but do not end it; the checks still run on whatever was loaded.
  static std::vector<Found> check(const json& scene) {
    World world;
    LoadOptions options;
    options.runLifecycle = false;
    options.logProblems = false;
    SceneLoader loader(world, options);
    loader.loadSceneJson(scene, "room.json");
    for (const auto& p : loader.problems()) ADD_FAILURE() << "load: " << p.message;
    return run(world);
  }

  // A camera, a 28 x 10 background, a bar of two points with a child on the first, a prop.
  static json room() {
    // The positions follow from the hierarchy: the bar's local z of 10 under a camera at z -10
    // gives world z 0, and its points lie at world y -6.1 - 0.65 = -6.75, below the -5.14 line
    // named in the cases. Moving the camera therefore moves the bar and its points too.
    return json::parse(R"({
      "name": "room",
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
          {"type": "Camera"}, {"type": "MainScript", "bgTransform": "/Background"},
          {"type": "CameraController"}, {"type": "ItemMover"}],
         "children": [
          {"name": "Bar", "position": [0, -6.1, 10], "components": [
            {"type": "SpriteView", "sprite": "sprites/characters/bar/bar.svg"},
            {"type": "CharacterBarController", "isAutoGetStandingPoints": true, "characterPanelTransform": "/Button"}],
           "children": [
            {"name": "Point", "position": [-2, -0.65], "children": [
              {"template": "templates/character_child.json", "name": "Kid"}]},
            {"name": "Point", "position": [2, -0.65]}]}]},
        {"name": "Background", "components": [{"type": "SpriteView", "sprite": "sprites/bedroom/background.svg"}]},
        {"name": "Button", "components": [{"type": "UiRect"}, {"type": "UiButton"}]},
        {"name": "Sound", "components": [
          {"type": "SoundManager", "effectSource": "/Sound/Effects", "loopSource": "/Sound/Loop"}],
         "children": [{"name": "Effects", "components": [{"type": "AudioChannel"}]},
                      {"name": "Loop", "components": [{"type": "AudioChannel"}]}]},
        {"name": "Shirt", "tag": "Dress", "position": [0, -3], "components": [
          {"type": "SpriteView", "sprite": "sprites/characters/clothes/dress0_tshirt_folded.svg"},
          {"type": "BoxCollider", "autoFit": true},
          {"type": "ClothAttacherObjects", "arrayOfFoldedTextures": ["sprites/characters/clothes/dress0_tshirt_folded.svg"],
           "arrayofUnFoldedTexture": ["sprites/characters/clothes/dress0_tshirt_unfolded.svg"]}]},
        {"name": "Floor", "tag": "Ground", "position": [0, -3], "components": [
          {"type": "BoxCollider", "size": [40, 3], "isTrigger": true}]}
      ]})");
  }
  // Depth first, and the first match wins: of the two objects called "Point", the one at x -2 is
  // found. It searches the raw JSON, so objects that come from inside a template cannot be found
  // by name. The pointer leads into the scene and may dangle once an array holding it grows.
  static json* find(json& objects, const std::string& name) {
    for (auto& o : objects) {
      if (o.value("name", "") == name) return &o;
      if (o.contains("children"))
        if (json* f = find(o["children"], name)) return f;
    }
    return nullptr;
  }
  // Throws on an unknown name, so a misspelt case stops the test instead of quietly checking an
  // unbroken room.
  static json& at(json& scene, const std::string& name) {
    json* o = find(scene["objects"], name);
    if (!o) throw std::logic_error("no object " + name);
    return *o;
  }
};

// The small room has to be free of problems by itself, otherwise a problem matched in the table
// test below might not come from the rule that case breaks.
TEST_F(CharacterChecksTest, TheShippedBedroomAndASmallRoomSetUpRightHaveNoProblems) {
  for (const auto& f : check(room())) ADD_FAILURE() << f.type << "." << f.field << ": " << f.message;
  World world;
  LoadOptions options;
  options.runLifecycle = false;
  options.logProblems = false;
  SceneLoader loader(world, options);
  // Stops here on failure: a scene that did not load could leave nothing to check and pass.
  ASSERT_TRUE(loader.loadScene("scenes/bedroom.json"));
  for (const auto& f : run(world)) ADD_FAILURE() << "bedroom: " << f.type << "." << f.field << ": " << f.message;
}

// Each case breaks one thing in a new copy of the room and passes if at least one problem matches.
// Further problems from the same change are allowed.
TEST_F(CharacterChecksTest, EachBrokenRuleIsNamedByTypeAndField) {
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    // Type and field must match exactly, so an empty field means the problem has to be reported
    // without one. The fragment may stand anywhere in the message.
    std::string type, field, fragment;
  };
  std::vector<Case> cases = {
      {"two voices", [](json& s) { at(s, "Kid")["components"] = json::parse(R"([{"type": "CharacterManager",
           "CharacterVoices": ["sounds/voice_girl_hum.sound.json", "sounds/voice_girl_ooh.sound.json"]}])"); },
       "CharacterManager", "CharacterVoices", "has 2 clips"},
      {"two dresses on", [](json& s) { at(s, "Kid")["overrides"] = json::parse(R"({"Body/Dress2": {"active": true}})"); },
       "CharacterManager", "arrayOfDress", "exactly one active"},
      {"bar off z 0", [](json& s) { at(s, "Bar")["position"] = {0, -6.1, 9}; }, "CharacterBarController", "", "z 0"},
      {"narrow bar", [](json& s) { at(s, "Bar")["scale"] = {0.5, 1}; }, "CharacterBarController", "isScrollingOff",
       "narrower than the view"},
      {"high point", [](json& s) { at(s, "Point")["position"] = {-2, 2}; }, "CharacterBarController",
       "arrayOfStandingPoints[0]", "above -5.14"},
      {"too few points", [](json& s) {
         // With the child already on the bar this makes three characters for two points:
         // characters standing in the room need a point as well.
         s["objects"].push_back(json::parse(R"({"template": "templates/character_child.json", "name": "Extra", "position": [0, -3]})"));
         s["objects"].push_back(json::parse(R"({"template": "templates/character_child.json", "name": "Third", "position": [3, -3]})"));
       }, "CharacterBarController", "arrayOfStandingPoints", "2 points for 3 characters"},
      {"low prop", [](json& s) { at(s, "Shirt")["position"] = {0, -5.5}; }, "CharacterBarController", "",
       "/Shirt lies at world y"},
      {"shirt untagged", [](json& s) { at(s, "Shirt")["tag"] = "Untagged"; }, "ClothAttacherObjects", "",
       "only \"Dress\" or \"Shoes\""},
      {"no bar", [](json& s) {
         json& camera = at(s, "Main Camera");
         // A copy, taken before the bar is removed, because the child sits inside the camera's
         // children and would be erased with them.
         json kid = at(s, "Kid");
         camera.erase("children");
         kid["position"] = {0, -3};
         // Comes last because growing the array may invalidate the camera reference above.
         s["objects"].push_back(kid);
       }, "CharacterManager", "", "no CharacterBarController"},
      // Every kind of item is an item: two on one object would both pick it up and land it.
      {"a garment that is also a prop",
       [](json& s) { at(s, "Shirt")["components"].push_back({{"type", "Interactable"}}); }, "ClothAttacherObjects", "",
       "shares its object with Interactable"},
      {"a prop that is also a character",
       [](json& s) {
         // Replaces the whole list, so the garment component is gone and the clash is between the
         // prop and the character alone.
         at(s, "Shirt")["components"] = json::parse(R"([{"type": "SpriteView"}, {"type": "BoxCollider"},
           {"type": "Interactable"}, {"type": "CharacterManager"}])");
       },
       "Interactable", "", "shares its object with CharacterManager"},
      {"both kinds of garment on one object",
       [](json& s) {
         // The two garment types spell the list of unfolded pictures differently, so the keys
         // cannot be copied from one to the other.
         at(s, "Shirt")["components"].push_back(json::parse(R"({"type": "ClothAttacherObjects2",
           "arrayOfFoldedTextures": ["sprites/characters/clothes/dress0_tshirt_folded.svg"],
           "arrayOfunFoldedTextures": ["sprites/characters/clothes/dress0_tshirt_unfolded.svg"]})"));
       },
       "ClothAttacherObjects", "", "shares its object with ClothAttacherObjects2"},
  };
  for (const Case& c : cases) {
    // Built anew for each case so that breakages do not add up.
    json scene = room();
    c.breakIt(scene);
    bool named = false;
    std::string all;
    for (const auto& f : check(scene)) {
      all += "\n  " + f.type + "." + f.field + ": " + f.message;
      named = named || (f.type == c.type && f.field == c.field && f.message.find(c.fragment) != std::string::npos);
    }
    EXPECT_TRUE(named) << c.what << ": expected " << c.type << "." << c.field << " \"" << c.fragment << "\", got" << all;
  }
}

}  // namespace
}  // namespace playrooms::testing
