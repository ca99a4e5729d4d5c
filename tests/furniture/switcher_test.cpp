// Switchers: object and particle mode, the one-shot kind, the bathroom's and the café's extras,
// and the device's channel under the "Volume" preference.
#include "furniture/furniture_fixture.h"
#include "furniture/switcher_object.h"
#include "platform/anim/anim_player.h"
#include "platform/anim/particle_emitter.h"
#include "platform/prefs/prefs.h"

namespace playrooms::testing {
namespace {

// Stands in for the drink marker of a café cup: only its registered `drink` flag is read.
class DrinkMarker : public Behaviour {
 public:
  // Starts false, which stands for a cup that is not yet full; the café test sets it by hand
  // instead of waiting for a filling to end.
  bool drink = false;
};

// Each builder returns a reference to a component that lives in the fixture's world, so it stays
// usable only until that world's scene objects are cleared.
class SwitcherTest : public FurnitureRoom {
 protected:
  void SetUp() override {
    FurnitureRoom::SetUp();
    // The type registry is global while SetUp runs before each test, so the marker type is added
    // only on the first pass.
    static bool registered = false;
    if (!registered) {
      TypeRegistry::global().add<DrinkMarker>("TestDrinkMarker").field("drink", &DrinkMarker::drink);
      registered = true;
    }
    // The preferences are shared by the whole process. Clearing them before and after each test
    // keeps a "Volume" written in one test from deciding the loudness in another.
    Prefs::global().deleteAll();
  }
  void TearDown() override { Prefs::global().deleteAll(); }

  // A device 1 x 1 at `at`; the room must be built first.
  SwitcherObject& device(const std::string& name, Vec2 at) {
    auto& o = picture(name, {at.x, at.y, 0}, {1, 1}, true);
    auto& sw = o.addComponent<SwitcherObject>();
    sw.tappingSound = soundClip(name);
    return sw;
  }
  // Adds an effect as a child of the device and enters it in the device's list. It does not loop,
  // so it lasts `duration` seconds unless the test sets `looping` afterwards.
  ParticleEmitter& emitter(SwitcherObject& sw, float duration) {
    auto& o = world.createObject(sw.object().name + "Effect", &sw.object().node());
    auto& e = o.addComponent<ParticleEmitter>();
    e.duration = duration;
    e.looping = false;
    sw.arrayOfParticleSystems.emplace_back(&e);
    return e;
  }
  // The player is disabled from the start, so when a test finds it enabled, the switcher must have
  // done it.
  AnimPlayer& animated(const std::string& name) {
    auto& player = world.createObject(name).addComponent<AnimPlayer>();
    player.setEnabled(false);
    return player;
  }
  // Needs at least one frame after the device is made: a device without a channel gets one only
  // then, and this dereferences it unchecked.
  AudioChannel& channelOf(SwitcherObject& sw) { return *sw.audioSourceObject; }
};

// `touchCount` reads the opposite way to what one may expect: it is false once the device has been
// switched on and true once it has been switched off. The other tests here rely on this too.
TEST_F(SwitcherTest, ALoopingDeviceFlipsItsObjectsAndRunsItsSoundAndTheBathroomsAnimations) {
  buildRoom();
  SwitcherObject& shower = device("shower", {0, 0});
  auto& water = picture("Water", {0, -1, 0}, {1, 2});
  water.setActive(false);
  shower.arrayOfToTurnOn.emplace_back(&water);
  shower.isBathRoom = true;
  AnimPlayer& spray = animated("Spray");
  AnimPlayer& steam = animated("Steam");
  shower.s = Ref<SceneObject>(&spray.object());
  shower.l = Ref<SceneObject>(&steam.object());
  frame();
  ASSERT_TRUE(shower.audioSourceObject) << "a channel is made when the device has none";
  EXPECT_FLOAT_EQ(channelOf(shower).volume, 0.3f);

  // Press and release are separate steps here, since the pan is blocked only between them.
  down({0, 0});
  EXPECT_TRUE(panBlocked());
  up();
  EXPECT_FALSE(panBlocked());
  EXPECT_TRUE(water.activeSelf());
  EXPECT_TRUE(channelOf(shower).isPlaying());
  EXPECT_TRUE(spray.enabled() && steam.enabled());
  EXPECT_FALSE(shower.touchCount);

  // Off centre but inside the 1 x 1 device, which reaches 0.5 from its middle on each side. The
  // second tap must undo all that the first one did, and it also takes the clip off the channel.
  tap({0.4f, 0.4f});
  EXPECT_FALSE(water.activeSelf());
  EXPECT_FALSE(channelOf(shower).isPlaying());
  EXPECT_FALSE(channelOf(shower).clip);
  EXPECT_FALSE(spray.enabled() || steam.enabled());
  expectNoErrors();
}

// Covers both ways a device sounds: the lamp gives a one-shot per tap, the radio runs its channel.
// With sound off the one-shot is not played at all, while the channel keeps running at volume 0.
TEST_F(SwitcherTest, TheDevicesChannelFollowsTheVolumePreference) {
  struct Case {
    const char* name;
    int volume;  // -1: never written
    bool heard;
  };
  for (const Case& c : {Case{"first run", -1, true}, Case{"sound on", 1, true}, Case{"sound off", 0, false}}) {
    SCOPED_TRACE(c.name);
    Prefs::global().deleteAll();
    // Written before the devices exist, so they find the preference in place at their first frame.
    // For -1 the key stays absent, which must count as sound on.
    if (c.volume >= 0) Prefs::global().setInt("Volume", c.volume);
    buildRoom();
    SwitcherObject& lamp = device("lamp", {-3, 0});
    lamp.isParticleLoopBased = false;  // a click per tap
    SwitcherObject& radio = device("radio", {3, 0});
    frame();
    // Drops whatever was recorded up to here, so the one-shots counted below come from the two
    // taps alone.
    world.system<AudioSystem>().clearRecords();
    tap({-3, 0});
    tap({3, 0});
    frame();
    EXPECT_EQ(oneShots().size(), c.heard ? 1u : 0u) << "the lamp's click";
    EXPECT_TRUE(channelOf(radio).isPlaying()) << "the radio is on either way";
    EXPECT_FLOAT_EQ(channelOf(radio).volume, c.heard ? 0.3f : 0.0f) << "but heard only with sound on";
    // The next case builds a new room in the same world; without this the old lamp and radio would
    // still be there to answer its taps.
    world.clearSceneObjects();
  }
}

TEST_F(SwitcherTest, AParticleDevicePlaysItsEffectsWhileOn) {
  buildRoom();
  // The trailing underscore keeps the variable from hiding the fixture's `tap()`, which is called
  // below.
  SwitcherObject& tap_ = device("tap", {0, 0});
  tap_.isParticleSystemBased = true;
  ParticleEmitter& drops = emitter(tap_, 5);
  // A looping effect has no end of its own, so only the second tap can be what stops it.
  drops.looping = true;
  frame();
  tap({0, 0});
  EXPECT_TRUE(drops.isPlaying());
  EXPECT_TRUE(channelOf(tap_).isPlaying());
  tap({0, 0});
  EXPECT_FALSE(drops.isPlaying());
  EXPECT_FALSE(channelOf(tap_).isPlaying());
  EXPECT_TRUE(tap_.touchCount);
}

// The times run from the first tap: the second comes at about 0.5 s, the channel still plays at
// 1.8 s and is silent at 2.1 s. A timer counted from the second tap would have kept it playing
// until 2.5 s.
TEST_F(SwitcherTest, AOneShotBurstIsAlwaysASwitchOnAndTheFirstTimerSilencesTheChannel) {
  buildRoom();
  SwitcherObject& popper = device("popper", {0, 0});
  popper.isParticleSystemBased = true;
  popper.isParticleLoopBased = false;
  ParticleEmitter& burst = emitter(popper, 2);
  frame();
  tap({0, 0});
  EXPECT_TRUE(burst.isPlaying());
  runSeconds(0.5f);
  tap({0, 0});
  EXPECT_TRUE(popper.touchCount) << "still off: the next tap is another burst";
  EXPECT_FALSE(popper.isTapped);
  runSeconds(1.3f);
  EXPECT_TRUE(channelOf(popper).isPlaying());
  runSeconds(0.3f);
  EXPECT_FALSE(channelOf(popper).isPlaying()) << "2 s after the first tap, though the second restarted it";
}

TEST_F(SwitcherTest, TheCafeMachineFillsTheCupUnderItAndStopsAtOnceForAFullOne) {
  buildRoom();
  SwitcherObject& machine = device("machine", {0, 0});
  machine.isParticleSystemBased = true;
  machine.iscafe = true;
  ParticleEmitter& pour = emitter(machine, 3);
  // The machine is given the holder, not the cup; it has to find the cup among the holder's
  // children.
  auto& holder = world.createObject("CupSpot");
  holder.node().setPosition({0, -2, 0});
  machine.obj = Ref<SceneObject>(&holder);
  Interactable& cup = item("Cup", {0, 0, 0}, {10}, 0.5f, &holder.node());
  auto& fill = cup.object().addComponent<AnimPlayer>();
  fill.setEnabled(false);
  DrinkMarker& marker = cup.object().addComponent<DrinkMarker>();
  frame();

  tap({0, 0});
  EXPECT_FALSE(cup.isAllowToDrag) << "the cup stays under the machine while it fills";
  EXPECT_TRUE(fill.enabled());
  EXPECT_TRUE(pour.isPlaying());
  // A second tap during the filling breaks it off: the cup can be dragged again and its animation
  // stops.
  tap({0, 0});
  EXPECT_TRUE(cup.isAllowToDrag);
  EXPECT_FALSE(fill.enabled());
  EXPECT_FALSE(pour.isPlaying());

  marker.drink = true;
  tap({0, 0});
  EXPECT_FALSE(pour.isPlaying()) << "a full cup stops the machine at once";
  EXPECT_FALSE(channelOf(machine).isPlaying());
  EXPECT_TRUE(cup.isAllowToDrag);
  EXPECT_FALSE(machine.touchCount) << "it still counts as switching on";

  // The tap on the full cup left `touchCount` false, so the next tap would count as switching off.
  // Setting it to true makes that tap start a filling.
  machine.touchCount = true;  // the filling's end switches the machine off through SetAnimOff
  marker.drink = false;
  tap({0, 0});
  machine.SetAnimOff();
  EXPECT_FALSE(pour.isPlaying());
  EXPECT_TRUE(machine.touchCount);
  expectNoErrors();
}

TEST_F(SwitcherTest, APressReachesEverySwitcherUnderItButNoneWhileCoveredOrCarrying) {
  buildRoom();
  SwitcherObject& a = device("fan", {0, 0});
  SwitcherObject& b = device("lamp", {0.5f, 0});
  Interactable& ball = item("Ball", {-5, 0, 0});
  frame();
  // The fan spans x from -0.5 to 0.5 and the lamp from 0 to 1, so 0.25 lies on both.
  tap({0.25f, 0});
  EXPECT_FALSE(a.touchCount);
  EXPECT_FALSE(b.touchCount) << "overlapping devices both switch";

  GameManager::Instance(world).ForUI = true;
  down({0.25f, 0});
  EXPECT_FALSE(panBlocked());
  up();
  GameManager::Instance(world).ForUI = false;
  // The item is set as held directly, without a drag. The fan is still on from the first tap, so a
  // tap that got through would turn its `touchCount` true.
  mover().selectedItem = Ref<SceneObject>(&ball.object());
  tap({0.25f, 0});
  mover().selectedItem.reset();
  EXPECT_FALSE(a.touchCount) << "nothing switched while covered or while an item is held";
}

TEST_F(SwitcherTest, ADeviceThatStartsOnIsSwitchedOffByItsFirstTapAndResumesWhenShownAgain) {
  buildRoom();
  SwitcherObject& fan = device("fan", {0, 0});
  fan.isAlreadyOn = true;
  auto& blades = picture("Blades", {0, 1, 0}, {1, 1});
  fan.arrayOfToTurnOn.emplace_back(&blades);
  frame();
  // Hides and shows the device before any tap: being marked as already on is not enough to start
  // its channel when it is enabled.
  fan.object().setActive(false);
  fan.object().setActive(true);
  EXPECT_FALSE(channelOf(fan).isPlaying()) << "never tapped: enabling changes nothing";

  tap({0, 0});
  EXPECT_TRUE(fan.touchCount);
  EXPECT_FALSE(blades.activeSelf());
  tap({0, 0});
  EXPECT_TRUE(channelOf(fan).isPlaying());
  // Hiding silences the channel but keeps the on state, and showing the device again starts the
  // sound from that state.
  fan.object().setActive(false);
  EXPECT_FALSE(channelOf(fan).isPlaying());
  fan.object().setActive(true);
  EXPECT_TRUE(channelOf(fan).isPlaying()) << "back on as it was left";
}

}  // namespace
}  // namespace playrooms::testing
