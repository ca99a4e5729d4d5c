// The café's working pieces played as a child plays them, through the headless runner on the
// shipped room: the machine filling the cup under its spout, the pastry tray handing out into the
// finger, the sugar pourer pouring while it is carried, the instrument spot's music and the
// Music setting, the drum, the dancing lights, the people (the grandpa's basket handing out its
// cupcake, the grandpa carried about, the girl taking a pastry), and a long random play that
// leaves nothing and nobody stuck.
// Script times count from the moment the room's cover has gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/after_cover.h"
#include "support/random_touches.h"
#include "support/room_without_ways_out.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

constexpr int kCafe = 9;

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string tempBase() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "playrooms_cafe_" + std::to_string(::getpid()) + "_" + name;
}

// Runs the café headless with `script` for `seconds` after the cover; `extra` adds options.
// Returns the dump. The lights' colour chains never end, so a run is given its own length.
json play(const std::string& script, double seconds, const std::string& extra = "",
          const std::string& scene = "--start " + std::to_string(kCafe)) {
  const std::string base = tempBase();
  std::ofstream(base + "_input.txt") << testing_support::afterCover(script);
  std::ostringstream command;
  command << "'" << PLAYROOMS_BINARY << "' --headless --quiet --seed 5 " << scene << " " << extra << " --input '"
          << base << "_input.txt' --seconds " << seconds + testing_support::kCoverSeconds
          << " --dump '" << base << "_dump.json' 2> '" << base << "_err.txt'";
  int status = std::system(command.str().c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(base + "_err.txt");
  json dump = json::parse(read(base + "_dump.json"), nullptr, false);
  for (const char* file : {"_input.txt", "_dump.json", "_err.txt"}) std::remove((base + file).c_str());
  EXPECT_FALSE(dump.is_discarded()) << "no dump from the run";
  return dump;
}

const json& component(const json& o, const std::string& type) {
  for (const auto& c : o["components"])
    if (c["type"] == type) return c;
  static const json none;
  ADD_FAILURE() << o["path"] << " has no " << type;
  return none;
}

bool has(const json& o, const std::string& type) {
  for (const auto& c : o["components"])
    if (c["type"] == type) return true;
  return false;
}

// By name, since a carried prop changes its path.
const json& object(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name || o["path"] == name) return o;
  static const json none;
  ADD_FAILURE() << "no object named " << name;
  return none;
}

// A sprite is its path, or {"path": ..., and its options}.
std::string pathOf(const json& value) {
  if (value.is_object()) return value.value("path", "");
  return value.is_string() ? value.get<std::string>() : "";
}

bool ends(const json& value, const std::string& tail) {
  const std::string s = pathOf(value);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The clip's plays, one-shots and stops in order, each as "action clip-file".
std::vector<std::string> heard(const json& dump, const std::string& clip) {
  std::vector<std::string> out;
  for (const auto& a : dump["audio"])
    if (ends(a["clip"], clip)) out.push_back(a["action"].get<std::string>());
  return out;
}

void expectNoErrors(const json& dump) {
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

// A finger put down at `from`, moved in five steps to `to` and, unless `hold`, lifted 0.3 s on.
std::string drag(double t, float fx, float fy, float tx, float ty, bool hold = false) {
  std::ostringstream s;
  s << t << " down world " << fx << " " << fy << "\n";
  for (int i = 1; i <= 5; ++i)
    s << t + 0.05 * i << " move world " << fx + (tx - fx) * i / 5 << " " << fy + (ty - fy) * i / 5 << "\n";
  if (!hold) s << t + 0.3 << " up\n";
  return s.str();
}

std::string tap(double t, float x, float y) {
  std::ostringstream s;
  s << t << " down world " << x << " " << y << "\n" << t + 0.1 << " up\n";
  return s.str();
}

// Slides the room by a finger drawn over the floor (screen pixels, origin bottom left): to the
// display case at the left end, or to the music corner at the right end.
const char* kToTheCase = "0.1 down 300 80\n0.2 move 600 80\n0.3 move 900 80\n0.4 move 1200 80\n0.5 up\n";
const char* kToTheMusic = "0.1 down 1100 80\n0.2 move 800 80\n0.3 move 500 80\n0.4 move 150 80\n0.5 up\n";

// The machine is pressed with the empty cup under its spout: the cup is held there and fills,
// and the end of the fill turns the machine off and lets the full cup go to the counter.
TEST(CafePlay, TheMachineFillsTheCupUnderItsSpoutAndTheFullCupSwitchesItOff) {
  const std::string press = tap(0.2, -5.8f, 3.0f);
  json filling = play(press, 1.2);
  EXPECT_FALSE(component(object(filling, "Cup"), "Interactable")["isAllowToDrag"]) << "held while it fills";
  EXPECT_EQ(component(object(filling, "Cup"), "AniamtorStop")["drink"], false);
  EXPECT_TRUE(component(object(filling, "Cup"), "AnimPlayer")["enabled"]);
  const json& fill = object(filling, "/Cafe/Counter/CoffeeMachine/DripTray/Point/Cup/Fill");
  EXPECT_TRUE(fill["activeSelf"]);
  // The cocoa's surface widens in the cup's mouth as it rises, and stays inside the rim.
  EXPECT_GT(fill["localScale"][0].get<float>(), 0.3f) << "the cocoa rises";
  EXPECT_LT(fill["localScale"][0].get<float>(), 0.8f);
  EXPECT_EQ(fill["localPosition"], json::array({-0.04, 0.78, 0.0})) << "on the rim's centre";
  EXPECT_EQ(heard(filling, "cafe_machine_loop.sound.json"), std::vector<std::string>{"play"});

  // 2.5 s of filling from the press, then the full cup is carried to the counter's free spot.
  json full = play(press + drag(3.2, -5.8f, 1.0f, -1.1f, 0.9f), 4.0);
  const json& cup = object(full, "Cup");
  EXPECT_EQ(cup["parent"], "/Cafe/Counter/Worktop/Point[1]");
  EXPECT_TRUE(component(cup, "AniamtorStop")["drink"]);
  EXPECT_TRUE(ends(component(cup, "SpriteView")["sprite"], "cup_full.svg"));
  EXPECT_TRUE(component(object(full, "CoffeeMachine"), "SwitcherObject")["touchCount"]) << "the machine is off";
  EXPECT_EQ(heard(full, "cafe_machine_loop.sound.json"), (std::vector<std::string>{"play", "stop"}));
  expectNoErrors(full);
  EXPECT_EQ(full["statics"]["ItemMover"]["stop"], false);
}

// The machine pressed again while it fills lets the half-full cup go; pressed over a full cup it
// starts and stops in the same moment, and the cup stays full and free.
TEST(CafePlay, TheMachineOffMidwayFreesTheCupAndAFullCupStopsItAtOnce) {
  json midway = play(tap(0.2, -5.8f, 3.0f) + tap(1.0, -5.8f, 3.0f), 1.5);
  EXPECT_TRUE(component(object(midway, "Cup"), "Interactable")["isAllowToDrag"]);
  EXPECT_FALSE(component(object(midway, "Cup"), "AnimPlayer")["enabled"]);
  EXPECT_EQ(component(object(midway, "Cup"), "AniamtorStop")["drink"], false);

  json again = play(tap(0.2, -5.8f, 3.0f) + tap(3.5, -5.8f, 3.0f), 4.0);
  EXPECT_TRUE(component(object(again, "Cup"), "Interactable")["isAllowToDrag"]);
  EXPECT_TRUE(component(object(again, "Cup"), "AniamtorStop")["drink"]);
  EXPECT_EQ(heard(again, "cafe_machine_loop.sound.json"), (std::vector<std::string>{"play", "stop", "play", "stop"}));
  expectNoErrors(again);
}

// A press on the tray puts a pastry of its pool into the finger, carried at once; let go over
// the display case it takes the free spot; the next press hands out the next pastry.
TEST(CafePlay, ThePastryTrayHandsOutIntoTheFingerOneAfterAnother) {
  std::string script = std::string(kToTheCase) + drag(1.0, -10.4f, 1.7f, -9.85f, -0.9f, true);
  json held = play(script, 1.4);
  EXPECT_EQ(held["statics"]["ItemMover"]["selectedItem"], "/FreshCakeSlice");
  const json& slice = object(held, "FreshCakeSlice");
  EXPECT_TRUE(slice["activeInHierarchy"]);
  EXPECT_NEAR(slice["position"][0].get<float>(), -9.85f, 0.5f) << "the pastry follows the finger";
  EXPECT_FALSE(object(held, "FreshCroissant")["activeInHierarchy"]) << "the rest of the pool waits hidden";

  script += "1.3 up\n" + drag(2.0, -10.4f, 1.7f, -10.4f + 1.65f, -1.26f + 2.0f);
  json both = play(script, 3.0);
  EXPECT_EQ(object(both, "FreshCakeSlice")["parent"], "/Cafe/PastryCase/BottomShelf/Point[2]");
  EXPECT_EQ(object(both, "FreshCroissant")["parent"], "/Cafe/PastryCase/TopShelf/Point[3]");
  EXPECT_TRUE(component(object(both, "FreshCroissant"), "Interactable")["isAllowToDrag"]);
  EXPECT_EQ(heard(both, "sparkle.sound.json").size(), 2u);
  EXPECT_EQ(both["statics"]["ItemMover"]["selectedItem"], nullptr);
  expectNoErrors(both);
}

// The girl is carried from her chair to the floor, where she stands; what is put into her right
// hand there (held by the finger this far above its foot) ends at her hand's point.
const char* kGirlToTheFloor = "0.2 down world 3.8 -1.0\n0.25 move world 3.3 -1.5\n0.3 move world 2.6 -2.0\n"
                              "0.35 move world 2.0 -2.45\n0.6 up\n";
constexpr float kGirlsRightHandX = 2.51f, kGirlsRightHandY = -3.02f;
const std::string kRightHand = "/Body/UpperArmRight/LowerArmRight/PlacingObjectForRightHand";

int heardAfter(const json& dump, const std::string& clip, double time) {
  int n = 0;
  for (const auto& a : dump["audio"]) n += ends(a["clip"], clip) && a["time"].get<double>() > time;
  return n;
}

// A pastry put into the hand of someone standing is eaten in three munches, smaller at each, and
// a little later lies whole on its table again.
TEST(CafePlay, APastryInAStandingGuestsHandIsEatenInThreeMunchesAndComesBackHome) {
  const float grip = 0.5f;  // the pretzel is taken this far above its foot
  const std::string script = std::string(kGirlToTheFloor) +
                             drag(1.5, 7.8f, 0.5f, kGirlsRightHandX, kGirlsRightHandY + grip);
  const json eating = play(script, 3.2);
  const json& pretzel = object(eating, "Pretzel");
  EXPECT_EQ(pretzel["parent"], "/Cafe/Floor/Girl" + kRightHand + "/HoldPoint");
  EXPECT_EQ(heardAfter(eating, "cafe_munch.sound.json", 0), 2);
  EXPECT_LT(pretzel["localScale"][0].get<float>(), 0.6f) << "smaller at each munch";
  EXPECT_FALSE(component(pretzel, "Interactable")["isAllowToDrag"]) << "not taken from her mouth";

  const json done = play(script, 6.5);
  const json& home = object(done, "Pretzel");
  EXPECT_EQ(heardAfter(done, "cafe_munch.sound.json", 0), 3) << "three munches, no more";
  EXPECT_EQ(home["parent"], "/Cafe/TableRight/Top/Point[1]") << "back on its table";
  EXPECT_EQ(home["localScale"][0].get<float>(), 1.0f);
  EXPECT_TRUE(component(home, "Interactable")["isAllowToDrag"]);
  expectNoErrors(done);
  EXPECT_EQ(done["statics"]["ItemMover"]["stop"], false);
}

// A cup filled at the machine and put into her hand is sipped three times and held empty; an
// empty cup is not sipped.
TEST(CafePlay, AFullCupInAStandingGuestsHandIsSippedEmpty) {
  const std::string fill = std::string(kGirlToTheFloor) + tap(1.0, -5.8f, 3.0f);
  const std::string give = drag(4.0, -5.8f, 1.0f, kGirlsRightHandX, kGirlsRightHandY + 0.8f);
  const json drunk = play(fill + give, 7.0);
  const json& cup = object(drunk, "Cup");
  EXPECT_EQ(cup["parent"], "/Cafe/Floor/Girl" + kRightHand + "/HoldPoint");
  EXPECT_EQ(heardAfter(drunk, "cafe_sip.sound.json", 0), 3);
  EXPECT_FALSE(component(cup, "AniamtorStop")["drink"]) << "empty now";
  EXPECT_TRUE(ends(component(cup, "SpriteView")["sprite"], "cup_empty.svg"));
  expectNoErrors(drunk);

  const json unfilled = play(std::string(kGirlToTheFloor) + give, 4.5);
  EXPECT_EQ(object(unfilled, "Cup")["parent"], "/Cafe/Floor/Girl" + kRightHand + "/HoldPoint");
  EXPECT_EQ(heardAfter(unfilled, "cafe_sip.sound.json", 0), 0) << "nothing to sip";
}

// Carried, the sugar pourer tips over and pours with its loop; let go it turns back and falls
// silent, also when it is let go before the tip has finished.
TEST(CafePlay, TheSugarPourerPoursWhileCarriedAndTurnsBackWhenLetGo) {
  json carried = play(drag(0.2, 6.6f, 0.7f, 3.6f, 1.8f, true), 1.2);
  const json& pourer = object(carried, "SugarPourer");
  EXPECT_NEAR(std::fmod(pourer["rotation"][2].get<float>() + 360.0f, 360.0f), 245.0f, 1.0f) << "tipped";
  EXPECT_EQ(heard(carried, "cafe_sugar_pour_loop.sound.json"), std::vector<std::string>{"play"});

  struct Release {
    const char* name;
    double heldFor;
  };
  for (const Release r : {Release{"after the tip", 1.0}, Release{"within 0.3 s", 0.15}}) {
    SCOPED_TRACE(r.name);
    std::ostringstream script;
    script << "0.2 down world 6.6 0.7\n0.25 move world 6.0 0.9\n" << 0.2 + r.heldFor << " up\n";
    json dump = play(script.str(), 1.5);
    const json& back = object(dump, "SugarPourer");
    EXPECT_NEAR(std::fmod(back["rotation"][2].get<float>() + 360.0f, 360.0f), 0.0f, 0.5f) << "upright again";
    EXPECT_EQ(heard(dump, "cafe_sugar_pour_loop.sound.json"), (std::vector<std::string>{"play", "stop"}));
    EXPECT_EQ(dump["pending"]["tweens"], 0);
    expectNoErrors(dump);
  }
}

// Each instrument on its spot of the music corner plays its part of the tune while Music is on;
// lifted off, its part falls silent, and put back it joins again; with Music off in the
// settings every spot stays silent.
TEST(CafePlay, EachInstrumentOnItsSpotPlaysItsPartWhileMusicIsOn) {
  struct Instrument {
    const char* name;
    const char* spot;
    float x, y;  // where to take it on its spot
  };
  const Instrument kInstruments[] = {{"Drum", "/Cafe/DrumSpot/Point", 9.9f, -2.6f},
                                     {"Xylophone", "/Cafe/XylophoneSpot/Point", 12.5f, -3.0f}};
  auto volume = [](const json& dump, const char* spot) {
    return component(object(dump, spot), "AudioChannel")["volume"].get<float>();
  };
  json start = play("", 0.3);
  for (const Instrument& i : kInstruments) {
    SCOPED_TRACE(i.name);
    EXPECT_FLOAT_EQ(volume(start, i.spot), 1.0f);
    const std::string lift = std::string(kToTheMusic) + drag(1.0, i.x, i.y, 6.0f, -3.8f);
    json lifted = play(lift, 2.5);
    EXPECT_NE(object(lifted, i.name)["parent"], i.spot);
    EXPECT_FLOAT_EQ(volume(lifted, i.spot), 0.0f);
    for (const Instrument& other : kInstruments) {
      if (&other == &i) continue;
      EXPECT_FLOAT_EQ(volume(lifted, other.spot), 1.0f) << "the other part plays on";
    }
    json back = play(lift + drag(2.5, 6.0f, -3.2f, i.x, i.y), 4.0);
    EXPECT_EQ(object(back, i.name)["parent"], i.spot);
    EXPECT_FLOAT_EQ(volume(back, i.spot), 1.0f);
    expectNoErrors(back);
  }

  const std::string prefs = tempBase() + "_prefs.json";
  std::ofstream(prefs) << R"({"IsFirstTime": 1, "Music": 0, "Volume": 1, "vibration": 1})";
  json musicOff = play("", 0.3, "--prefs '" + prefs + "'");
  std::remove(prefs.c_str());
  EXPECT_EQ(musicOff["prefs"]["Music"], 0);
  for (const Instrument& i : kInstruments) EXPECT_FLOAT_EQ(volume(musicOff, i.spot), 0.0f) << i.name;
}

// The bulbs over the counter and the glows of the music corner take colours of their lists.
TEST(CafePlay, TheLightsDanceThroughTheirColours) {
  json start = play("", 0.0);
  json later = play("", 4.0);
  int lights = 0, changed = 0;
  for (const auto& o : later["objects"]) {
    if (!has(o, "DacingLights")) continue;
    ++lights;
    const json& colour = component(o, "SpriteView")["color"];
    std::set<json> palette(component(o, "DacingLights")["ColorToChange"].begin(),
                           component(o, "DacingLights")["ColorToChange"].end());
    EXPECT_TRUE(palette.count(colour)) << o["path"] << " shows a colour of its own list";
    changed += component(object(start, o["path"].get<std::string>()), "SpriteView")["color"] != colour;
  }
  EXPECT_EQ(lights, 8);
  EXPECT_GE(changed, 3) << "the lights change colour";
}

// The specials board over the right chalkboard draws its next special at every tap, with a
// scribble, and comes back to the first after three; the window's menu card keeps turning.
TEST(CafePlay, TheSpecialsBoardChangesItsDrawingAtEveryTapAndTheMenuCardTurns) {
  std::string script;
  std::vector<std::string> seen;
  for (int taps = 1; taps <= 3; ++taps) {
    script += tap(0.2 + 0.5 * (taps - 1), 6.0f, 2.85f);
    const json dump = play(script, 0.5 * taps);
    seen.push_back(pathOf(component(object(dump, "SpecialsBoard"), "SpriteView")["sprite"]));
    EXPECT_EQ(heard(dump, "station_pencil_scribble.sound.json").size(), static_cast<size_t>(taps));
    expectNoErrors(dump);
  }
  EXPECT_TRUE(ends(json(seen[0]), "chalkboard_icecream.svg"));
  EXPECT_TRUE(ends(json(seen[1]), "chalkboard_pancakes.svg"));
  EXPECT_TRUE(ends(json(seen[2]), "chalkboard_cup.svg")) << "three drawings, then the first again";
  const json early = play("", 0.1), later = play("", 0.3);
  EXPECT_NE(object(early, "MenuCard")["rotation"], object(later, "MenuCard")["rotation"]);
}

// ---- the people ----

// Where the grandpa's basket hangs at the start (by his right hand, before the counter), and
// how far above the feet a character is taken by its chest.
constexpr float kBasketX = -0.56f, kBasketY = -2.9f;
constexpr float kChest = 1.6f;

// How often `who` said something: one of the three voices plays at every pick-up.
size_t voicesOf(const json& dump, const std::string& who) {
  size_t n = 0;
  for (const char* voice : {"giggle", "ooh", "hum"}) n += heard(dump, "voice_" + who + "_" + voice + ".sound.json").size();
  return n;
}

// The highest sorting order among the drawings of the object at `root` and below it.
int highestOrder(const json& dump, const std::string& root) {
  int highest = -1000;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(root, 0) != 0 || !has(o, "SpriteView")) continue;
    highest = std::max(highest, component(o, "SpriteView")["sortingOrder"].get<int>());
  }
  return highest;
}

// A press on the grandpa's basket puts its cupcake into the finger, with a click, while the
// grandpa stays where he is; carried to the counter's free spot, it lands there at a pastry's
// size.
TEST(CafePlay, APressOnTheGrandpasBasketPutsItsCupcakeInTheFingerForTheCounter) {
  const std::string press = drag(0.2, kBasketX, kBasketY, -1.1f, 0.9f, true);
  json held = play(press, 0.6);
  EXPECT_EQ(held["statics"]["ItemMover"]["selectedItem"], "/Cupcake");
  const json& cupcake = object(held, "Cupcake");
  EXPECT_NEAR(cupcake["position"][0].get<float>(), -1.1f, 0.05f) << "the cupcake follows the finger";
  EXPECT_NEAR(cupcake["position"][1].get<float>(), 0.9f, 0.05f);
  EXPECT_EQ(component(cupcake, "SpriteView")["sortingLayerName"], "Drag_Layer");
  EXPECT_EQ(object(held, "Grandpa")["parent"], "/Cafe/Floor") << "the press was no pick-up of the grandpa";
  EXPECT_EQ(voicesOf(held, "grandpa"), 0u);
  EXPECT_EQ(heard(held, "pickup_pop.sound.json"), std::vector<std::string>{"oneShot"}) << "the basket clicks";

  json landed = play(press + "0.8 up\n", 1.6);
  const json& onCounter = object(landed, "Cupcake");
  EXPECT_EQ(onCounter["parent"], "/Cafe/Counter/Worktop/Point[1]");
  EXPECT_FLOAT_EQ(onCounter["localScale"][0].get<float>(), 1.0f) << "out of the basket at a pastry's size";
  EXPECT_EQ(component(onCounter, "SpriteView")["sortingLayerName"], "Default");
  EXPECT_EQ(heard(landed, "soft_click.sound.json").size(), 1u) << "the cupcake lands with its sound";
  EXPECT_EQ(landed["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(landed["statics"]["CameraController"]["stop"], false);
  expectNoErrors(landed);
}

// The grandpa, taken by his chest from the floor before the counter, says something; let go on
// the floor he stands where he was put, on a free chair he sits, over the counter he goes
// behind it (drawn under it: only his top half shows). His basket goes with him.
TEST(CafePlay, TheGrandpaTakenFromTheFloorStandsSitsOrGoesBehindTheCounter) {
  struct Drop {
    const char* name;
    float x, y;  // where his feet are let go
    const char* parent;
    float legScale;  // 0.8 while sitting: the shin hangs from the knee
    bool behindTheCounter;
  };
  const Drop kDrops[] = {{"on the floor", 1.4f, -3.6f, "/Cafe/Floor", 1.0f, false},
                         {"on a free chair", 5.6f, -1.0f, "/Cafe/Chair[2]/Seat/Point", 0.8f, false},
                         {"over the counter", -1.5f, -0.5f, "/Cafe/Counter/BehindCounter/Point[1]", 1.0f, true}};
  for (const Drop& d : kDrops) {
    SCOPED_TRACE(d.name);
    json dump = play(drag(0.2, -1.2f, -3.2f + kChest, d.x, d.y + kChest), 1.5);
    const json& grandpa = object(dump, "Grandpa");
    EXPECT_EQ(grandpa["parent"], d.parent);
    if (std::string(d.parent) == "/Cafe/Floor") {
      EXPECT_NEAR(grandpa["position"][0].get<float>(), d.x, 0.01f) << "where he was put";
      EXPECT_NEAR(grandpa["position"][1].get<float>(), d.y, 0.01f);
    }
    const std::string path = grandpa["path"];
    EXPECT_NEAR(object(dump, path + "/Body/LegLeft")["localScale"][1].get<float>(), d.legScale, 1e-3);
    EXPECT_EQ(object(dump, "Cupcake")["parent"], path + kRightHand + "/Basket");
    EXPECT_EQ(voicesOf(dump, "grandpa"), 1u) << "one voice at the pick-up";
    EXPECT_EQ(component(object(dump, path + "/Body"), "SpriteView")["sortingLayerName"], "Default");
    const int counter = component(object(dump, "/Cafe/Counter"), "SpriteView")["sortingOrder"];
    if (d.behindTheCounter) {
      EXPECT_LT(highestOrder(dump, path), counter) << "behind the counter";
    } else {
      EXPECT_GT(highestOrder(dump, path), counter);
    }
    EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
    expectNoErrors(dump);
  }
}

// The girl takes a pastry into her right hand once she stands on the floor, and holds it; on her
// chair she takes nothing into her hands.
TEST(CafePlay, TheGirlTakesAPastryIntoHerHandOnTheFloorButNotOnHerChair) {
  // The pretzel on the right table, taken 0.35 above its foot and let go with its foot on the
  // palm of the girl's right hand, wherever she is after `before`.
  auto pretzelToHerHand = [&](const std::string& before, double t) {
    json there = play(before, t);
    const json& palm = object(there, object(there, "Girl")["path"].get<std::string>() + kRightHand);
    const float x = palm["position"][0].get<float>(), y = palm["position"][1].get<float>() - 0.18f;
    return play(before + drag(t, 7.8f, 0.35f, x, y + 0.35f), t + 1.0);
  };
  const std::string toTheFloor = drag(0.2, 3.8f, -2.15f + kChest, 1.4f, -3.6f + kChest);
  json holding = pretzelToHerHand(toTheFloor, 1.2);
  const json& girl = object(holding, "Girl");
  ASSERT_EQ(girl["parent"], "/Cafe/Floor");
  EXPECT_EQ(object(holding, "Pretzel")["parent"], girl["path"].get<std::string>() + kRightHand + "/HoldPoint");
  EXPECT_FALSE(component(girl, "CharacterManager")["isAllowToChangeAnimation"]) << "she holds it up";
  expectNoErrors(holding);

  json seated = pretzelToHerHand("", 0.2);
  EXPECT_EQ(object(seated, "Girl")["parent"], "/Cafe/Chair[1]/Seat/Point");
  const std::string pretzelParent = object(seated, "Pretzel")["parent"];
  EXPECT_EQ(pretzelParent.find("Girl"), std::string::npos) << "seated, she took it into " << pretzelParent;
  expectNoErrors(seated);
}

// Every person in the room rests on the floor, a seat or the spot behind the counter, can be
// picked up again and is drawn at its place (none left on the drag layer).
void expectThePeopleAtRest(const json& dump) {
  for (const auto& o : dump["objects"]) {
    if (!has(o, "CharacterManager") || o["activeInHierarchy"] != true) continue;
    const json& person = component(o, "CharacterManager");
    if (person["isInCharacterBar"] == true) continue;
    const std::string path = o["path"];
    const std::string parent = o["parent"].is_string() ? o["parent"].get<std::string>() : "";
    EXPECT_TRUE(parent.rfind("/Cafe/Floor", 0) == 0 || parent.find("/Seat/Point") != std::string::npos ||
                parent.find("/BehindCounter/Point") != std::string::npos)
        << path << " rests on " << o["parent"];
    EXPECT_TRUE(person["isAllowToDrag"]) << path << " is left locked";
    EXPECT_TRUE(component(o, "BoxCollider")["enabled"]) << path << " cannot be picked up";
    for (const auto& part : dump["objects"]) {
      if (part["path"].get<std::string>().rfind(path, 0) != 0 || !has(part, "SpriteView")) continue;
      EXPECT_EQ(component(part, "SpriteView")["sortingLayerName"], "Default") << part["path"];
    }
  }
}

// Long random play over every piece: no error, the switches clear, nothing left carried, tipped,
// pouring or locked, and every prop (the tray's pastries too) resting somewhere.
TEST(CafePlay, LongRandomPlayLeavesNothingStuck) {
  const std::string scene = testing_support::roomWithoutWaysOut("assets/scenes/cafe.json", tempBase() + "_cafe.json");
  auto touches = testing_support::randomTouches(42, 120);
  // Three more seconds let a cup that is filling at the end finish.
  json dump = play(touches.script, touches.end + 3.0, "", "--scene '" + scene + "'");
  std::remove(scene.c_str());
  EXPECT_GT(dump["time"].get<double>(), touches.end);
  expectNoErrors(dump);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  EXPECT_EQ(dump["pending"]["tweens"], 0);
  EXPECT_EQ(dump["pending"]["delayedActions"], 0);
  std::vector<std::string> sugar = heard(dump, "cafe_sugar_pour_loop.sound.json");
  EXPECT_FALSE(sugar.empty()) << "the play should reach the sugar pourer";
  if (!sugar.empty()) {
    EXPECT_EQ(sugar.back(), "stop") << "the sugar still pours";
  }
  EXPECT_FALSE(heard(dump, "sparkle.sound.json").empty()) << "the play should reach the pastry tray";
  size_t voices = 0, basket = 0;
  for (const auto& a : dump["audio"]) {
    voices += a["clip"].is_string() && a["clip"].get<std::string>().find("/voice_") != std::string::npos;
    basket += ends(a["channel"], "/Basket");
  }
  EXPECT_GT(voices, 0u) << "the play should reach the people";
  EXPECT_GT(basket, 0u) << "the play should reach the grandpa's basket";
  expectThePeopleAtRest(dump);
  for (const auto& o : dump["objects"]) {
    if (!has(o, "Interactable") || o["activeInHierarchy"] != true) continue;
    EXPECT_TRUE(o["parent"].is_string()) << o["path"] << " rests on nothing";
    EXPECT_TRUE(component(o, "Interactable")["isAllowToDrag"]) << o["path"] << " is left locked";
    EXPECT_NE(component(o, "SpriteView")["sortingLayerName"], "Drag_Layer") << o["path"] << " left on the drag layer";
    if (o["name"] == "SugarPourer") {
      EXPECT_NEAR(std::fmod(o["rotation"][2].get<float>() + 360.0f, 360.0f), 0.0f, 0.5f) << "left tipped";
    }
  }
}

}  // namespace
}  // namespace playrooms
