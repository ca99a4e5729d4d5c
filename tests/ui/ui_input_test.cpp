// Hit tests, button clicks and the answers the UI gives the input layer.
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/render/draw_sources.h"
#include "platform/ui/modal_panel.h"
#include "ui_fixture.h"

namespace playrooms::test {
namespace {

// Counts the touches a scene behaviour would take: a touch that begins where no UI is.
class SceneToucher : public Behaviour {
 public:
  // The tests set this back to zero between cases, so each count belongs to one touch.
  int began = 0;
  void update() override {
    Input& in = object().world().input();
    // The press edge is tested, not the held state, so a long touch counts once. Both UI questions
    // must answer no: one asks about the place of the pointer, the other about a button still
    // selected by a press.
    if (in.pointerWentDown() && !in.isPointerOverUI() && !in.isUiElementSelected()) ++began;
  }
};

// Counts the back key presses a scene behaviour sees.
class BackKeyWatcher : public Behaviour {
 public:
  int seen = 0;
  // Adds the flag as 0 or 1 each frame, so a press that a panel has already taken adds nothing.
  void update() override { seen += object().world().input().escapePressed(); }
};

// Records the operations listeners call on it by name.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> calls;
  void ping() { calls.push_back("Ping"); }
  void take(int n) { calls.push_back("Take " + std::to_string(n)); }
  void say(const std::string& s) { calls.push_back("Say " + s); }
  // Its methods run only when a listener names them, so it asks for no frame calls.
  bool wantsFrameCalls() const override { return false; }
};

void registerRecorder() {
  static bool done = false;  // a second registration would free the first type entry
  if (done) return;
  done = true;
  // Listeners find these methods by the strings given here, so the strings must match those in the
  // tests' listener lists, letter for letter.
  TypeRegistry::global()
      .add<Recorder>("Recorder")
      .operation("Ping", &Recorder::ping)
      .operation("Take", &Recorder::take)
      .operation("Say", &Recorder::say);
}

// Two buttons on a 1280x720 screen whose centre is (640, 360). Play reaches 100 px to each side of
// that, and Quit's centre lies 300 px to the right at (940, 360), so a gap of 150 px separates
// them.
class Buttons : public UiFixture {
 protected:
  void SetUp() override { registerRecorder(); }
  UiButton& play = button("Play", {0.5f, 0.5f}, {0, 0}, {200, 100});  // (540,310)-(740,410)
  UiButton& quit = button("Quit", {0.5f, 0.5f}, {300, 0}, {100, 100});  // (890,310)-(990,410)
  int playClicks = 0, quitClicks = 0;
  // Only the tests that look at the counts call this; in the others the buttons have no handler of
  // the fixture's.
  void countClicks() {
    play.onClick.add(this, [this] { ++playClicks; });
    quit.onClick.add(this, [this] { ++quitClicks; });
  }
  static constexpr Vec2 onPlay{640, 360}, onQuit{940, 360}, nowhere{100, 100};
};

TEST_F(Buttons, HitTestFindsTheTopmostRaycastTarget) {
  // Centred on the screen and larger than it, so it lies over both buttons.
  SceneObject& cover = image("Cover", {0.5f, 0.5f}, {0, 0}, {2000, 2000});  // drawn last, on top
  EXPECT_EQ(ui.hitTest(onPlay), &cover);
  EXPECT_EQ(ui.buttonAt(onPlay), nullptr);  // the cover swallows the press

  // The cover is still active and still on top, but the hit test now looks through it to Play.
  cover.getComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(ui.hitTest(onPlay), &play.object());
  EXPECT_EQ(ui.hitTest(nowhere), nullptr);

  // A child image of a button passes its hit to the button.
  SceneObject& icon = image("Icon", {0.5f, 0.5f}, {0, 0}, {50, 50}, &play.object());
  EXPECT_EQ(ui.hitTest(onPlay), &icon);
  EXPECT_EQ(ui.buttonAt(onPlay), &play);

  // Hidden UI is not there at all.
  play.object().setActive(false);
  EXPECT_EQ(ui.hitTest(onPlay), nullptr);
}

TEST_F(Buttons, AClickIsPressAndReleaseOnTheSameInteractableButton) {
  countClicks();
  struct Case {
    const char* what;
    Vec2 press, release;
    bool playInteractable;
    int play, quit;
  };
  // Press and release vary on their own. The slide within Play ends at (730, 400), just inside its
  // corner at (740, 410), so a moved finger still clicks.
  const Case cases[] = {
      {"press and release on Play", onPlay, onPlay, true, 1, 0},
      {"slide within Play", onPlay, onPlay + Vec2{90, 40}, true, 1, 0},
      {"slide off Play", onPlay, nowhere, true, 0, 0},
      {"press Play, release on Quit", onPlay, onQuit, true, 0, 0},
      {"press beside, release on Play", nowhere, onPlay, true, 0, 0},
      {"Play not interactable", onPlay, onPlay, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playClicks = quitClicks = 0;
    // Set for each row, so that no row depends on the state the one before it left.
    play.interactable = c.playInteractable;
    down(c.press);
    move(c.release);
    up();
    EXPECT_EQ(playClicks, c.play);
    EXPECT_EQ(quitClicks, c.quit);
  }
}

TEST_F(Buttons, ChangesDuringThePressDecideAtRelease) {
  countClicks();
  down(onPlay);
  // The button was interactable when the press began; the click still fails because this is asked
  // again at release.
  play.interactable = false;
  up();
  EXPECT_EQ(playClicks, 0);

  play.interactable = true;
  down(onPlay);
  // The cancel is only queued here and takes effect in the next frame. It ends the touch without a
  // release, so no click comes of it.
  world.input().queueCancel(0);
  frame();
  EXPECT_EQ(playClicks, 0);

  down(onPlay);
  // The reference `play` is dead from here on. The UI must forget the held button too, which the
  // null pressedButton() below shows.
  world.destroy(play.object());
  up();
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(ui.pressedButton(), nullptr);
}

TEST_F(Buttons, TouchesThatBeginOnUiNeverReachTheScene) {
  auto& scene = world.createObject("Dispatcher").addComponent<SceneToucher>();
  // Its centre is at 640 - 300 = 340, so it spans 290 to 390 across and stays clear of Play, which
  // starts at 540.
  SceneObject& label = image("Label", {0.5f, 0.5f}, {-300, 0}, {100, 100});
  label.getComponent<UiImage>()->raycastTarget = false;
  play.interactable = false;  // a locked button still covers the scene

  struct Case {
    const char* what;
    Vec2 at;
    int reachesScene;
  };
  const Case cases[] = {{"on a button", onPlay, 0}, {"on a pass-through image", {340, 360}, 1}, {"on nothing", nowhere, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.began = 0;
    tap(c.at);
    EXPECT_EQ(scene.began, c.reachesScene);
  }
}

TEST_F(Buttons, PressedButtonIsSelectedAndTintedWhileHeld) {
  play.object().getComponent<UiImage>()->color = {1, 0.5f, 0, 1};
  EXPECT_FALSE(world.input().isUiElementSelected());
  down(onPlay);
  EXPECT_TRUE(world.input().isUiElementSelected());
  EXPECT_TRUE(play.pressed());
  EXPECT_EQ(play.currentTint(), play.pressedTint);

  DrawList list;
  world.system<DrawSources>().collect(list);
  ASSERT_FALSE(list.batches().empty());
  // The face is recognised by its first vertex, Play's corner at (540, 310), in a batch of exactly
  // four vertices. If it were batched together with another quad, this search would miss it.
  const DrawBatch* face = nullptr;
  for (const DrawBatch& b : list.batches())
    if (b.screenSpace && b.vertices.size() == 4 && b.vertices[0].position == Vec2{540, 310}) face = &b;
  ASSERT_NE(face, nullptr);
  // The drawn colour is the image's own colour times the tint: 1 x 0.78 for red and 0.5 x 0.78 =
  // 0.39 for green.
  EXPECT_NEAR(face->vertices[0].color.r, 0.78f, 1e-4f);
  EXPECT_NEAR(face->vertices[0].color.g, 0.39f, 1e-4f);

  // A face named as the target image on a child shows the look too.
  SceneObject& icon = image("Icon", {0.5f, 0.5f}, {0, 0}, {20, 20}, &play.object());
  // The icon is 20 px wide around (640, 360), so its quad starts at (630, 350), the corner the
  // loop below looks for.
  play.targetImage = Ref<UiImage>(icon.getComponent<UiImage>());
  list.clear();
  world.system<DrawSources>().collect(list);
  bool iconTinted = false;
  for (const DrawBatch& b : list.batches())
    if (b.vertices.size() == 4 && b.vertices[0].position == Vec2{630, 350})
      iconTinted = std::fabs(b.vertices[0].color.r - 0.78f) < 1e-4f;
  EXPECT_TRUE(iconTinted);

  move(nowhere);  // still held, but no longer over the button: normal look
  // Pressed and selected part here: the first needs the pointer over the button, the second lasts
  // until the touch ends.
  EXPECT_FALSE(play.pressed());
  EXPECT_TRUE(world.input().isUiElementSelected());
  up();
  EXPECT_FALSE(world.input().isUiElementSelected());
  play.interactable = false;
  EXPECT_EQ(play.currentTint(), play.disabledTint);
}

TEST_F(Buttons, DesignerListenersRunByNameBeforeCodeHandlers) {
  SceneObject& target = world.createObject("Menu");
  auto& rec = target.addComponent<Recorder>();
  SceneObject& panel = world.createObject("Panel");
  // The component name "SceneObject" addresses the target object itself, and its argument 0
  // switches the panel off.
  play.clickListeners = {
      {Ref<SceneObject>(&target), "Recorder", "Ping", {}},
      {Ref<SceneObject>(&target), "Recorder", "Take", 3},
      {Ref<SceneObject>(), "Recorder", "Ping", {}},  // an empty slot: logged, the rest still run
      {Ref<SceneObject>(&target), "Missing", "Ping", {}},
      {Ref<SceneObject>(&target), "Recorder", "Say", std::string("hi")},
      {Ref<SceneObject>(&panel), "SceneObject", "SetActive", 0},
  };
  // Writes to the same list as the listeners, so that one comparison shows the order of both
  // kinds.
  play.onClick.add(&rec, [&] { rec.calls.push_back("code"); });
  // Drops earlier lines, so the count below holds only errors of this tap.
  Log::clear();
  tap(onPlay);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Ping", "Take 3", "Say hi", "code"}));
  EXPECT_FALSE(panel.activeSelf());
  int errors = 0;
  for (const LogLine& l : Log::lines()) errors += l.level == LogLevel::Error && l.text.find("/Canvas/Play") != std::string::npos;
  // One for the empty slot and one for the component the target lacks; each error names the
  // button's path.
  EXPECT_EQ(errors, 2);
}

// Resolves listener targets by path the way the scene loader does, after the whole file exists.
class PathContext : public FieldReadContext {
 public:
  explicit PathContext(World& w) : world_(w) {}
  // Nothing is looked up yet; the path and its callback wait until resolve().
  void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) override {
    pending_.emplace_back(path, std::move(bind));
  }
  std::vector<std::string> resolve() {
    std::vector<std::string> problems;
    for (auto& [path, bind] : pending_) {
      SceneObject* o = world_.findByPath(path);
      // The callback answers with an empty string when it has bound its target and with the
      // problem's text otherwise.
      std::string problem = o ? bind(*o) : "unresolved " + path;
      if (!problem.empty()) problems.push_back(problem);
    }
    return problems;
  }

 private:
  World& world_;
  std::vector<std::pair<std::string, std::function<std::string(SceneObject&)>>> pending_;
};

TEST_F(Buttons, ListenersReadFromSceneJsonAndReportBadOnes) {
  SceneObject& target = world.createObject("Menu");
  auto& rec = target.addComponent<Recorder>();
  // A description local to this test, apart from the global registry. `field` points into it, so
  // it must outlive the reads and writes below.
  TypeInfo info;
  TypeBuilder<UiButton>(info).field("onClick", &UiButton::clickListeners);
  const FieldInfo* field = &info.fields[0];

  PathContext ctx(world);
  field->read(play, json::parse(R"([
    {"target": "/Menu", "component": "Recorder", "operation": "Take", "argument": 7},
    {"target": "/Menu", "component": "Recorder", "operation": "Nope"},
    {"target": "/Menu", "component": "Absent", "operation": "Ping"}
  ])"),
              ctx);
  auto problems = ctx.resolve();
  // The first entry binds; the unknown operation and the absent component are each reported, in
  // the order of the list.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("Nope"), std::string::npos);
  EXPECT_NE(problems[1].find("Absent"), std::string::npos);

  // Written back in the same shape.
  json written = field->write(play);
  EXPECT_EQ(written[0], json::parse(R"({"target": "/Menu", "component": "Recorder", "operation": "Take", "argument": 7})"));

  tap(onPlay);
  // The good listener works although its neighbours failed to bind.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Take 7"}));

  // Faults of shape: missing keys, a target that is no string, an unknown key. These throw during
  // the read itself, while names that don't match wait for resolve().
  const char* bad[] = {R"([{"component": "Recorder"}])", R"([{"target": 3, "component": "R", "operation": "P"}])",
                       R"([{"target": "/Menu", "component": "R", "operation": "P", "extra": 1}])"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(field->read(play, json::parse(text), ctx), FieldError);
  }
}

TEST_F(Buttons, TheBackKeyGoesToTheTopmostOpenPanelWithABackActionAndNoFurther) {
  auto& watcher = world.createObject("Room").addComponent<BackKeyWatcher>();
  auto& recorder = world.createObject("Recorder").addComponent<Recorder>();
  SceneObject& popup = rect("Popup", {0.5f, 0.5f}, {0, 0}, {600, 400});
  popup.addComponent<ModalPanel>();  // the scene closes it itself: no back action
  SceneObject& gate = rect("Gate", {0.5f, 0.5f}, {0, 0}, {800, 500});
  ModalPanel& gatePanel = gate.addComponent<ModalPanel>();
  gatePanel.onBack.push_back({Ref<SceneObject>(&recorder.object()), "Recorder", "Say", std::string("gate")});
  int closes = 0;
  // Closing the gate here hands the next press to another panel. The press runs the onBack
  // listener as well as this handler.
  gatePanel.backPressed.add(this, [&] {
    ++closes;
    gate.setActive(false);
  });
  // A child of the popup, so it is drawn after the popup but before the gate, which follows the
  // popup on the canvas.
  SceneObject& below = rect("Below", {0.5f, 0.5f}, {0, 0}, {100, 100}, &popup);
  ModalPanel& hidden = below.addComponent<ModalPanel>();
  hidden.onBack.push_back({Ref<SceneObject>(&recorder.object()), "Recorder", "Say", std::string("below")});
  frame();
  EXPECT_TRUE(ui.modalPanelOpen());

  // The gate is drawn last: it takes the key, and the room never sees that press.
  world.input().queueEscape();
  frame();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Say gate"}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(watcher.seen, 0);

  // Then the panel under the popup is the top one with a back action.
  world.input().queueEscape();
  frame();
  EXPECT_EQ(recorder.calls.back(), "Say below");
  EXPECT_EQ(watcher.seen, 0);

  // With only panels that close themselves left open, the scene gets the key.
  below.setActive(false);
  world.input().queueEscape();
  frame();
  EXPECT_EQ(watcher.seen, 1);
  // The popup let the key through, yet it still counts as an open panel.
  EXPECT_TRUE(ui.modalPanelOpen());
  popup.setActive(false);
  EXPECT_FALSE(ui.modalPanelOpen());
}

}  // namespace
}  // namespace playrooms::test
