// The run's shared switches live in the world: they outlast a scene load, a new world starts
// clear, and two worlds in one process never see each other's.
#include "items/room_fixture.h"
#include "platform/core/game_state.h"
#include "platform/core/statics.h"

namespace playrooms::testing {
namespace {

using GameStateTest = Room;

// A second room in a world of its own, furnished as the fixture furnishes one, with one prop.
struct OtherRoom {
  World world;
  Camera* camera = nullptr;
  SceneObject* prop = nullptr;

  OtherRoom() {
    world.screen() = {1280, 720};
    world.beginLoad();
    auto& background = world.createObject("Background");
    background.addComponent<SpriteView>().sprite = boxSprite(30, 10);
    auto& cameraObject = world.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.node().setPosition({0, 0, -10});
    camera = &cameraObject.addComponent<Camera>();
    cameraObject.addComponent<MainScript>().bgTransform = Ref<Node>(&background.node());
    auto& soundObject = world.createObject("Sound");
    auto& sound = soundObject.addComponent<SoundManager>();
    sound.effectSource = Ref<AudioChannel>(&soundObject.addComponent<AudioChannel>());
    sound.loopSource = Ref<AudioChannel>(&soundObject.addComponent<AudioChannel>());
    prop = &world.createObject("Prop");
    prop->addComponent<SpriteView>().sprite = boxSprite(1, 1);
    prop->addComponent<BoxCollider>().setSize({1, 1});
    prop->addComponent<Interactable>();
    world.endLoad();
    world.frame(1 / 60.0f);
  }
  void down(Vec2 at) {
    Vec3 s = camera->worldToScreenPoint({at.x, at.y, 0});
    world.input().queueDown(0, {s.x, s.y});
    world.frame(1 / 60.0f);
  }
};

TEST_F(GameStateTest, TwoWorldsInOneProcessDoNotSeeEachOther) {
  buildRoom();
  auto& toy = item("Toy", {0, 0, 0});
  frame();
  down({0, 0});
  ASSERT_EQ(held(), &toy.object());
  GameManager::Instance(world).ads = 3;

  {
    OtherRoom other;
    // This world holds a toy and has counted loading screens; the other knows nothing of it.
    EXPECT_FALSE(ItemMover::stop(other.world));
    EXPECT_EQ(ItemMover::shared(other.world).selectedItem.get(), nullptr);
    EXPECT_FALSE(CameraController::stop(other.world));
    EXPECT_EQ(GameManager::Instance(other.world).ads, 0);
    json shown = Statics::snapshot(other.world);
    EXPECT_EQ(shown["ItemMover"]["stop"], false);
    EXPECT_EQ(shown["ItemMover"]["selectedItem"], nullptr);

    other.down({0, 0});
    EXPECT_EQ(ItemMover::shared(other.world).selectedItem.get(), other.prop) << "its own pick-up is free";
    EXPECT_EQ(held(), &toy.object()) << "and takes nothing from this world";
    EXPECT_NE(MainScript::shared(other.world).instance.get(), MainScript::shared(world).instance.get());
  }

  // The first world plays on where it was.
  json shown = Statics::snapshot(world);
  EXPECT_EQ(shown["ItemMover"]["selectedItem"], "/Toy");
  EXPECT_EQ(shown["GameManager"]["ads"], 3);
  up();
  runSeconds(0.2f);
  EXPECT_EQ(held(), nullptr);
}

TEST_F(GameStateTest, TheSwitchesOutlastASceneLoadAndTheNewSceneTakesTheTouches) {
  buildRoom();
  item("Toy", {0, 0, 0});
  frame();
  GameManager::Instance(world).ForPause = true;
  GameManager::Instance(world).loading = 8;
  MainScript* firstDispatcher = MainScript::shared(world).instance.get();

  world.clearSceneObjects();
  buildRoom();
  auto& toy = item("Toy", {2, 0, 0});
  frame();

  EXPECT_TRUE(GameManager::Instance(world).ForPause) << "a scene change by itself clears nothing";
  EXPECT_EQ(GameManager::Instance(world).loading, 8);
  EXPECT_NE(MainScript::shared(world).instance.get(), firstDispatcher);
  EXPECT_EQ(MainScript::shared(world).OnMouseDown.size(), 1u) << "only the new scene's item mover listens";
  down({2, 0});
  EXPECT_EQ(held(), &toy.object());
}

// Subscribes when it wakes and never unsubscribes.
class ForgetfulListener : public Behaviour {
 public:
  int calls = 0;
  void awake() override { MainScript::shared(object().world()).OnMouseEnded.add(this, &ForgetfulListener::ended); }
  void ended() { ++calls; }
};

TEST_F(GameStateTest, AHandlerWhoseComponentIsGoneIsNeverCalled) {
  buildRoom();
  auto& holder = world.createObject("Listener");
  auto& listener = holder.addComponent<ForgetfulListener>();
  auto& events = MainScript::shared(world);
  events.OnMouseEnded.raise();
  EXPECT_EQ(listener.calls, 1);

  std::shared_ptr<Component> keep = listener.shared_from_this();  // to read it after the flush
  world.destroy(holder);
  events.OnMouseEnded.raise();  // destroyed, not yet freed
  frame();
  events.OnMouseEnded.raise();  // freed by the world (kept alive here only to be read)
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(events.OnMouseEnded.size(), 1u) << "only the item mover is left";
}

TEST_F(GameStateTest, AHandlerCanOutliveItsComponentWithoutDanglingInFreedMemory) {
  buildRoom();
  auto& holder = world.createObject("Listener");
  holder.addComponent<ForgetfulListener>();
  world.destroy(holder);
  frame();  // the component is freed here; raising must not touch it (sanitizers watch)
  MainScript::shared(world).OnMouseEnded.raise();
  EXPECT_EQ(MainScript::shared(world).OnMouseEnded.size(), 1u);
}

}  // namespace
}  // namespace playrooms::testing
