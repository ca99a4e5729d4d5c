// State changers: the cycle of looks (sprites or animation states), the one-shot and the
// looping tap sound, the clock variant, the covered scene, and the look and sound that come back
// when the prop is shown again.
#include "furniture/furniture_fixture.h"
#include "furniture/state_changer_object.h"
#include "platform/anim/anim_player.h"

namespace playrooms::testing {
namespace {

Sprite namedSprite(const std::string& path) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = path;
  s->pixelWidth = s->pixelHeight = 100;
  return s;
}

Clip namedClip(const std::string& name) {
  auto c = std::make_shared<AnimClip>();
  c->name = name;
  c->length = 1;
  return c;
}

class StateChangerTest : public FurnitureRoom {
 protected:
  // A 1 x 1 prop at the origin with a sprite cycle of `looks` (sprite paths).
  StateChangerObject& picture(std::vector<std::string> looks) {
    auto& o = FurnitureRoom::picture("Picture", {0, 0, 0}, {1, 1}, true);
    auto& sc = o.addComponent<StateChangerObject>();
    sc.isSpriteBased = true;
    for (const auto& l : looks) sc.arrayOfSpritesToChangeWith.push_back(namedSprite(l));
    return sc;
  }
  std::string shown(StateChangerObject& sc) { return sc.object().getComponent<SpriteView>()->sprite->path; }
};

TEST_F(StateChangerTest, TapsCycleTheSpritesFromTheScenesIndexWithAOneShotEachAndHoldThePanUntilRelease) {
  buildRoom();
  StateChangerObject& sc = picture({"a", "b", "c"});
  sc.touchCount = 1;
  sc.tappingSound = soundClip("squeak");
  frame();

  std::vector<std::string> looks;
  for (int i = 0; i < 4; ++i) {
    down({0.2f, 0.2f});
    EXPECT_TRUE(panBlocked());
    up();
    EXPECT_FALSE(panBlocked());
    looks.push_back(shown(sc));
    runSeconds(0.2f);  // the item mover's release settles
  }
  EXPECT_EQ(looks, (std::vector<std::string>{"b", "c", "a", "b"}));
  EXPECT_EQ(oneShots(), (std::vector<std::string>(4, "squeak")));
  EXPECT_FALSE(sc.isPlaying);
  EXPECT_FALSE(sc.myAudio->isPlaying());
  EXPECT_EQ(sc.touchCount, 2);
}

TEST_F(StateChangerTest, ALoopingClockRunsItsSoundAndClockOnEveryOtherTapWhileTheLooksAdvanceOnEach) {
  buildRoom();
  StateChangerObject& sc = picture({"a", "b", "c"});
  sc.tappingSound = soundClip("tick");
  sc.isLopping = true;
  sc.isClock = true;
  auto& clock = FurnitureRoom::picture("Clock", {0, 0, 0}, {1, 1});
  clock.setActive(false);
  sc.clock = Ref<SceneObject>(&clock);
  frame();
  ASSERT_TRUE(sc.myAudio) << "a channel is made when the prop has none";
  EXPECT_FLOAT_EQ(sc.myAudio->volume, 0.3f);
  SpriteView& own = *sc.object().getComponent<SpriteView>();

  tap({0, 0});
  EXPECT_EQ(shown(sc), "a");
  EXPECT_TRUE(sc.isPlaying && sc.myAudio->isPlaying());
  EXPECT_TRUE(clock.activeSelf());
  EXPECT_FALSE(own.enabled());

  tap({0, 0});
  EXPECT_EQ(shown(sc), "b");
  EXPECT_FALSE(sc.isPlaying || sc.myAudio->isPlaying());
  EXPECT_FALSE(clock.activeSelf());
  EXPECT_TRUE(own.enabled());
  EXPECT_TRUE(oneShots().empty()) << "a loop never plays on the shared effect channel";

  // Shown again, it comes back as it was left: look b, and with the loop on, the loop.
  tap({0, 0});
  own.sprite = namedSprite("scene");
  sc.object().setActive(false);
  frame();
  sc.object().setActive(true);
  frame();
  EXPECT_EQ(shown(sc), "c");
  EXPECT_TRUE(sc.myAudio->isPlaying());
}

TEST_F(StateChangerTest, WithoutSoundOrLoopEveryTapStillTogglesPlayingAndTheClock) {
  buildRoom();
  StateChangerObject& sc = picture({"a"});
  sc.isClock = true;
  auto& clock = world.createObject("Clock");
  sc.clock = Ref<SceneObject>(&clock);
  frame();
  std::vector<bool> playing, shownClock;
  for (int i = 0; i < 3; ++i) {
    tap({0, 0});
    playing.push_back(sc.isPlaying);
    shownClock.push_back(clock.activeSelf());
  }
  EXPECT_EQ(playing, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(shownClock, playing);
  EXPECT_EQ(shown(sc), "a");
}

TEST_F(StateChangerTest, AnimationLooksPlayTheStateNamedLikeEachClipInTurn) {
  buildRoom();
  auto& o = FurnitureRoom::picture("Toy", {0, 0, 0}, {1, 1}, true);
  AnimPlayer& player = o.addComponent<AnimPlayer>();
  auto& sc = o.addComponent<StateChangerObject>();
  sc.arrayOfAnimatioinClips = {namedClip("Squish"), namedClip("Bounce")};
  player.clipList = sc.arrayOfAnimatioinClips;
  frame();
  std::vector<std::string> states;
  for (int i = 0; i < 3; ++i) {
    tap({0, 0});
    states.push_back(player.currentState());
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Squish", "Bounce", "Squish"}));
  expectNoErrors();
}

TEST_F(StateChangerTest, ACoveredSceneIgnoresTapsButACarriedItemDoesNot) {
  buildRoom();
  StateChangerObject& sc = picture({"a", "b"});
  item("Cup", {3, 0, 0});
  frame();
  GameManager& game = GameManager::Instance(world);
  for (bool* flag : {&game.ForUI, &game.ForMiniGame}) {
    *flag = true;
    down({0, 0});
    EXPECT_FALSE(panBlocked());
    up();
    *flag = false;
  }
  EXPECT_FALSE(sc.isFirstTime);
  EXPECT_EQ(shown(sc), "test/box");

  // The pointer is busy carrying, so the press on the prop comes as the moment itself.
  runSeconds(0.2f);
  down({3, 0});
  ASSERT_TRUE(held());
  sc.onPointerDown();
  EXPECT_EQ(shown(sc), "a");
  EXPECT_TRUE(sc.isFirstTime);
}

}  // namespace
}  // namespace playrooms::testing
