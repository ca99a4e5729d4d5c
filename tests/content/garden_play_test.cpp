// The garden played as a child would, through the headless runner on the shipped room: dig the
// bed, sow each seed bag, close the hole, fill the can at the tap and pour it until the flower
// has grown; the tap's water on the ground; the camp fire lit with wood and the lighter; the kite
// on its string; the crane's hook after the finger; the fireflies; and a long random play that
// ends with no error and every switch clear. Script times count from the moment the cover has
// gone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/headless/scene_start.h"
#include "app/register_all.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/asset_files.h"
#include "platform/core/camera.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "support/after_cover.h"
#include "support/random_touches.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;
using testing_support::byPath;
using testing_support::component;
using testing_support::spritePath;

constexpr int kGardenIndex = 6;

json playGarden(const std::string& script, double seconds) {
  HeadlessOptions options;
  options.start = kGardenIndex;
  options.seconds = seconds + testing_support::kCoverSeconds;
  return testing_support::runScene(options, testing_support::afterCover(script));
}

void expectNoErrors(const json& dump) {
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

float scaleOf(std::map<std::string, json>& o, const std::string& path) {
  return o[path]["localScale"][0].get<float>();
}

bool colliderOn(std::map<std::string, json>& o, const std::string& path) {
  return component(o[path], "BoxCollider")["enabled"].get<bool>();
}

// Each bag lies on the potting table; the finger takes it a little above its foot.
struct Bag {
  const char* name;
  float x;  // where it lies on the table
  const char* flower;
};

const Bag kBags[] = {
    {"tulip", -3.1f, "assets/sprites/garden/flower_tulip_4.svg"},
    {"sunflower", -2.1f, "assets/sprites/garden/flower_sunflower_4.svg"},
    {"daisy", -1.1f, "assets/sprites/garden/flower_daisy_4.svg"},
};

void PrintTo(const Bag& bag, std::ostream* os) { *os << bag.name; }

// The shovel digs (dropped on the bed at 0.3 s, done by 4 s), the bag sows (4.5 s), the shovel,
// which stepped off to the right of the bed, closes the hole (13 s), the can goes under the tap
// (17 s), the tap runs (18 s) and fills it in 7.3 s, and the can is held over the bed from 27.4 s
// until 36.5 s.
std::string growAFlower(const Bag& bag, bool closeTheHole = true) {
  std::ostringstream s;
  s << "0.3 down world 0.2 -2.6\n0.4 move world 1 -2.0\n0.5 move world 2 -1.6\n0.6 up\n";
  s << "4.5 down world " << bag.x << " 0.0\n4.6 move world 0 -1.0\n4.7 move world 2 -1.9\n4.8 up\n";
  if (closeTheHole) s << "13.0 down world 3.0 -1.5\n13.1 move world 3.0 -1.55\n13.2 move world 3.0 -1.6\n13.3 up\n";
  s << "17.0 down world -3.7 -2.5\n17.1 move world -4.0 -2.0\n17.2 move world -4.4 -1.8\n17.3 up\n";
  s << "18.0 down world -5.0 0.0\n18.05 up\n";
  s << "27.0 down world -4.4 -2.3\n27.2 move world -2 -2.0\n27.4 move world 3.1 -1.5\n";
  s << "36.5 move world 0 -2.5\n36.7 move world -2 -2.5\n37.0 up\n";  // taken off the bed, let go on the lawn
  return s.str();
}

class GardenBed : public ::testing::TestWithParam<Bag> {};

TEST_P(GardenBed, EachBagGrowsItsOwnFlowerFromSeedToBloom) {
  const Bag& bag = GetParam();
  json dug = playGarden(growAFlower(bag), 4.2);
  auto o = byPath(dug);
  EXPECT_TRUE(component(o["/GardenBed"], "MudDigging")["isDigged"].get<bool>());
  EXPECT_TRUE(o["/GardenBed/Hole"]["activeSelf"].get<bool>());
  EXPECT_FALSE(o["/GardenBed/Untouched"]["activeSelf"].get<bool>());
  EXPECT_FALSE(colliderOn(o, "/GardenBed/DigArea"));
  EXPECT_TRUE(colliderOn(o, "/GardenBed/SeedArea")) << "the hole takes a bag now";

  json sown = playGarden(growAFlower(bag), 12.5);
  o = byPath(sown);
  const json& bed = component(o["/GardenBed"], "MudDigging");
  EXPECT_TRUE(bed["isSeeded"].get<bool>());
  EXPECT_FALSE(bed["isReady"].get<bool>());
  EXPECT_EQ(spritePath(component(o["/GardenBed/Flower"], "SpriteView")["sprite"]), bag.flower);
  EXPECT_FALSE(colliderOn(o, "/GardenBed/SeedArea")) << "the other bags are refused";
  EXPECT_TRUE(colliderOn(o, "/GardenBed/AfterDigArea")) << "the shovel can close the hole";

  json grown = playGarden(growAFlower(bag), 37.5);
  o = byPath(grown);
  EXPECT_TRUE(component(o["/GardenBed"], "MudDigging")["isReady"].get<bool>());
  EXPECT_TRUE(o["/GardenBed/Closed"]["activeSelf"].get<bool>());
  EXPECT_FALSE(o["/GardenBed/Hole"]["activeSelf"].get<bool>());
  EXPECT_GE(scaleOf(o, "/GardenBed/Flower"), 1.0f) << "a full can grows the flower to its size";
  EXPECT_LT(scaleOf(o, "/GardenBed/Flower"), 1.01f) << "and it stops there";
  EXPECT_EQ(spritePath(component(o["/GardenBed/Flower"], "SpriteView")["sprite"]), bag.flower);
  EXPECT_EQ(grown["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(grown["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(grown["statics"]["CameraController"]["stop"], false);
  expectNoErrors(grown);
}

INSTANTIATE_TEST_SUITE_P(Playrooms, GardenBed, ::testing::ValuesIn(kBags),
                         [](const ::testing::TestParamInfo<Bag>& info) { return std::string(info.param.name); });

const char* kLowerWater = "/Garden/Floor/WateringCan/Body/Lower";

TEST(GardenWatering, PouringOverAHoleNotYetClosedDrainsTheCanAndGrowsNothing) {
  // Taken off the bed and let go on the lawn at 37 s.
  json dump = playGarden(growAFlower(kBags[0], false), 38.0);
  auto o = byPath(dump);
  EXPECT_FALSE(component(o["/GardenBed"], "MudDigging")["isReady"].get<bool>());
  EXPECT_FLOAT_EQ(scaleOf(o, "/GardenBed/Flower"), 0.3f);
  ASSERT_TRUE(o.count(kLowerWater)) << "the can was not let go on the lawn";
  EXPECT_LT(component(o[kLowerWater], "SpriteView")["size"][1].get<float>(), 0.05f) << "the water went on the bed";
  EXPECT_EQ(o["/Garden/Floor/WateringCan/Body"]["rotation"][2], 0.0) << "the can rights itself";
  expectNoErrors(dump);
}

TEST(GardenWatering, ACanLetGoOverTheBedStandsUprightAndPoursAgainOnlyWhenTakenUp) {
  // Filled and held over the bed as in growAFlower, let go there at 30 s while it pours, then
  // taken up again at 31.5 s and held.
  std::string script = growAFlower(kBags[0]);
  script = script.substr(0, script.find("36.5")) + "30.0 up\n31.5 down world 3.1 -1.6\n31.6 move world 3.1 -1.5\n";
  // The can's object and its tilting body, wherever the can is parented (held, it is top-level).
  auto named = [](const json& dump, const std::string& tail) {
    for (const auto& o : dump["objects"]) {
      const std::string path = o["path"];
      if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return o;
    }
    ADD_FAILURE() << "nothing ends in " << tail;
    return json();
  };
  auto tilt = [&](const json& dump) { return named(dump, "/WateringCan/Body")["rotation"][2].get<double>(); };
  auto pouring = [&](const json& dump) { return component(named(dump, "/WateringCan"), "WaterCan")["IsEmpty"].get<bool>(); };

  const json letGo = playGarden(script, 31.0);
  EXPECT_NEAR(tilt(letGo), 0, 1e-3) << "it stands upright where it was let go";
  EXPECT_FALSE(pouring(letGo)) << "and no longer pours";
  auto before = byPath(letGo);

  const json takenUp = playGarden(script, 32.6);
  EXPECT_NEAR(tilt(takenUp), 45, 0.5) << "held over the bed it tilts again";
  EXPECT_TRUE(pouring(takenUp));
  auto after = byPath(takenUp);
  EXPECT_GT(scaleOf(after, "/GardenBed/Flower"), scaleOf(before, "/GardenBed/Flower")) << "and the flower grows on";
  expectNoErrors(takenUp);
}

TEST(GardenWatering, TheTapRunsItsWaterToTheGroundUntilTurnedOff) {
  // On at 0.2 s with no can under it; off at 4 s.
  const char* script = "0.2 down world -5.0 0.0\n0.25 up\n4.0 down world -5.0 0.0\n4.05 up\n";
  json running = playGarden(script, 3.5);
  auto o = byPath(running);
  EXPECT_TRUE(component(o["/Garden/GardenTap"], "WaterCanFill")["isTurned"].get<bool>());
  EXPECT_TRUE(o["/Garden/GardenTap/Tap/Stream"]["activeSelf"].get<bool>());
  EXPECT_EQ(o["/Garden/GardenTap/Tap/Stream"]["localScale"][1], 2.0) << "it falls to the ground";
  EXPECT_NEAR(o["/Garden/GardenTap/Tap/Wheel"]["rotation"][2].get<double>(), 270.0, 1.0) << "the wheel turned";
  const float puddle = scaleOf(o, "/Garden/GardenTap/Splash");
  EXPECT_GT(puddle, 0.25f);
  bool heard = false;
  for (const auto& a : running["audio"]) heard |= a["clip"].get<std::string>().find("tap_water_loop") != std::string::npos;
  EXPECT_TRUE(heard) << "no running water";

  json off = playGarden(script, 6.5);
  o = byPath(off);
  EXPECT_FALSE(component(o["/Garden/GardenTap"], "WaterCanFill")["isTurned"].get<bool>());
  EXPECT_FALSE(o["/Garden/GardenTap/Tap/Stream"]["activeSelf"].get<bool>());
  EXPECT_LT(scaleOf(o, "/Garden/GardenTap/Splash"), puddle) << "the puddle dries";
  expectNoErrors(off);
}

TEST(GardenKite, ItStaysInTheSkyAndComesHomeFromTheLawn) {
  struct Case {
    const char* where;
    float x, y;
    const char* parent;
    float restX, restY;
  };
  for (const Case& c : {Case{"the sky", 1.0f, 3.0f, "/Garden/Sky", 1.0f, 3.0f},
                        Case{"the lawn", -1.0f, -3.5f, "/Garden", 4.0f, 2.2f}}) {
    SCOPED_TRACE(c.where);
    std::ostringstream s;
    s << "0.2 down world 4.0 2.2\n0.3 move world 3 1\n0.4 move world " << c.x << " " << c.y << "\n0.5 up\n";
    json dump = playGarden(s.str(), 1.5);
    const json* kite = nullptr;
    for (const auto& o : dump["objects"])
      if (o["name"] == "Kite") kite = &o;
    ASSERT_NE(kite, nullptr);
    EXPECT_EQ((*kite)["parent"], c.parent);
    EXPECT_NEAR((*kite)["position"][0].get<float>(), c.restX, 0.01f);
    EXPECT_NEAR((*kite)["position"][1].get<float>(), c.restY, 0.01f);
    EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false) << "the child can pick things up again";
    int threads = 0;
    for (const auto& o : dump["objects"]) {
      if (o["tag"] != "Thread" || o["activeSelf"] != true) continue;
      ++threads;
      EXPECT_EQ(component(o, "LineView")["sortingLayerName"], "Drag_Layer") << "the press lifted the string over the room";
    }
    EXPECT_EQ(threads, 1) << "the kite's own string";
    expectNoErrors(dump);
  }
}

TEST(GardenCrane, ItsHookFollowsTheFingerAndTheRoomStaysPut) {
  const char* script = "0.2 down world 10.9 1.3\n0.3 move world 11.5 1.0\n0.4 move world 12 0.5\n"
                       "0.5 move world 12.2 0.0\n1.5 up\n";
  json held = playGarden(script, 1.2);
  auto o = byPath(held);
  const json& hook = o["/Garden/Crane/LowerArm/UpperArm/Hook"];
  // The grip sits 0.6 below the hook, so the hook hangs just above the finger.
  EXPECT_NEAR(hook["position"][0].get<float>(), 12.2f, 0.1f);
  EXPECT_NEAR(hook["position"][1].get<float>(), 0.6f, 0.1f);
  EXPECT_NE(o["/Garden/Crane/LowerArm"]["rotation"][2].get<float>(), 10.0f) << "the arm bent";
  EXPECT_EQ(held["statics"]["CameraController"]["stop"], true) << "the room pans under the crane";
  EXPECT_EQ(held["camera"]["position"][0], 0.0);

  json let = playGarden(script, 2.0);
  EXPECT_EQ(let["statics"]["CameraController"]["stop"], false);
  expectNoErrors(let);
}

TEST(GardenFireflies, EachTakesOnlyColoursOfItsOwnList) {
  const json colours = {"#fff59a", "#d8ff7a", "#ffe066", "#b8ffb0"};
  json dump = playGarden("", 3.0);
  int flies = 0;
  for (const auto& o : dump["objects"]) {
    if (o["name"] != "Firefly") continue;
    ++flies;
    const json& lights = component(o, "DacingLights");
    const json& tint = component(o, "SpriteView")["color"];
    bool listed = false;
    for (const auto& c : lights["ColorToChange"]) listed |= c == tint;
    EXPECT_TRUE(listed) << o["path"] << " tinted " << tint;
  }
  EXPECT_EQ(flies, 3);
  expectNoErrors(dump);
}

TEST(GardenBirdHouse, ABirdPeeksOutWithAChirpAtATapAndHidesAtTheNext) {
  const std::string tap1 = "0.2 down world 1.15 0.3\n0.25 up\n", tap2 = "1.0 down world 1.15 0.3\n1.05 up\n";
  auto look = [](const json& dump) {
    return spritePath(component(byPath(dump).at("/Garden/BirdHouse"), "SpriteView")["sprite"]);
  };
  auto chirps = [](const json& dump) {
    int n = 0;
    for (const auto& a : dump["audio"]) n += a["clip"] == "assets/sounds/garden_bird_chirp.sound.json";
    return n;
  };
  const json out = playGarden(tap1, 0.6), in = playGarden(tap1 + tap2, 1.4);
  EXPECT_EQ(look(out), "assets/sprites/garden/birdhouse_bird.svg");
  EXPECT_EQ(chirps(out), 1);
  EXPECT_EQ(look(in), "assets/sprites/garden/birdhouse.svg");
  EXPECT_EQ(chirps(in), 2);
  expectNoErrors(in);
}

TEST(GardenPuppy, ItsLeashStaysTiedToTheKennelAndFollowsItsCollarWhereverItIsCarried) {
  const std::string carry = "0.2 down world -10.9 -3.8\n0.3 move world -10 -3.5\n0.4 move world -8.6 -3.4\n";
  for (const bool letGo : {false, true}) {
    SCOPED_TRACE(letGo ? "let go" : "held");
    json dump = playGarden(carry + (letGo ? "0.5 up\n" : ""), letGo ? 1.5 : 0.45);
    auto o = byPath(dump);
    const json& line = component(o.at("/Garden/Leash"), "LineView")["positions"];
    const std::string puppy = letGo ? "/Garden/Floor/Puppy" : "/Puppy";
    ASSERT_TRUE(o.count(puppy)) << "carried, then on the lawn";
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(line[0][i].get<float>(), o.at("/Garden/Kennel/Ring")["position"][i].get<float>(), 1e-3);
      EXPECT_NEAR(line[1][i].get<float>(), o.at(puppy + "/Collar")["position"][i].get<float>(), 1e-3);
    }
    EXPECT_NEAR(o.at(puppy)["position"][0].get<float>(), -8.6f, 1e-3);
    expectNoErrors(dump);
  }
}

// The fire is watched on the world itself: its flames are a particle emitter.
class GardenWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes(TypeRegistry::global());
    world.screen() = {1280, 720};
    setUpWorldSystems(world);
    // The room without its cover, which only the room flow lifts.
    json scene = json::parse(std::ifstream("assets/scenes/garden.json"), nullptr, true, true);
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();)
      it = it->value("template", "") == "templates/menu_cover.json" ? objects.erase(it) : it + 1;
    path = ::testing::TempDir() + "playrooms_garden_world_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    std::ofstream(path) << scene.dump(1);
    ASSERT_TRUE(world.system<SceneManager>().loadSceneFile(path));
    // A room opened from its own file still takes no touch for its opening 1.5 s.
    run(1.6);
  }
  void TearDown() override { std::remove(path.c_str()); }

  Vec2 screen(Vec2 p) {
    Vec3 s = Camera::main(world)->worldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) world.frame(kDt);
  }
  // Takes the item at `from` and lets it go at `to`, in a few moves.
  void carry(Vec2 from, Vec2 to) {
    world.input().queueDown(0, screen(from));
    world.frame(kDt);
    for (int i = 1; i <= 5; ++i) {
      world.input().queueMove(0, screen({from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5}));
      world.frame(kDt);
    }
    world.input().queueUp(0);
    run(1.0);
  }

  static constexpr float kDt = 1 / 60.0f;
  World world;
  std::string path;
};

TEST_F(GardenWorld, WoodAnywhereOnTheStonesBurnsWhenTheLighterComesAndGoesOutWhenTakenAway) {
  ParticleEmitter& flames = *world.findByPath("/Garden/FirePit/Flames")->getComponent<ParticleEmitter>();
  const AudioChannel& crackle = *world.findByPath("/Garden/FirePit")->getComponent<AudioChannel>();
  const Vec2 lighter{11.6f, -4.3f}, pit{9.3f, -2.3f}, besideThePit{11.6f, -3.5f};
  Node& logs = world.findByPath("/Garden/FirePit/Logs/Point")->node();
  carry(lighter, pit);
  EXPECT_FALSE(flames.isPlaying()) << "no wood, no fire";
  EXPECT_EQ(world.findByPath("/Garden/FirePit/Side/Point")->node().childCount(), 1u)
      << "the lighter let go over the pit rests beside it, not in the air over the stones";

  carry({9.2f, -4.0f}, {8.1f, -2.5f});  // the wood let go over the stones at the pit's left end
  ASSERT_EQ(logs.childCount(), 1u) << "wood anywhere on the stones lies in the pit";
  EXPECT_FALSE(flames.isPlaying());
  carry(besideThePit, pit);
  EXPECT_TRUE(flames.isPlaying());
  EXPECT_TRUE(crackle.isPlaying()) << "the fire crackles while it burns";

  carry({9.2f, -2.0f}, {6.0f, -4.0f});  // the wood taken out
  EXPECT_EQ(logs.childCount(), 0u);
  EXPECT_FALSE(flames.isPlaying()) << "nothing left to burn";
  EXPECT_FALSE(crackle.isPlaying());
}

// A child's long random play over the whole garden, after turning the tap on over the can.
TEST(GardenPlay, RandomPlayEndsCleanWithTheSwitchesClear) {
  json scene = json::parse(std::ifstream("assets/scenes/garden.json"), nullptr, true, true);
  auto& objects = scene["objects"];
  // The menus' ways out (the settings popup, its buttons, the cover) keep the play in the room.
  for (auto it = objects.begin(); it != objects.end();) {
    const std::string name = it->value("name", "");
    bool cover = it->value("template", "") == "templates/menu_cover.json";
    it = (name == "Canvas" || name == "Flow" || cover) ? objects.erase(it) : it + 1;
  }
  for (auto& o : objects) {
    if (o.value("name", "") != "Main Camera") continue;
    auto& comps = o["components"];
    for (auto it = comps.begin(); it != comps.end();) it = (*it)["type"] == "SettingPopup" ? comps.erase(it) : it + 1;
  }
  const std::string path = ::testing::TempDir() + "playrooms_garden_soak.json";
  std::ofstream(path) << scene.dump(1);

  auto touches = testing_support::randomTouches(2026, 90, 1.0);
  const std::string script = "0.1 down world -3.7 -2.5\n0.2 move world -4.4 -1.8\n0.3 up\n"
                             "0.6 down world -5.0 0.0\n0.65 up\n" +
                             touches.script;
  HeadlessOptions options;
  options.scene = std::filesystem::absolute(path).string();
  options.seconds = touches.end + 8;  // the last touch's dig or sowing has ended
  json dump = testing_support::runScene(options, script);
  std::remove(path.c_str());
  expectNoErrors(dump);
  int pickUps = 0;
  for (const auto& a : dump["audio"]) pickUps += a["clip"].get<std::string>().find("pickup_pop") != std::string::npos;
  EXPECT_GT(pickUps, 5) << "the play should reach the props";
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  EXPECT_EQ(dump["pending"]["tweens"], 0);
  EXPECT_EQ(dump["pending"]["delayedActions"], 0);
  for (const auto& o : dump["objects"]) {
    const bool item = o["components"].dump().find("\"isAllowToDrag\"") != std::string::npos;
    if (!item) continue;
    EXPECT_TRUE(o["parent"].is_string()) << o["path"] << " rests on nothing";
    for (const auto& c : o["components"]) {
      if (c["type"] != "SpriteView") continue;
      EXPECT_NE(c["sortingLayerName"], "Drag_Layer") << o["path"] << " left held";
    }
  }
}

}  // namespace
}  // namespace playrooms
