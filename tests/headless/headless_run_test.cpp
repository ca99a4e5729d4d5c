// The headless runner in process, with a scene built in code: frame timing of scripted input,
// world coordinates, run length, the dump, and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/camera.h"
#include "platform/core/core_types.h"
#include "platform/core/log.h"
#include "platform/core/sprite_view.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_runner.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tween.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

using namespace playrooms;
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// What each frame's update saw of finger 0.
struct Seen {
  int64_t frame;
  TouchPhase phase;
  Vec2 position;
  // True marks an entry made for the escape key; its phase and position are then only fillers.
  bool escape;
};
// Global because the recorder lives in a world that the test has no handle on. It is filled during
// a run and read after it, and it must be emptied before each run whose entries are checked by
// index or as a whole.
std::vector<Seen> g_seen;
// The value reported for ItemMover's "stop" in the dump, through the getter registered in
// SetUpTestSuite.
bool g_flag = true;

// Adds one entry per touch and frame, so a finger that rests shows up as well. In a frame with
// both, the touches come before the escape entry.
class TouchRecorder : public Behaviour {
 public:
  void update() override {
    const Input& in = object().world().input();
    for (const Touch& t : in.touches()) g_seen.push_back({object().world().time().frameCount, t.phase, t.position, false});
    if (in.escapePressed()) g_seen.push_back({object().world().time().frameCount, TouchPhase::Stationary, {}, true});
  }
};

// Writes from inside the running game, so tests can follow a preference from there to the dump and
// to the file.
class PrefsWriter : public Behaviour {
 public:
  void start() override { Prefs::global().setInt("Music", 1); }
};

// /Main Camera, /Room {/Shelf {/Point, /Point (inactive)}, /Lamp (inactive) {/Bulb}}
std::string buildTinyScene(World& world) {
  auto& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>();
  // Moved off the origin so that a conversion from world to screen that ignored the camera's
  // position would give wrong pixels.
  cam.node().setPosition({1, 0, -10});
  auto& room = world.createObject("Room");
  room.addComponent<TouchRecorder>();
  room.addComponent<PrefsWriter>();
  auto& shelf = world.createObject("Shelf", &room.node());
  shelf.node().setLocalPosition({2, 1, 0});
  shelf.layer = 8;
  world.createObject("Point", &shelf.node()).node().setLocalPosition({0.5f, 0, 0});
  // Shares its name with its sibling on purpose: the dump has to tell the two apart, and does so
  // by adding [1] to the second path.
  auto& point2 = world.createObject("Point", &shelf.node());
  point2.addComponent<SpriteView>().sortingOrder = 7;
  point2.node().setLocalEulerAngles({0, 0, 90});
  auto& lamp = world.createObject("Lamp", &room.node());
  world.createObject("Bulb", &lamp.node());
  // Only the lamp is switched off. The bulb keeps its own active flag but is inactive in the
  // hierarchy, and the dump must show both.
  lamp.setActive(false);
  // No scene file is read here, so the index and name that the dump reports are set by hand.
  world.activeSceneIndex = 8;
  world.activeSceneName = "Study";
  // A builder returns the reason for a failure; an empty string means that the scene was built.
  return {};
}

// Runs the real argument parser and runner on a scene from `buildScene`, which a test may replace
// before it calls `run()`. The fixture does not empty `out` and `err` between runs, so the tests
// search the messages for a fragment instead of comparing them whole.
struct HeadlessRunTest : testing::Test {
  fs::path dir;
  SceneBuilder buildScene = buildTinyScene;
  std::ostringstream out, err;

  // Type and static registrations are global to the process, so they are made once for the suite
  // and not for each test.
  static void SetUpTestSuite() {
    registerCoreTypes(TypeRegistry::global());
    Statics::add("ItemMover", "stop", [](World&) { return g_flag; });
  }
  void SetUp() override {
    // The process id and the test's name make the folder unique, so tests running side by side in
    // several processes do not overwrite each other's files.
    dir = fs::temp_directory_path() /
          ("playrooms_headless_" + std::to_string(::getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    g_seen.clear();
    Log::clear();
  }
  void TearDown() override {
    // The preferences file may lie in the test's folder, so the store is closed before the folder
    // is removed.
    Prefs::global().close();
    fs::remove_all(dir);
  }
  // Without text it only returns the path and creates nothing, which suits files that the runner
  // writes itself and files written earlier.
  std::string file(const std::string& name, const std::string& text = "") {
    std::string path = (dir / name).string();
    if (!text.empty()) std::ofstream(path) << text;
    return path;
  }
  // The parser insists on a scene or a start index, so a scene name is passed, but the content
  // comes from `buildScene`. A bad option throws UsageError out of here, whereas a bad input
  // script comes back as an exit code.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--scene", "tiny"});
    return runHeadless(parseHeadlessArgs(args), out, err, buildScene);
  }
  // Each call in a test writes to the same dump file, so the result is parsed and returned before
  // the next run replaces it.
  json runAndDump(std::vector<std::string> args) {
    std::string dump = file("dump.json");
    args.insert(args.end(), {"--dump", dump});
    EXPECT_EQ(run(args), kExitOk) << err.str();
    std::ifstream in(dump);
    return json::parse(in);
  }
};

TEST_F(HeadlessRunTest, EachEventTakesAFrameOfItsOwnFromItsTime) {
  using P = TouchPhase;
  struct Case {
    const char* label;
    const char* script;
    const char* dt;
    std::vector<std::pair<int64_t, P>> seen;  // (frame, phase) of finger 0
  };
  // Frames count from 1, so an event at time 0 arrives in frame 1. Events due at the same moment
  // are spread over successive frames, or a quick tap would be over before any update saw it. In
  // the cancel case, frame 2 has no event and the resting finger is seen as Stationary.
  const Case cases[] = {
      {"down and up at one moment", "0 down 10 10\n0 up\n", "0.1", {{1, P::Began}, {2, P::Ended}}},
      {"down, move, up at one moment",
       "0 down 10 10\n0 move 20 10\n0 up\n",
       "0.1",
       {{1, P::Began}, {2, P::Moved}, {3, P::Ended}}},
      // Frame n's clock reads n * dt: 0.5 falls on frame 5, 0.55 waits for frame 6.
      {"first frame at or after the time",
       "0.5 down 10 10\n0.55 up\n",
       "0.1",
       {{5, P::Began}, {6, P::Ended}}},
      {"cancel ends the touch", "0 down 1 1\n0.3 cancel\n", "0.1", {{1, P::Began}, {2, P::Stationary}, {3, P::Cancelled}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // SetUp clears the records only once per test, while this loop makes several runs.
    g_seen.clear();
    ASSERT_EQ(run({"--dt", c.dt, "--input", file("in.txt", c.script)}), kExitOk) << err.str();
    std::vector<std::pair<int64_t, P>> got;
    for (const Seen& s : g_seen) got.emplace_back(s.frame, s.phase);
    EXPECT_EQ(got, c.seen);
  }
}

TEST_F(HeadlessRunTest, WorldPointsUseTheMainCameraAndKeysArrive) {
  // Camera at x = 1, size 5, 1280x720: 72 px a unit, the view's centre at (640, 360).
  ASSERT_EQ(run({"--input", file("in.txt", "0 down world 2 -1\n0 move world 1 0\n0 key escape\n")}), kExitOk);
  ASSERT_GE(g_seen.size(), 4u);
  // (2 - 1) * 72 + 640 = 712 and -1 * 72 + 360 = 288, with y counted upward from the bottom. The
  // next point is the camera's own position, hence the centre of the view.
  EXPECT_EQ(g_seen[0].position, Vec2(712, 288));
  EXPECT_EQ(g_seen[1].position, Vec2(640, 360));
  EXPECT_EQ(g_seen[1].phase, TouchPhase::Moved);
  // Entry 2 is the resting finger in frame 3; the key pressed in that same frame is recorded after
  // it, as entry 3.
  EXPECT_TRUE(g_seen[3].escape);
  EXPECT_EQ(g_seen[3].frame, 3);
}

TEST_F(HeadlessRunTest, RunLengthFollowsFramesSecondsOrTheInput) {
  struct Case {
    std::vector<std::string> args;
    int64_t frames;
  };
  // The default step is 1/60 s, so one second takes 60 frames. 0.25 s at 0.1 s a frame is 2.5
  // frames and is rounded up to 3. With no length and no input, a single frame runs.
  const Case cases[] = {
      {{"--frames", "3"}, 3},
      {{"--frames", "0"}, 0},
      {{"--seconds", "1"}, 60},
      {{"--seconds", "0.25", "--dt", "0.1"}, 3},
      {{}, 1},
      {{"--dt", "0.1", "--input", "in.txt"}, 7},  // last event in frame 6, then one more
  };
  file("in.txt", "0.5 down 1 1\n0.6 up\n");
  for (const Case& c : cases) {
    // Works on a copy, because the real path is known only at run time and the failure message
    // should still print the short arguments of the case.
    auto args = c.args;
    for (auto& a : args)
      if (a == "in.txt") a = file("in.txt");
    json dump = runAndDump(args);
    EXPECT_EQ(dump["frame"], c.frames) << testing::PrintToString(c.args);
  }
}

TEST_F(HeadlessRunTest, DumpShowsObjectsByPathWithStateAndTheWorldAroundThem) {
  json d = runAndDump({"--frames", "2", "--prefs", file("prefs.json"), "--screen", "800x600"});
  for (const char* key : {"frame", "time", "scene", "camera", "objects", "statics", "audio", "log", "prefs"})
    EXPECT_TRUE(d.contains(key)) << key;
  EXPECT_EQ(d["scene"], json({{"buildIndex", 8}, {"name", "Study"}}));
  EXPECT_EQ(d["camera"]["position"], json({1, 0, -10}));
  EXPECT_EQ(d["camera"]["orthographicSize"], 5);
  EXPECT_EQ(d["camera"]["screen"], json({800, 600}));
  EXPECT_NEAR(d["time"].get<double>(), 2 / 60.0, 1e-6);
  EXPECT_EQ(d["statics"]["ItemMover"]["stop"], true);
  EXPECT_EQ(d["prefs"], json({{"Music", 1}}));
  EXPECT_EQ(d["audio"], json::array());

  std::vector<std::string> paths;
  for (auto& o : d["objects"]) paths.push_back(o["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"/Main Camera", "/Room", "/Room/Shelf", "/Room/Shelf/Point",
                                             "/Room/Shelf/Point[1]", "/Room/Lamp", "/Room/Lamp/Bulb"}));
  // The indexes used from here on follow the path list above: parents come before their children,
  // and siblings stay in the order of their creation.
  auto& point2 = d["objects"][4];
  EXPECT_EQ(point2["name"], "Point");
  EXPECT_EQ(point2["parent"], "/Room/Shelf");
  // This Point has no offset of its own, so its world position equals the shelf's; the other
  // Point, checked below, shows its 0.5 as a local position.
  EXPECT_EQ(point2["position"], json({2, 1, 0}));
  EXPECT_EQ(point2["rotation"], json({0, 0, 90}));
  EXPECT_EQ(point2["localScale"], json({1, 1, 1}));
  EXPECT_EQ(point2["tag"], "Untagged");
  EXPECT_EQ(point2["layer"], "Default");
  // The scene set layer 8 as a number; the dump gives the layer's name.
  EXPECT_EQ(d["objects"][2]["layer"], "InteractableObject");
  EXPECT_EQ(d["objects"][3]["localPosition"], json({0.5, 0, 0}));
  EXPECT_EQ(d["objects"][1]["parent"], nullptr);
  ASSERT_EQ(point2["components"].size(), 1u);
  auto& sprite = point2["components"][0];
  EXPECT_EQ(sprite["type"], "SpriteView");
  EXPECT_EQ(sprite["enabled"], true);
  EXPECT_EQ(sprite["sortingOrder"], 7);
  EXPECT_EQ(sprite["sortingLayerName"], "Default");
  auto& bulb = d["objects"][6];
  EXPECT_EQ(bulb["activeSelf"], true);
  EXPECT_EQ(bulb["activeInHierarchy"], false);
  EXPECT_EQ(d["objects"][5]["activeSelf"], false);
}

// A corner button in a safe-area panel of a canvas, over the tiny room.
std::string buildRoomWithACornerButton(World& world) {
  buildTinyScene(world);
  auto& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  auto& safe = world.createObject("Safe", &canvas.node());
  auto& rect = safe.addComponent<UiRect>();
  rect.stretchToParent();
  rect.fitToSafeArea = true;
  // Anchored to the top left corner of the safe area, with its middle 60 to the right of that
  // corner and 60 below it.
  world.createObject("Corner", &safe.node()).addComponent<UiRect>().pin({0, 1}, {60, -60}, {100, 100});
  return {};
}

TEST_F(HeadlessRunTest, TheDumpShowsTheCamerasViewportAndWhereEachUiRectIsOnScreen) {
  buildScene = buildRoomWithACornerButton;
  json d = runAndDump({"--frames", "1", "--screen", "1280x720", "--notch", "96,0,0,0"});
  EXPECT_EQ(d["camera"]["viewport"], json({0, 0, 1280, 720})) << "a notch leaves the view whole";
  json corner, room;
  for (auto& o : d["objects"]) {
    if (o["path"] == "/Canvas/Safe/Corner") corner = o;
    if (o["path"] == "/Room") room = o;
  }
  // The left notch moves the safe area in by 96, so the left edge is 96 + 60 - 50 = 106. The
  // bottom edge is 720 - 60 - 50 = 610.
  EXPECT_EQ(corner["screenRect"], json({106, 610, 100, 100})) << "pixels from the bottom left, clear of the notch";
  EXPECT_FALSE(room.contains("screenRect")) << "only UI objects have one";
}

TEST_F(HeadlessRunTest, LogLinesAndPrefsReachTheDumpAndThePrefsFile) {
  buildScene = [](World& w) {
    // Logged while the scene is being built, before the first frame, so the line carries time 0
    // and comes first in the dump.
    Log::warning("shelf has no points");
    return buildTinyScene(w);
  };
  std::string prefs = file("prefs.json");
  json d = runAndDump({"--prefs", prefs});
  ASSERT_FALSE(d["log"].empty());
  EXPECT_EQ(d["log"][0], json({{"time", 0}, {"level", "warning"}, {"text", "shelf has no points"}}));
  // Opens the file afresh instead of asking the global store, which proves that the value was
  // written to disk.
  EXPECT_EQ(Prefs(prefs).getInt("Music"), 1);
}

TEST_F(HeadlessRunTest, FailuresGiveClearMessagesAndExitCodes) {
  EXPECT_EQ(run({"--input", file("bad.txt", "0 down 1 1\n\n0.1 jump\n")}), kExitUsage);
  EXPECT_NE(err.str().find("bad.txt: line 3: unknown event \"jump\""), std::string::npos) << err.str();

  EXPECT_EQ(run({"--input", (dir / "missing.txt").string()}), kExitUsage);
  EXPECT_NE(err.str().find("cannot read input file"), std::string::npos) << err.str();

  buildScene = [](World&) { return std::string("no such file"); };
  EXPECT_EQ(run({}), kExitSceneNotLoaded);
  EXPECT_NE(err.str().find("the scene did not load: no such file"), std::string::npos) << err.str();
}

TEST(HeadlessOptions, BadArgumentsAreRejectedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // Each row breaks one rule, and the fragment is the part of the message that names this rule, so
  // an argument rejected for some other reason fails the test.
  const Case cases[] = {
      {{}, "exactly one of --scene"},
      {{"--scene", "a", "--start", "1"}, "exactly one of --scene"},
      {{"--start", "x"}, "not a number"},
      {{"--start", "-1"}, "0 or more"},
      {{"--scene", "a", "--screen", "1280"}, "WxH"},
      {{"--scene", "a", "--screen", "0x720"}, "positive"},
      {{"--scene", "a", "--dt", "0"}, "(0, 1]"},
      {{"--scene", "a", "--frames", "1", "--seconds", "1"}, "not both"},
      {{"--scene", "a", "--frames"}, "needs a value"},
      {{"--scene", "a", "--seed", "-3"}, "0..4294967295"},
      {{"--scene", "a", "--bogus"}, "unknown option \"--bogus\""},
      {{"--scene", "a", "--until-idle", "0"}, "(0, 3600]"},
      {{"--scene", "a", "--until-idle", "soon"}, "not a number"},
      {{"--scene", "a", "--log", "loud"}, "debug, info, warning, error"},
      {{"--scene", "a", "--notch", "96,0,0"}, "LEFT,RIGHT,TOP,BOTTOM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    try {
      parseHeadlessArgs(c.args);
      // Reached only if the parser did not throw, so it reports bad arguments that were let
      // through.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  auto o = parseHeadlessArgs({"--headless", "--start", "2", "--screen", "640x480", "--seed", "42", "--dt", "0.05"});
  EXPECT_EQ(o.start, 2);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dt, 0.05);
  // -1 means that the option was not given. Its value may be left out, at the end of the arguments
  // or before another option, and the default cap is used then.
  EXPECT_EQ(o.untilIdle, -1);
  EXPECT_EQ(parseHeadlessArgs({"--scene", "a", "--until-idle"}).untilIdle, HeadlessOptions::kDefaultIdleCap);
  EXPECT_EQ(parseHeadlessArgs({"--scene", "a", "--until-idle", "--quiet"}).untilIdle, HeadlessOptions::kDefaultIdleCap);
  EXPECT_EQ(parseHeadlessArgs({"--scene", "a", "--until-idle", "2.5"}).untilIdle, 2.5);
}

// Asks the game to quit in its third frame, as a quit button would.
class QuitOnThirdFrame : public Behaviour {
 public:
  void update() override {
    if (object().world().time().frameCount == 3) Device::quit();
  }
};

TEST_F(HeadlessRunTest, AQuitRequestEndsTheRunAfterThatFrame) {
  buildScene = [](World& w) {
    w.createObject("Quitter").addComponent<QuitOnThirdFrame>();
    return buildTinyScene(w);
  };
  json dump = runAndDump({"--frames", "50"});
  EXPECT_EQ(dump["frame"], 3);
  // The next session starts without the request.
  buildScene = buildTinyScene;
  // The quit request is made through a static call and not through the world, so one left standing
  // would end this second run before frame 5.
  EXPECT_EQ(runAndDump({"--frames", "5"})["frame"], 5);
}

// From its first frame: a 0.5 s move of its node, a delayed action at 0.8 s that starts a
// sequence waiting 0.3 s more; so the last motion ends at 1.1 s, in frame 67 or so.
class Mover : public Behaviour {
 public:
  void start() override {
    tweens().move(node(), {3, 0, 0}, 0.5f);
    // The sequence is started inside the delayed action itself, so there is no gap between the two
    // in which the run could take the game for idle.
    invokeLater(*this, 0.8f, [this] { startSequence(*this, settle()); });
  }
  Sequence settle() {
    co_await wait(0.3f);
    settled = true;
  }
  bool settled = false;
};

// Never idle: waits on a condition that stays false.
class Dreamer : public Behaviour {
 public:
  void start() override { startSequence(*this, dream()); }
  Sequence dream() { co_await waitUntil([] { return false; }); }
};

TEST_F(HeadlessRunTest, UntilIdleRunsOnUntilMotionEndsOrTheCap) {
  auto withMover = [](World& w) {
    w.createObject("Mover").addComponent<Mover>();
    return buildTinyScene(w);
  };
  buildScene = withMover;
  // After one frame the move and the delayed action are pending, but no sequence yet: it does not
  // exist until the action runs at 0.8 s.
  json plain = runAndDump({});
  EXPECT_EQ(plain["frame"], 1) << "without the option the run ends as before";
  EXPECT_EQ(plain["pending"], json({{"tweens", 1}, {"sequences", 0}, {"delayedActions", 1}}));

  json idle = runAndDump({"--until-idle"});
  EXPECT_EQ(idle["pending"], json({{"tweens", 0}, {"sequences", 0}, {"delayedActions", 0}}));
  // The sequence ends in the first frame whose game time reaches 1.1 s after the start frame.
  int64_t frame = idle["frame"];
  // 1.1 s at 60 frames a second is 66 frames, counted from the start frame, so 67 is expected. One
  // frame either way is allowed for rounding of the summed times.
  EXPECT_GE(frame, 66);
  EXPECT_LE(frame, 68);
  const json* mover = nullptr;
  for (auto& o : idle["objects"])
    if (o["name"] == "Mover") mover = &o;
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ((*mover)["position"], json({3, 0, 0}));
  for (auto& line : idle["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];

  // A cap shorter than the motion: the run stops there and says what is left.
  json capped = runAndDump({"--until-idle", "0.5"});
  // The cap counts from the end of the normal run: 1 frame, then 0.5 s * 60 = 30 more.
  EXPECT_EQ(capped["frame"], 1 + 30);
  // The 0.5 s move is over by the cap, while the action due at 0.8 s is still waiting.
  EXPECT_EQ(capped["pending"]["delayedActions"], 1);
  ASSERT_FALSE(capped["log"].empty());
  EXPECT_EQ(capped["log"].back()["text"],
            "Not idle after --until-idle 0.5 s: 0 tweens, 0 sequences and 1 delayed actions still pending");

  // Motion that never ends runs to the cap, after the frames asked for.
  buildScene = [](World& w) {
    w.createObject("Dreamer").addComponent<Dreamer>();
    return buildTinyScene(w);
  };
  json endless = runAndDump({"--frames", "10", "--until-idle", "1"});
  // The 10 frames asked for come first, and only then does the 1 s cap add its 60. The sequence
  // never ends, so it is still counted as pending.
  EXPECT_EQ(endless["frame"], 10 + 60);
  EXPECT_EQ(endless["pending"]["sequences"], 1);
}

// Moves the lamp's bulb under the shelf in its third frame.
class BulbMover : public Behaviour {
 public:
  void update() override {
    if (object().world().time().frameCount != 3) return;
    World& w = object().world();
    // The lookup by path has to find the bulb although the lamp above it is inactive. It works
    // once only, since the path is gone after the move.
    w.findByPath("/Room/Lamp/Bulb")->node().setParent(&w.findByPath("/Room/Shelf")->node());
  }
};

TEST_F(HeadlessRunTest, ObjectIdsStayWhilePathsChangeWithTheParent) {
  buildScene = [](World& w) {
    std::string error = buildTinyScene(w);
    w.createObject("Mover").addComponent<BulbMover>();
    return error;
  };
  auto byName = [](const json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
      if (o["name"] == name) return o;
    ADD_FAILURE() << "no " << name;
    return json();
  };
  // Two separate runs of the same scene, ending before and after the move in frame 3. Comparing
  // ids between them also requires that each run hands out the same ids.
  json before = runAndDump({"--frames", "2"});
  json after = runAndDump({"--frames", "4"});
  json bulbBefore = byName(before, "Bulb"), bulbAfter = byName(after, "Bulb");
  EXPECT_EQ(bulbBefore["path"], "/Room/Lamp/Bulb");
  EXPECT_EQ(bulbAfter["path"], "/Room/Shelf/Bulb");
  EXPECT_EQ(bulbAfter["id"], bulbBefore["id"]);
  EXPECT_EQ(bulbBefore["parentId"], byName(before, "Lamp")["id"]);
  EXPECT_EQ(bulbAfter["parentId"], byName(after, "Shelf")["id"]);
  EXPECT_EQ(byName(after, "Room")["parentId"], nullptr);
  // Every id is distinct.
  std::set<int64_t> ids;
  // The set drops repeated ids, so the sizes agree only if no two objects share one.
  for (auto& o : after["objects"]) ids.insert(o["id"].get<int64_t>());
  EXPECT_EQ(ids.size(), after["objects"].size());
}

}  // namespace
