// The café cup under the drinks machine: the end of its filling switches the machine off and
// frees the full cup, and a reset of the cup empties it again.
#include "characters/aniamtor_stop.h"
#include "characters/character_room.h"
#include "furniture/furniture_types.h"
#include "furniture/switcher_object.h"

namespace playrooms::testing {
namespace {

// Drives a tap on the machine through to a full cup and back to an empty one. SetUp wires the
// parts in a ring: the machine's obj is the holder, the cup hangs under the holder with the
// filling player and the marker on it, and the marker's off points back at the machine. A tap
// starts steam and filling and locks the cup; StopAnim on the marker ends that state, and ResetMe
// on the cup clears it.
class CafeCupTest : public CharacterRoom {
 protected:
  SwitcherObject* machine = nullptr;
  Interactable* cup = nullptr;
  AniamtorStop* marker = nullptr;
  AnimPlayer* filling = nullptr;
  ParticleEmitter* steam = nullptr;

  void SetUp() override {
    CharacterRoom::SetUp();
    registerFurnitureTypes(TypeRegistry::global());
    buildRoom();
    auto& machineObject = world.createObject("Machine");
    machineObject.node().setPosition({0, 1, 0});
    machineObject.addComponent<BoxCollider>().setSize({2, 2});
    auto& steamObject = world.createObject("Steam", &machineObject.node());
    steam = &steamObject.addComponent<ParticleEmitter>();
    machine = &machineObject.addComponent<SwitcherObject>();
    machine->isParticleSystemBased = true;
    machine->iscafe = true;
    machine->tappingSound = voice("machine_hum");
    machine->arrayOfParticleSystems.emplace_back(steam);

    auto& holder = area("Holder", {0, -1, 0}, {1, 1}, {});
    machine->obj = Ref<SceneObject>(&holder.object());
    cup = &item("Cup", {0, 0, 0}, {6}, 0.8f, &holder.object().node());
    cup->ChildOfPAO = true;
    cup->setMySpriteOnReset = true;
    accept(*cup, holder);
    auto& drinkFill = world.createObject("Fill", &cup->node());
    drinkFill.addComponent<SpriteView>().sprite = boxSprite(0.3f, 0.5f);
    filling = &cup->object().addComponent<AnimPlayer>();
    filling->clipList = {namedClip("fill", false)};
    // Starts disabled, so that finding it enabled after the tap proves that the tap started the
    // filling.
    filling->setEnabled(false);
    marker = &cup->object().addComponent<AniamtorStop>();
    marker->off = Ref<SceneObject>(&machineObject);
    frame();
  }
};

TEST_F(CafeCupTest, TheEndOfTheFillingSwitchesTheMachineOffAndFreesTheFullCupAndAResetEmptiesIt) {
  // The machine's box spans y 0 to 2 and the holder's y -1.5 to -0.5, so a tap at 1.5 lands on the
  // machine alone.
  down({0, 1.5f});
  up();
  EXPECT_FALSE(cup->isAllowToDrag) << "locked while it fills";
  EXPECT_TRUE(filling->enabled());
  EXPECT_TRUE(steam->isPlaying());

  marker->StopAnim();  // the filling clip's last event
  EXPECT_TRUE(marker->drink);
  EXPECT_TRUE(cup->isAllowToDrag);
  EXPECT_FALSE(steam->isPlaying());
  EXPECT_FALSE(machine->audioSourceObject->isPlaying());

  cup->ResetMe();
  EXPECT_FALSE(marker->drink) << "a reset cup is empty again";
  EXPECT_FALSE(filling->enabled());

  // The flag is raised by hand because the reset has just cleared it; setdrinkon must lower it,
  // whatever its name suggests.
  marker->drink = true;
  marker->setdrinkon();
  EXPECT_FALSE(marker->drink);
  for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(CafeCupTest, AMachineWithoutItsSwitcherIsLoggedAndTheCupStaysAsItWas) {
  auto& elsewhere = world.createObject("NotAMachine");
  marker->off = Ref<SceneObject>(&elsewhere);
  // Run through guarded so that the failed lookup ends up in the log, which is searched below. The
  // drink flag must still be false, so StopAnim may not raise it before it has found the switcher.
  world.guarded(marker, "StopAnim", [&] { marker->StopAnim(); });
  EXPECT_FALSE(marker->drink);
  bool logged = false;
  for (const LogLine& l : Log::lines()) logged = logged || l.text.find("has no SwitcherObject") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace playrooms::testing
