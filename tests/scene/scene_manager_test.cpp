// Switching scenes: survivors, end-of-frame timing, loads by name a frame later.
#include "platform/scene/scene_manager.h"

#include "scene_fixture.h"

namespace scenetest {
namespace {

// Asks for a scene change once, from its update, and looks at the old scene afterwards.
class Switcher : public Behaviour {
 public:
  // Used only while name is empty.
  int index = -1;
  std::string name;
  // The Switcher outlives the switch and updates each frame. Without this flag it would ask again
  // in the next frame and replace the request still waiting.
  bool asked = false;
  bool roomSeenInLateUpdate = false;
  void update() override {
    if (asked) return;
    asked = true;
    if (!name.empty()) sceneManager().loadSceneAsync(name);
    else sceneManager().loadScene(index);
  }
  // Overwritten each frame, so it holds the view from the latest one. Since lateUpdate follows
  // update, it shows whether the old scene is still there after the request.
  void lateUpdate() override { roomSeenInLateUpdate = object().world().findByPath("/Room") != nullptr; }
};

// Gives each test a world with a build list of two scenes and a record of the sceneLoaded events,
// kept as "index name".
class SceneManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The indices 3 and 4 differ from the positions 0 and 1 in the list, so a lookup by position
    // would fail.
    put("test_list.json", R"json({"scenes": [
      {"index": 3, "name": "first", "scene": "scenes/first.json"},
      {"index": 4, "name": "second", "scene": "scenes/second.json"}
    ]})json");
    put("scenes/first.json", R"json({"objects": [
      {"name": "Music", "surviveSceneLoad": true, "components": [{"type": "Probe", "label": "music"}]},
      {"name": "Room", "components": [{"type": "Probe", "label": "room"}]}
    ]})json");
    // The scene's own name differs from its name in the list; the tests expect "second", the
    // list's name.
    put("scenes/second.json", R"json({"name": "Kitchen scene", "objects": [{"name": "Kitchen"}]})json");
    ASSERT_TRUE(manager().loadBuildList("test_list.json"));
    manager().sceneLoaded.add(this, [this](int index, const std::string& name) {
      loaded.push_back(std::to_string(index) + " " + name);
    });
  }
  SceneManager& manager() { return world.system<SceneManager>(); }
  Switcher& addSwitcher() {
    SceneObject& o = world.createObject("Switch");
    // Needed because the tests read the Switcher after the switch; destroyed with the old scene,
    // it would leave them a dangling reference.
    o.surviveSceneLoad = true;
    return o.addComponent<Switcher>();
  }

  World world;
  std::vector<std::string> loaded;
};

TEST_F(SceneManagerTest, SwitchAtEndOfFrameKeepsSurvivorsAndDestroysTheRest) {
  ASSERT_TRUE(manager().loadScene(3));  // outside a frame: at once
  EXPECT_EQ(manager().activeSceneIndex(), 3);
  EXPECT_EQ(manager().activeSceneName(), "first");
  ASSERT_NE(world.findByPath("/Room"), nullptr);

  Switcher& s = addSwitcher();
  s.index = 4;
  // Drops the awake and onEnable calls of the first load, so only what the frame causes is
  // compared.
  calls().clear();
  world.frame(1 / 60.0f);
  EXPECT_TRUE(s.roomSeenInLateUpdate);  // the old scene lasts the whole frame
  EXPECT_EQ(world.findByPath("/Room"), nullptr);
  EXPECT_NE(world.findByPath("/Kitchen"), nullptr);
  EXPECT_NE(world.findByPath("/Music"), nullptr);
  // Music is missing here because a survivor is neither destroyed nor woken a second time.
  EXPECT_EQ(calls(), (std::vector<std::string>{"room.onDestroy"}));
  EXPECT_EQ(world.activeSceneIndex, 4);
  EXPECT_EQ(world.activeSceneName, "second");
  EXPECT_EQ(loaded, (std::vector<std::string>{"3 first", "4 second"}));
}

TEST_F(SceneManagerTest, AsyncLoadByNameCompletesAFrameLater) {
  manager().loadScene(3);
  Switcher& s = addSwitcher();
  s.name = "second";
  world.frame(1 / 60.0f);  // asked here
  EXPECT_NE(world.findByPath("/Room"), nullptr);
  EXPECT_TRUE(manager().loadPending());
  // The second frame completes the load asked for in the first.
  world.frame(1 / 60.0f);
  EXPECT_EQ(world.findByPath("/Room"), nullptr);
  EXPECT_NE(world.findByPath("/Kitchen"), nullptr);
  EXPECT_EQ(manager().activeSceneIndex(), 4);
  EXPECT_FALSE(manager().loadPending());

  // An unknown name or index is refused at once and leaves no request waiting.
  EXPECT_FALSE(manager().loadSceneAsync("nowhere"));
  EXPECT_FALSE(manager().loadScene(99));
  EXPECT_FALSE(manager().loadPending());
}

TEST_F(SceneManagerTest, LaterRequestReplacesOneStillWaiting) {
  manager().loadSceneAsync("second");
  manager().loadScene(3);  // outside a frame: at once, and the async one is dropped
  // An asynchronous load completes one frame after it is asked for, so two frames give the dropped
  // request time to show up if it were still alive.
  world.frame(1 / 60.0f);
  world.frame(1 / 60.0f);
  EXPECT_EQ(manager().activeSceneIndex(), 3);
  EXPECT_EQ(loaded, (std::vector<std::string>{"3 first"}));
}

TEST_F(SceneManagerTest, LoadSceneFileTakesTheBuildIndexWhenListed) {
  put("scenes/loose.json", R"json({"objects": []})json");
  struct Case {
    std::string file;
    int index;
    std::string name;
  };
  // The listed scenes take index and name from the list although they are asked for by file. The
  // loose one gets -1 and its file name without folder and extension.
  for (const Case& c : {Case{"scenes/second.json", 4, "second"}, Case{"assets/scenes/loose.json", -1, "loose"},
                        Case{"scenes/first.json", 3, "first"}}) {
    ASSERT_TRUE(manager().loadSceneFile(c.file)) << c.file;
    EXPECT_EQ(manager().activeSceneIndex(), c.index) << c.file;
    EXPECT_EQ(manager().activeSceneName(), c.name) << c.file;
  }
  EXPECT_FALSE(manager().loadSceneFile("scenes/none.json"));
}

TEST_F(SceneManagerTest, UnreadableSceneLeavesTheCurrentOneInPlace) {
  // Replaces the fixture's version, so Room is the only object and no survivor is involved.
  put("scenes/first.json", R"json({"objects": [{"name": "Room"}]})json");
  manager().loadScene(3);
  // Cut short, a number beyond double range, and a top level that is no scene at all.
  for (const char* text : {"{\"objects\": [", "{\"objects\": [], \"name\": 1e400}", "null", "[]"}) {
    SCOPED_TRACE(text);
    // Each round overwrites the same file, so scene 4 is read with new text each time.
    put("scenes/second.json", text);
    manager().loadScene(4);
    EXPECT_NE(world.findByPath("/Room"), nullptr);
    EXPECT_EQ(manager().activeSceneIndex(), 3);
    // One problem per round also shows that the list is replaced by each load and doesn't grow.
    ASSERT_EQ(manager().lastProblems().size(), 1u);
  }
}

}  // namespace
}  // namespace scenetest
