// The bedroom's wardrobe doors and window curtains, played through the headless runner as a child
// would. The wardrobe starts shut with the clothes locked inside; a tap on a door opens it at
// once. Scripts count their times from the moment the room's opening cover has gone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

// Plays short touch scripts in the bedroom and checks the state it ends in. Each test builds its
// script from tap and drag, playBedroom runs it and returns the JSON dump, and the lookup helpers
// read objects, components and sounds from that. A dump shows only the end of a run, so a later
// moment is checked by playing a longer script from the beginning. Each play overwrites the same
// input file, so plays must follow one another.
constexpr double kCoverSeconds = 1.6;
// Compared whole with the clip names in the dump, so these must match the paths the room uses.
const char* const kDoorSound = "assets/sounds/bedroom_wardrobe_door.sound.json";
const char* const kSwish = "assets/sounds/bedroom_curtain_swish.sound.json";

// World points to tap: on each shut door, on each open door (standing out beside the
// wardrobe), on each curtain drawn and gathered.
struct Spot {
  float x, y;
};
// An open door no longer covers its shut spot, so the tap that shuts it must aim at the open one.
constexpr Spot kLeftShut{2.6f, 0.2f}, kLeftOpen{1.5f, 0.2f}, kRightShut{4.0f, 0.2f}, kRightOpen{5.1f, 0.2f};
// The dress lies behind the left door and the nightie behind the right.
constexpr Spot kPartyDress{2.58f, 1.4f}, kNightie{3.8f, 1.2f};

// Times in the script and `seconds` both count from the end of the cover, and both are moved on by
// the same amount here. "0.5 down world 2.6 0.2" is written as "2.1 down world 2.6 0.2".
json playBedroom(const std::string& script, double seconds) {
  // Runs before each play, many times in one process, so registering the types again must do no
  // harm.
  registerAllTypes(TypeRegistry::global());
  std::string path = ::testing::TempDir() + "bedroom_furniture_input.txt";
  std::ofstream file(path);
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    double time = 0;
    std::string rest;
    // Skips blank lines and others that do not begin with a time.
    if (!(words >> time)) continue;
    std::getline(words, rest);
    file << time + kCoverSeconds << rest << "\n";
  }
  // Closed before the run so that the whole script is on disk when the runner reads it.
  file.close();
  HeadlessOptions options;
  options.start = 7;
  options.input = path;
  options.seconds = seconds + kCoverSeconds;
  // Sends the dump to `out`, which is parsed whole below; other text there would break the parse.
  options.dump = "-";
  options.quiet = true;
  std::ostringstream out, err;
  // An ASSERT cannot be used in a function that returns a value, so parsing goes on even after a
  // failed run.
  EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
  return json::parse(out.str());
}

// A press of 0.05 s on one spot.
std::string tap(double t, Spot s) {
  std::ostringstream o;
  o << t << " down world " << s.x << " " << s.y << "\n" << t + 0.05 << " up\n";
  return o.str();
}

// Five even moves, the last reaching `to` at t + 0.25, and the lift at t + 0.3. The next gesture
// in a script must start after that. From x 2.58 to 6.7 each move covers 0.824.
std::string drag(double t, Spot from, Spot to) {
  std::ostringstream o;
  o << t << " down world " << from.x << " " << from.y << "\n";
  for (int i = 1; i <= 5; ++i)
    o << t + 0.05 * i << " move world " << from.x + (to.x - from.x) * i / 5 << " " << from.y + (to.y - from.y) * i / 5 << "\n";
  o << t + 0.3 << " up\n";
  return o.str();
}

// Needs the full path, so an object that has changed parent is no longer found under its old one.
// The result refers into `dump`, which must outlive it. A missing object records a failure and
// gives a null value, and reading a key from that throws.
const json& byPath(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o;
  static const json none;
  ADD_FAILURE() << "no object at " << path;
  return none;
}

// Gives the first component of the type, and treats a missing one as byPath does.
const json& component(const json& o, const std::string& type) {
  for (const auto& c : o["components"])
    if (c["type"] == type) return c;
  static const json none;
  ADD_FAILURE() << o["path"] << " has no " << type;
  return none;
}

bool shown(const json& dump, const std::string& path) { return byPath(dump, path)["activeSelf"].get<bool>(); }

bool draggable(const json& dump, const std::string& path, const std::string& type) {
  return component(byPath(dump, path), type)["isAllowToDrag"].get<bool>();
}

// Counts over the whole run, not since the last gesture: opening and then shutting a door gives 2.
int plays(const json& dump, const char* clip) {
  int n = 0;
  for (const auto& a : dump["audio"]) n += a["clip"] == clip;
  return n;
}

// Fails on any log line above info, and on a drag that ended without letting go of its item or
// clearing the stop switches.
void expectAtRest(const json& dump) {
  for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
}

TEST(BedroomFurniture, EachWardrobeDoorOpensAndShutsOnATapWithItsSound) {
  struct Case {
    const char* door;
    Spot shut, open;
  };
  for (const Case& c : {Case{"/Bedroom/Wardrobe/LeftDoor", kLeftShut, kLeftOpen},
                        Case{"/Bedroom/Wardrobe/RightDoor", kRightShut, kRightOpen}}) {
    SCOPED_TRACE(c.door);
    const std::string door = c.door;
    json start = playBedroom("", 0.2);
    EXPECT_TRUE(shown(start, door + "/Closed"));
    EXPECT_FALSE(shown(start, door + "/Open"));
    EXPECT_EQ(plays(start, kDoorSound), 0) << "the shut door at the start is silent";

    // The press starts at 0.5 and the dump is taken at 0.6, so a door that took time to swing
    // would still be caught shut.
    json opened = playBedroom(tap(0.5, c.shut), 0.6);
    EXPECT_FALSE(shown(opened, door + "/Closed"));
    EXPECT_TRUE(shown(opened, door + "/Open")) << "open at once, no swing to wait for";
    EXPECT_EQ(plays(opened, kDoorSound), 1);
    expectAtRest(opened);

    // The second tap goes to where the open door now stands.
    json shut = playBedroom(tap(0.5, c.shut) + tap(1.0, c.open), 1.2);
    EXPECT_TRUE(shown(shut, door + "/Closed"));
    EXPECT_FALSE(shown(shut, door + "/Open"));
    EXPECT_EQ(plays(shut, kDoorSound), 2) << "a later close sounds";
    expectAtRest(shut);
  }
}

TEST(BedroomFurniture, ClothesBehindAShutDoorStayPutUntilItOpens) {
  struct Case {
    const char* garment;
    const char* type;
    const char* home;
    Spot at, shut, open, out;
    // Only the beginning of the new parent's path, since any free point in that area will do.
    const char* outArea;
  };
  for (const Case& c : {Case{"/PartyDress", "ClothAttacherObjects", "/Bedroom/Wardrobe/TopShelf/Point", kPartyDress, kLeftShut,
                             kLeftOpen, {6.7f, 2.5f}, "/Bedroom/HookRail/Pegs/"},
                        Case{"/NightieOnHanger", "ClothAttacherObjects2", "/Bedroom/Wardrobe/Rail/Point", kNightie, kRightShut,
                             kRightOpen, {7.6f, 3.9f}, "/Bedroom/HookRail/Hooks/"}}) {
    SCOPED_TRACE(c.garment);
    const std::string garment = std::string(c.home) + c.garment;
    // A drag that starts on the shut door over the garment opens the door and leaves the
    // garment where it is; the next drag takes it out.
    json first = playBedroom(drag(0.5, c.at, c.out), 1.0);
    // The lookup already fails if the garment has left its shelf or rail, because its home is part
    // of the path.
    EXPECT_EQ(byPath(first, garment)["parent"], c.home) << "locked in while shut";
    EXPECT_TRUE(draggable(first, garment, c.type)) << "freed once the door is open";

    json closedAgain = playBedroom(tap(0.5, c.shut) + tap(1.0, c.open), 1.3);
    EXPECT_FALSE(draggable(closedAgain, garment, c.type)) << "locked again when shut";

    // The same drag twice: the first is spent on opening the door and ends at 0.8, the second
    // finds it open and leaves a second for the garment to settle.
    json second = playBedroom(drag(0.5, c.at, c.out) + drag(1.2, c.at, c.out), 2.5);
    std::string parent;
    // Searched by name because the path has changed; the + 1 skips the leading slash. If nothing
    // is found the parent stays empty and the check below fails.
    for (const auto& o : second["objects"])
      if (o["name"] == c.garment + 1) parent = o["parent"].get<std::string>();
    EXPECT_EQ(parent.rfind(c.outArea, 0), 0u) << "taken out and hung up, now on " << parent;
    expectAtRest(second);
  }
}

// With the door shut the shelves take nothing: a garment let go over the door falls to the floor,
// free. Put back on its shelf through the open door, it is locked in again when the door shuts.
TEST(BedroomFurniture, NothingLandsInAShutWardrobeAndWhatIsPutBackIsLockedIn) {
  const Spot pegs{6.7f, 2.5f}, floor{2.58f, -2.0f};
  // Opens the door, moves the dress to the pegs by 1.1, shuts the door at 1.5, then drags the
  // dress back against it.
  std::string script = tap(0.5, kLeftShut) + drag(0.8, kPartyDress, pegs) + tap(1.5, kLeftOpen) + drag(2.0, pegs, kPartyDress);
  json fallen = playBedroom(script, 3.5);
  const json* dress = nullptr;
  for (const auto& o : fallen["objects"])
    if (o["name"] == "PartyDress") dress = &o;
  // Must stop the test here, since the pointer is followed below.
  ASSERT_NE(dress, nullptr);
  // Uses dump() because the parent may be null, which get<std::string>() would throw on.
  EXPECT_EQ((*dress)["parent"].dump().find("/Bedroom/Wardrobe"), std::string::npos) << "not inside: " << (*dress)["parent"];
  EXPECT_LT((*dress)["position"][1].get<float>(), -1.5f) << "fell to the floor";
  EXPECT_TRUE(component(*dress, "ClothAttacherObjects")["isAllowToDrag"].get<bool>());
  expectAtRest(fallen);

  // Added to the first script, so the replay brings the dress to the floor again. The door is then
  // reopened, the dress lifted from where it fell, straight below its shelf, and the door shut on
  // it.
  script += tap(3.5, kLeftShut) + drag(4.0, floor, kPartyDress) + tap(5.0, kLeftOpen);
  json back = playBedroom(script, 5.5);
  const std::string home = "/Bedroom/Wardrobe/TopShelf/Point/PartyDress";
  EXPECT_EQ(byPath(back, home)["parent"], "/Bedroom/Wardrobe/TopShelf/Point");
  EXPECT_FALSE(draggable(back, home, "ClothAttacherObjects")) << "locked in behind the shut door";
  expectAtRest(back);
}

TEST(BedroomFurniture, EachCurtainOpensAndClosesWithASwish) {
  struct Case {
    const char* curtain;
    Spot drawn, gathered;
  };
  // A gathered curtain shrinks towards its outer side, so the closing tap aims 0.7 further out
  // than the opening one.
  for (const Case& c : {Case{"/Bedroom/Window/CurtainLeft", {-4.0f, 2.0f}, {-4.7f, 2.0f}},
                        Case{"/Bedroom/Window/CurtainRight", {-2.4f, 2.0f}, {-1.7f, 2.0f}}}) {
    SCOPED_TRACE(c.curtain);
    const std::string cloth = std::string(c.curtain) + "/Cloth";
    auto width = [&](const json& dump) { return byPath(dump, cloth)["localScale"][0].get<float>(); };
    json start = playBedroom("", 0.2);
    EXPECT_NEAR(width(start), 1.0f, 1e-3) << "drawn at the start";
    EXPECT_EQ(plays(start, kSwish), 0);

    // Leaves 0.7 s after the tap; the tight tolerance on the width means the movement must be over
    // by then.
    json opened = playBedroom(tap(0.5, c.drawn), 1.2);
    EXPECT_NEAR(width(opened), 0.35f, 1e-3) << "gathered at the side";
    EXPECT_EQ(plays(opened, kSwish), 1);

    json closed = playBedroom(tap(0.5, c.drawn) + tap(1.2, c.gathered), 1.9);
    EXPECT_NEAR(width(closed), 1.0f, 1e-3);
    EXPECT_EQ(plays(closed, kSwish), 2);
    expectAtRest(closed);
  }
}

// Random taps and drags over the doors, the clothes and the curtains: afterwards nothing is held,
// the switches are clear, and every garment is free unless it lies behind a shut door.
TEST(BedroomFurniture, RandomPlayAtTheWardrobeLeavesNoGarmentLockedOutsideIt) {
  // Holds both positions of each door and curtain, so chance can shut them again as well as open
  // them.
  const Spot spots[] = {kLeftShut, kLeftOpen, kRightShut, kRightOpen, kPartyDress, kNightie, {2.58f, 0.3f},
                        {2.58f, -0.8f}, {-4.0f, 2.0f}, {-4.7f, 2.0f}, {-2.4f, 2.0f}, {-1.7f, 2.0f}, {3.0f, -3.9f}};
  std::ostringstream script;
  // A fixed seed gives the same script on every run, so a failure can be repeated.
  uint32_t state = 2026;
  auto next = [&](float lo, float hi) {
    // The unsigned state wraps at 32 bits by design. The lowest 8 bits are dropped because they
    // repeat soonest in such a generator.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
  };
  double t = 0.2;
  while (t < 40) {
    // The 0.01 keeps the index inside the array: with 13 spots the range ends at 12.99, which is
    // cut down to 12 at most.
    Spot s = spots[static_cast<size_t>(next(0, static_cast<float>(std::size(spots)) - 0.01f))];
    float x = s.x + next(-0.2f, 0.2f), y = s.y + next(-0.2f, 0.2f);
    script << t << " down world " << x << " " << y << "\n";
    // Between 0 and 4 moves, so some touches are plain taps.
    for (int moves = static_cast<int>(next(0, 5)); moves > 0; --moves) {
      t += next(0.02f, 0.08f);
      x += next(-2.5f, 2.5f);
      y += next(-1.5f, 1.5f);
      script << t << " move world " << x << " " << y << "\n";
    }
    t += next(0.01f, 0.1f);
    // About one touch in ten is cancelled instead of lifted.
    script << t << (next(0, 1) < 0.9f ? " up\n" : " cancel\n");
    // At least 0.05 s passes before the next press, so touches never overlap.
    t += next(0.05f, 0.5f);
  }
  // Three more seconds let the last fall or glide finish.
  json dump = playBedroom(script.str(), t + 3);
  expectAtRest(dump);
  const bool leftOpen = shown(dump, "/Bedroom/Wardrobe/LeftDoor/Open");
  const bool rightOpen = shown(dump, "/Bedroom/Wardrobe/RightDoor/Open");
  int garments = 0;
  for (const auto& o : dump["objects"]) {
    for (const auto& c : o["components"]) {
      if (c["type"] != "ClothAttacherObjects" && c["type"] != "ClothAttacherObjects2") continue;
      ++garments;
      // A garment without a parent counts as outside the wardrobe.
      const std::string parent = o["parent"].is_null() ? "" : o["parent"].get<std::string>();
      // The shelves are behind the left door and the rail behind the right, so each garment
      // depends on one door only.
      bool behindLeft = parent.rfind("/Bedroom/Wardrobe/", 0) == 0 && parent.find("Shelf") != std::string::npos;
      bool behindRight = parent.rfind("/Bedroom/Wardrobe/Rail", 0) == 0;
      bool locked = (behindLeft && !leftOpen) || (behindRight && !rightOpen);
      // Checked both ways: locked behind a shut door, free anywhere else.
      EXPECT_EQ(c["isAllowToDrag"].get<bool>(), !locked) << o["path"];
      EXPECT_TRUE(o["activeInHierarchy"].get<bool>()) << o["path"];
    }
  }
  EXPECT_EQ(garments, 8) << "no garment made or lost";
}

}  // namespace
}  // namespace playrooms
