// The bedroom, played through the headless runner with scripted touches as a child would: the
// bar opened, characters put to bed, on the chair and on the floor, dressed, given a toy and
// put back; and a soak of random touches that must leave everything at rest.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "support/after_cover.h"
#include "support/at_rest.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

// Bar points in the world while the camera is at x 0 (open or closed): x, and the feet's y.
constexpr float kPointX[] = {-6.4f, -3.84f, -1.28f, 1.28f, 3.84f, 6.4f};
constexpr float kPointY = -6.75f;
constexpr float kGrip = 1.3f;  // a character is picked up this far above its feet
const char* kButton = "down 54 666\n";  // the bar button, top left
struct Vec2 {
  float x, y;
};
// Where things start in the room: props, clothes, the seats and the bed, the floor.
constexpr Vec2 kSpots[] = {{0.9f, -3.4f},  {-5.6f, -4.1f}, {9.3f, -3.6f}, {6.6f, 1.0f},   {7.6f, 1.0f},  {8.6f, 1.0f},
                           {6.6f, -0.3f},  {7.6f, -1.4f},  {8.6f, -1.4f}, {2.58f, 1.4f},  {2.58f, 0.3f}, {2.58f, -0.8f},
                           {3.8f, 1.2f},   {-3.45f, -2.7f}, {-2.55f, -2.7f}, {-4.8f, 0.5f}, {-0.6f, 0.0f}, {10.45f, 0.0f},
                           {11.95f, 0.0f}, {0.0f, -3.0f},  {-9.45f, -0.6f}, {8.5f, 2.6f}};

class BedroomScenario : public ::testing::Test {
 protected:
  void SetUp() override { registerAllTypes(TypeRegistry::global()); }

  // The scripts below count their times from the moment the room's opening cover has gone.
  json play(const std::string& script, double seconds, double untilIdle = -1) {
    std::string path = ::testing::TempDir() + "bedroom_input.txt";
    std::ofstream(path) << testing_support::afterCover(script);
    HeadlessOptions options;
    options.start = 7;
    options.input = path;
    options.seconds = seconds + testing_support::kCoverSeconds;
    options.untilIdle = untilIdle;
    options.dump = "-";
    options.quiet = true;
    std::ostringstream out, err;
    int code = runHeadless(options, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return json::parse(out.str());
  }

  static const json& at(const json& dump, const std::string& suffix) {
    for (const auto& o : dump["objects"]) {
      const std::string& p = o["path"].get_ref<const std::string&>();
      if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) return o;
    }
    static const json none;
    ADD_FAILURE() << "no object at ..." << suffix;
    return none;
  }
  static const json& component(const json& o, const std::string& type) {
    for (const auto& c : o["components"])
      if (c["type"] == type) return c;
    static const json none;
    ADD_FAILURE() << o["path"] << " has no " << type;
    return none;
  }
  static float coord(const json& o, int i, const char* what = "position") { return o[what][i].get<float>(); }

  static std::string click(double t) {
    std::ostringstream s;
    s << t << " " << kButton << t + 0.05 << " up\n";
    return s.str();
  }
  static std::string tap(double t, float x, float y) {
    std::ostringstream s;
    s << t << " down world " << x << " " << y << "\n" << t + 0.05 << " up\n";
    return s.str();
  }
  static std::string drag(double t, float fx, float fy, float tx, float ty) {
    std::ostringstream s;
    s << t << " down world " << fx << " " << fy << "\n";
    for (int i = 1; i <= 5; ++i)
      s << t + 0.05 * i << " move world " << fx + (tx - fx) * i / 5 << " " << fy + (ty - fy) * i / 5 << "\n";
    s << t + 0.3 << " up\n";
    return s.str();
  }
  // A character from bar point `p` to where its feet should land.
  static std::string fromBar(double t, int p, float feetX, float feetY) {
    return drag(t, kPointX[p], kPointY + kGrip, feetX, feetY + kGrip);
  }
  static void expectNoProblems(const json& dump) {
    for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
    EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
    EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
    EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  }
};

TEST_F(BedroomScenario, TheGirlGoesToBedTheBoySitsAndTheBarClosesOverTheOthers) {
  std::string script = click(1.0) + fromBar(2.2, 1, -4.8f, -0.7f) + fromBar(3.5, 2, -0.6f, -1.2f) + click(5.0);
  json opened = play(script, 4.5);
  EXPECT_NEAR(coord(at(opened, "/Main Camera"), 1), -2.2f, 1e-3) << "the room goes up by the bar's height";
  const json& girl = at(opened, "/Girl");
  EXPECT_EQ(girl["parent"], "/Bedroom/Bed/Mattress/Point");
  EXPECT_NEAR(coord(girl, 2, "rotation"), 90, 1e-3) << "lying";
  EXPECT_EQ(component(girl, "CharacterManager")["isInCharacterBar"], false);
  EXPECT_EQ(component(at(opened, "/Girl/Body/Head/Face_Sleep"), "SpriteView")["enabled"], true);
  EXPECT_TRUE(at(opened, "/Girl/Body/Head/Face_Sleep")["activeSelf"].get<bool>()) << "asleep";
  // The face lies on the pillow, left of the blanket's edge: the blanket covers her from the chin.
  const json& blanket = at(opened, "/Bedroom/Bed/Blanket");
  const float blanketEdge = coord(blanket, 0) - 1.4f;  // the blanket is 2.8 units wide, pivot at its middle
  // Lying, the face is drawn from its pivot at the chin towards the pillow.
  EXPECT_LT(coord(at(opened, "/Girl/Body/Head/Face_Sleep"), 0), blanketEdge) << "her face is not under the blanket";
  EXPECT_GT(coord(at(opened, "/Girl/Body/Head/Face_Sleep"), 0), coord(at(opened, "/Bedroom/Bed/Pillow"), 0) - 0.5f)
      << "and her head is on the pillow";
  const json& boy = at(opened, "/Boy");
  EXPECT_EQ(boy["parent"], "/Bedroom/Chair/Seat/Point");
  // Sitting: his knees lie on the seat's front edge and his shins hang from them, feet off the floor.
  EXPECT_TRUE(at(opened, "/Boy/Body/KneeLeft")["activeSelf"].get<bool>()) << "sitting";
  const float floorY = coord(boy, 1), seatTop = coord(at(opened, "/Bedroom/Chair"), 1) + 1.2f;  // the cushion's top
  EXPECT_GT(coord(at(opened, "/Boy/Body/Shoes0/ShoeLeft"), 1), floorY + 0.2f) << "his feet dangle";
  EXPECT_NEAR(coord(at(opened, "/Boy/Body/KneeLeft"), 1), seatTop, 0.25f) << "his knees on the seat's edge";
  EXPECT_GT(coord(at(opened, "/Boy/Body"), 1), seatTop) << "he sits on the seat, not in front of it";
  int legOrder = component(at(opened, "/Boy/Body/LegLeft"), "SpriteView")["sortingOrder"];
  EXPECT_EQ(legOrder, 7) << "just above the chair";
  EXPECT_FALSE(at(opened, "/Boy/Body/UpperArmLeft/LowerArmLeft/PlacingObjectForLeftHand")["components"][1]["enabled"].get<bool>())
      << "a seated character takes nothing into its hands";

  json closed = play(script, 7);
  EXPECT_NEAR(coord(at(closed, "/Main Camera"), 1), 0, 1e-3);
  EXPECT_FALSE(at(closed, "/Main Camera/CharacterBar")["activeSelf"].get<bool>());
  EXPECT_NEAR(coord(at(closed, "/Toddler"), 0, "localScale"), 0.1f, 1e-3) << "shrunk on the closed bar";
  EXPECT_EQ(at(closed, "/Girl")["parent"], "/Bedroom/Bed/Mattress/Point") << "the room keeps its characters";
  expectNoProblems(closed);
}

TEST_F(BedroomScenario, GrandmaOnTheFloorIsDressedGivenTheTeddyAndPutBack) {
  std::ostringstream s;
  s << click(1.0) << fromBar(2.2, 3, 2.0f, -3.95f);
  s << tap(3.1, 2.6f, 0.2f);                          // the wardrobe starts shut: open its left door
  s << drag(3.5, 2.58f, 1.4f, 2.0f, -1.7f);           // the party dress from the wardrobe onto her
  s << drag(5.0, 0.9f, -3.4f, 2.22f, -2.58f);         // the teddy into her right hand
  json dressed = play(s.str(), 6.5);
  const json& grandma = at(dressed, "/Grandma");
  EXPECT_EQ(grandma["parent"], "/Bedroom/Floor");
  EXPECT_NEAR(coord(grandma, 0, "localScale"), 0.7f, 1e-4);
  EXPECT_NEAR(coord(grandma, 1), -3.95f, 0.05f);
  const json& legs = component(at(dressed, "/Grandma/Body/LegLeft"), "SpriteView");
  EXPECT_EQ(legs["sortingLayerName"], "Default");
  EXPECT_GE(legs["sortingOrder"].get<int>(), 40) << "ordered with the things on the floor";
  EXPECT_EQ(component(grandma, "CharacterManager")["currentDressNumber"], 1);
  EXPECT_TRUE(at(dressed, "/Grandma/Body/Dress1")["activeSelf"].get<bool>());
  EXPECT_FALSE(at(dressed, "/Grandma/Body/Dress2")["activeSelf"].get<bool>());
  const json& dress = at(dressed, "/PartyDress");
  EXPECT_EQ(component(dress, "ClothAttacherObjects")["currentIndexHolding"], 2) << "now the nightie she wore";
  EXPECT_NE(component(dress, "SpriteView")["sprite"].dump().find("dress2_nightie_folded"), std::string::npos);
  const std::string hand = "/Grandma/Body/UpperArmRight/LowerArmRight/PlacingObjectForRightHand";
  EXPECT_EQ(at(dressed, "/Teddy")["parent"], at(dressed, hand + "/HoldPoint")["path"]) << "held";

  // Back onto the bar's free point at the right end: the teddy goes home, the hands take nothing.
  s << drag(6.5, 2.0f, -3.95f + kGrip, kPointX[5] + 0.2f, kPointY + kGrip);
  json back = play(s.str(), 8.5);
  const json& home = at(back, "/Grandma");
  EXPECT_EQ(home["parent"], "/Main Camera/CharacterBar/Point[5]");
  EXPECT_EQ(component(home, "CharacterManager")["isInCharacterBar"], true);
  EXPECT_NEAR(coord(home, 0, "localScale"), 0.7f, 1e-4);
  const json& teddy = at(back, "/Teddy");
  EXPECT_EQ(teddy["parent"], "/Bedroom");
  EXPECT_NEAR(coord(teddy, 0), 1.3f, 1e-3);
  EXPECT_NEAR(coord(teddy, 1), -3.9f, 1e-3);
  EXPECT_FALSE(component(at(back, "/Grandma" + hand.substr(8)), "BoxCollider")["enabled"].get<bool>());
  EXPECT_FALSE(component(at(back, "/Grandma/Body/UpperArmLeft/LowerArmLeft/PlacingObjectForLeftHand"), "BoxCollider")["enabled"]
                   .get<bool>());
  expectNoProblems(back);
}

TEST_F(BedroomScenario, AHangerDressSwapsWithTheBoyAndTheNextPickUpStillWorks) {
  std::ostringstream s;
  s << click(1.0) << fromBar(2.2, 2, -2.0f, -3.9f);
  s << tap(3.1, 4.0f, 0.2f);                 // the wardrobe starts shut: open its right door
  s << drag(3.5, 3.8f, 1.2f, -2.0f, -2.0f);  // the nightie on its hanger from the wardrobe rail
  s << drag(5.0, 1.0f, -3.4f, -6.0f, -3.4f);  // then the teddy across the room
  json dump = play(s.str(), 6.5);
  EXPECT_EQ(component(at(dump, "/Boy"), "CharacterManager")["currentDressNumber"], 2);
  EXPECT_EQ(component(at(dump, "/NightieOnHanger"), "ClothAttacherObjects2")["currentIndexHolding"], 0);
  EXPECT_NEAR(coord(at(dump, "/Teddy"), 0), -5.7f, 0.05f) << "picked up after the hanger came to rest";
  expectNoProblems(dump);
}

// The maraca box: let go on the rug, it opens and hands out its pair of maracas, which shake at
// a tap; lifted again, both maracas glide back in together and their colliders go off.
TEST_F(BedroomScenario, TheMaracaBoxOpensOnTheRugAndBothMaracasGoBackInWhenItIsLifted) {
  const std::string toRug = drag(1.0, -4.1f, -4.0f, -0.8f, -3.6f);
  auto piece = [](const json& dump, const char* name) -> const json& { return at(dump, std::string("MaracaBox/") + name); };
  auto handed = [&](const json& dump, const char* name) {
    return component(piece(dump, name), "HandlingTwoItems")["isHanded"].get<bool>() &&
           component(piece(dump, name), "BoxCollider")["enabled"].get<bool>();
  };

  json open = play(toRug, 2.5);
  const json& box = at(open, "/MaracaBox");
  EXPECT_EQ(box["parent"], "/Bedroom/Rug");
  const float boxX = coord(box, 0), boxY = coord(box, 1);
  for (const char* name : {"MaracaLeft", "MaracaRight"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(handed(open, name)) << "handed out once the box stands open";
    EXPECT_NEAR(coord(piece(open, name), 0), boxX + (name[6] == 'L' ? -1.65f : 1.65f), 1e-3);
    EXPECT_NEAR(coord(piece(open, name), 1), boxY, 1e-3);
  }

  const std::string shake = tap(2.6, boxX - 1.65f, boxY + 0.7f);
  const std::string lift = drag(3.0, boxX, boxY + 0.5f, 4.0f, -4.0f);
  json back = play(toRug + shake + lift, 4.6, 30);
  expectNoProblems(back);
  int shakes = 0;
  for (const auto& a : back["audio"])
    shakes += a["channel"] == "/Bedroom/Rug/MaracaBox/MaracaLeft" && a["time"].get<double>() >= 2.6 + testing_support::kCoverSeconds;
  EXPECT_EQ(shakes, 1) << "the tapped maraca rattles";
  const json& lifted = at(back, "/MaracaBox");
  EXPECT_NE(lifted["parent"], "/Bedroom/Rug");
  for (const char* name : {"MaracaLeft", "MaracaRight"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(handed(back, name));
    EXPECT_NEAR(coord(piece(back, name), 0) - coord(lifted, 0), name[6] == 'L' ? -0.45f : 0.45f, 1e-3) << "back in";
    EXPECT_NEAR(coord(piece(back, name), 1) - coord(lifted, 1), 0.04f, 1e-3);
  }
  auto lid = [&](const json& dump) {
    const std::string sprite = testing_support::spritePath(component(piece(dump, "Lid"), "SpriteView")["sprite"]);
    return sprite.substr(sprite.rfind('/') + 1);
  };
  EXPECT_EQ(lid(open), "maraca_box_lid_open.svg") << "the lid stands open, its inside showing";
  EXPECT_EQ(lid(back), "maraca_box_lid.svg") << "the lid shut";
  EXPECT_NEAR(coord(piece(back, "Lid"), 1, "localScale"), 1, 1e-3);
}

TEST_F(BedroomScenario, ClothesSentHomeLieFoldedOnTheirShelf) {
  // The wardrobe opened, the bar brought up, and the dungarees let go over the bar, where
  // nothing takes them: they go home to their shelf, folded as they were, not hanging unfolded
  // over the boots on the shelf below.
  const std::string script = tap(0.2, 1.82f, 0.4f) + click(0.8) + drag(2.2, 2.58f, 0.3f, 2.6f, -6.5f);
  json dump = play(script, 5);
  const json& dungarees = at(dump, "/Dungarees");
  EXPECT_EQ(dungarees["parent"], "/Bedroom/Wardrobe/MiddleShelf/Point");
  EXPECT_EQ(testing_support::spritePath(component(dungarees, "SpriteView")["sprite"]), "assets/sprites/characters/clothes/dress3_dungarees_folded.svg");
  expectNoProblems(dump);
}

// Curtains shut (as the room starts) and the lamp switched off make the room night: a blue dim
// fades in and stars come out in the window, with a lullaby chime. Drawing a curtain back brings
// the day back, with a bird's chirp; so does the lamp.
TEST_F(BedroomScenario, CurtainsShutAndTheLampOffMakeTheRoomNight) {
  auto dim = [&](const json& dump) { return component(at(dump, "/Main Camera/NightDim"), "SpriteView")["color"][3].get<float>(); };
  auto stars = [&](const json& dump) { return at(dump, "/Bedroom/Window/Stars")["activeSelf"].get<bool>(); };
  auto heardClip = [](const json& dump, const std::string& clip) {
    int n = 0;
    for (const auto& a : dump["audio"]) n += a["clip"] == "assets/sounds/" + clip + ".sound.json";
    return n;
  };
  const std::string lampOff = tap(0.2, -10.2f, -0.2f);
  json day = play("", 1.0);
  EXPECT_EQ(dim(day), 0) << "the room starts by day, its lamp on";
  EXPECT_FALSE(stars(day));

  json night = play(lampOff, 1.5);
  EXPECT_NEAR(dim(night), 0.45f, 1e-3);
  EXPECT_TRUE(stars(night));
  EXPECT_EQ(heardClip(night, "bedroom_night_chime"), 1);

  json morning = play(lampOff + tap(2.0, -4.6f, 2.5f), 3.5);  // a curtain drawn back
  EXPECT_EQ(dim(morning), 0);
  EXPECT_FALSE(stars(morning));
  EXPECT_EQ(heardClip(morning, "garden_bird_chirp"), 1);

  json lampOn = play(lampOff + tap(2.0, -10.2f, -0.2f), 3.5);
  EXPECT_EQ(dim(lampOn), 0) << "the lamp brings the day back too";
  expectNoProblems(lampOn);
}

TEST_F(BedroomScenario, AHangerDressCatchesOnAFreeHookAtOnce) {
  // The hooks keep what hangs on them at their centre: no half-second glide onto the hook.
  json dump = play(drag(1.0, 6.7f, 2.6f, 7.6f, 2.7f), 1.45);
  const json& dress = at(dump, "/PartyDressOnHanger");
  EXPECT_EQ(dress["parent"], "/Bedroom/HookRail/Hooks/Point[1]");
  EXPECT_NEAR(coord(dress, 0), 7.6f, 1e-3);
  EXPECT_NEAR(coord(dress, 1), 3.25f, 1e-3);
  expectNoProblems(play(drag(1.0, 6.7f, 2.6f, 7.6f, 2.7f), 2.0));  // once the placement has run
}

TEST_F(BedroomScenario, GrandmaPlaysTheGuitarPutInHerHandAndStopsWhenItGoesHome) {
  std::string script = click(1.0) + fromBar(2.2, 3, 2.0f, -3.95f) + drag(5.0, 4.2f, -3.6f, 2.6f, -2.7f);
  auto turn = [](const json& dump) { return coord(at(dump, "/Grandma"), 2, "rotation"); };
  // What the guitar's own channel did from `after` on (script time).
  auto guitarSounds = [](const json& dump, const char* action, double after = 0) {
    int n = 0;
    for (const auto& a : dump["audio"])
      n += a["channel"].get<std::string>().ends_with("/Guitar") && a["action"] == action &&
           a["time"].get<double>() > after + testing_support::kCoverSeconds;
    return n;
  };
  const json early = play(script, 6.4), late = play(script, 6.8);
  EXPECT_NE(at(late, "/Guitar")["parent"].get<std::string>().find("PlacingObjectForRightHand/HoldPoint"), std::string::npos);
  EXPECT_NE(turn(early), turn(late)) << "she sways as she plays";
  EXPECT_EQ(guitarSounds(late, "play"), 1) << "its tune loops while she holds it";

  // Carried back onto the bar she lets go of it: it goes home, silent, and she stands still.
  script += drag(7.0, 2.45f, -2.45f, 5.0f, -3.6f);
  const json home = play(script, 8.3, 30), later = play(script, 8.7, 30);
  EXPECT_EQ(at(home, "/Guitar")["parent"], "/Bedroom");
  EXPECT_GE(guitarSounds(home, "stop", 7.0), 1) << "silent once sent home";
  EXPECT_EQ(guitarSounds(home, "play", 7.0), 0);
  EXPECT_EQ(turn(home), turn(later));
  expectNoProblems(later);
}

TEST_F(BedroomScenario, TheOpenBarScrollsWithinItsEnds) {
  json dump = play(click(1.0) + drag(2.2, 0, -5.6f, 6, -5.6f), 3.0);
  // A 22-unit strip under a 17.78-unit view moves at most 2.11 either way.
  EXPECT_NEAR(coord(at(dump, "/Main Camera/CharacterBar"), 0, "localPosition"), 11 - 8.889f, 0.01f);
  EXPECT_NEAR(coord(at(dump, "/Main Camera"), 0), 0, 1e-3) << "the room did not pan";
  expectNoProblems(dump);
}

// A child's random play: touches anywhere on the screen, drags, lifts, cancels, and the bar's
// button pressed now and then. Afterwards everything is at rest and nothing is lost.
TEST_F(BedroomScenario, AMinuteOfRandomTouchesLeavesEveryCharacterAndPropAtRest) {
  std::ostringstream script;
  uint32_t state = 77;
  auto next = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
  };
  double t = 0.9, nextClick = 1.0;
  while (t < 60) {
    if (t >= nextClick) {
      script << click(t);
      t += 0.3;
      nextClick = t + next(3, 9);
    }
    // Most touches go where a child aims: at a character on the bar, or at something in the room.
    float pick = next(0, 1);
    bool world = false;
    float x = next(0, 1280), y = next(0, 720), step = 250;
    if (pick < 0.3f) {
      x = 640 + kPointX[static_cast<int>(next(0, 5.99f))] * 72 + next(-20, 20);
      y = next(90, 150);
    } else if (pick < 0.7f) {
      const Vec2& spot = kSpots[static_cast<size_t>(next(0, static_cast<float>(std::size(kSpots)) - 0.01f))];
      world = true;
      x = spot.x + next(-0.3f, 0.3f);
      y = spot.y + next(-0.3f, 0.3f);
      step = 3.5f;
    }
    const char* in = world ? " world " : " ";
    script << t << " down" << in << x << " " << y << "\n";
    for (int moves = static_cast<int>(next(0, 6)); moves > 0; --moves) {
      t += next(0.01f, 0.08f);
      x += next(-step, step);
      y += next(-step * 0.6f, step * 0.6f);
      script << t << " move" << in << x << " " << y << "\n";
    }
    t += next(0, 0.1f);
    script << t << (next(0, 1) < 0.9f ? " up\n" : " cancel\n");
    t += next(0, 0.6f);
  }
  json start = play("", 0.1);
  json dump = play(script.str(), t + 1, 30);
  expectNoProblems(dump);
  EXPECT_EQ(dump["pending"]["tweens"], 0);
  EXPECT_EQ(dump["objects"].size(), start["objects"].size()) << "nothing made or lost";
  for (const std::string& item : testing_support::itemsInTheAir(dump)) ADD_FAILURE() << item << " rests in the air";
  std::set<std::string> characters;
  for (const auto& o : dump["objects"]) {
    for (const auto& c : o["components"]) {
      if (c["type"] == "CharacterManager") {
        characters.insert(o["name"]);
        const std::string parent = o["parent"].is_null() ? "" : o["parent"].get<std::string>();
        bool onBar = parent.rfind("/Main Camera/CharacterBar/Point", 0) == 0;
        EXPECT_EQ(c["isInCharacterBar"].get<bool>(), onBar) << o["path"];
        if (!onBar) {
          EXPECT_TRUE(parent.rfind("/Bedroom/", 0) == 0) << o["path"] << " rests in the room, not " << parent;
          EXPECT_GT(coord(o, 1), -5.14f) << o["path"];
        }
      }
      bool item = c.contains("arrayOfAreasToCollideWith");
      bool onClosedBar = o["path"].get<std::string>().rfind("/Main Camera/CharacterBar/", 0) == 0;
      if (item) {
        if (!onClosedBar) {
          EXPECT_TRUE(o["activeInHierarchy"].get<bool>()) << o["path"];
        }
        EXPECT_LT(std::abs(coord(o, 0)), 14.5f) << o["path"];
        EXPECT_GT(coord(o, 1), -7.5f) << o["path"];
        EXPECT_LT(coord(o, 1), 5.0f) << o["path"];
        EXPECT_GT(coord(o, 0, "localScale"), 0.05f) << o["path"];
      }
    }
  }
  EXPECT_EQ(characters.size(), 5u);
  // The play reached the things in the room, not only the walls: many were moved for good.
  std::map<int, std::pair<float, float>> startedAt;
  for (const auto& o : start["objects"]) startedAt[o["id"].get<int>()] = {coord(o, 0), coord(o, 1)};
  int moved = 0;
  for (const auto& o : dump["objects"]) {
    bool item = false;
    for (const auto& c : o["components"]) item = item || c.contains("arrayOfAreasToCollideWith");
    auto [x0, y0] = startedAt[o["id"].get<int>()];
    if (item && o["parent"] != nullptr && o["parent"].get<std::string>().rfind("/Main Camera", 0) != 0)
      moved += std::abs(coord(o, 0) - x0) + std::abs(coord(o, 1) - y0) > 0.3f;
  }
  EXPECT_GE(moved, 6);
}

}  // namespace
}  // namespace playrooms
