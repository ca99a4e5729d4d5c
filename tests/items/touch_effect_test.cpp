// Item touch effects: an item that tips over, pours and sounds while held, and comes back upright
// when let go, however short the hold.
#include "items/interactable_event_handler.h"
#include "items/room_fixture.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_system.h"

namespace playrooms::testing {
namespace {

AudioClipRef pourSound() {
  return AudioLibrary::fromRecipeText("sounds/pour.sound.json",
                                      R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.5}]})");
}

// Angles compared the shorter way round.
float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

class TouchEffectTest : public Room {
 protected:
  Interactable* pourer = nullptr;
  InteractableEventHandler* effect = nullptr;
  ParticleEmitter* grains = nullptr;

  // A pourer standing on the floor at 15 degrees, tipping to 120 while held.
  void buildPourer(bool withGrainsAndSound) {
    ground("Floor", {0, -3, 0});
    pourer = &item("Pourer", {0, -2.6f, 0});
    pourer->isAlreadyOnGround = true;
    pourer->node().setEulerAngles({0, 0, 15});
    effect = &pourer->object().addComponent<InteractableEventHandler>();
    effect->rotationAngle = 120;
    if (withGrainsAndSound) {
      auto& spout = world.createObject("Grains", &pourer->node());
      grains = &spout.addComponent<ParticleEmitter>();
      effect->grainPS = Ref<ParticleEmitter>(grains);
      effect->soundToPlay = pourSound();
    }
    buildRoom();
    frame();
  }
  float angle() const { return pourer->node().eulerAngles().z; }
  AudioChannel& loop() const { return *sound->loopSource; }
};

TEST_F(TouchEffectTest, HeldItTipsPoursAndSoundsLetGoItTurnsBackAndStops) {
  buildPourer(true);
  EXPECT_NEAR(effect->initialAngle, 15, 1e-3);
  down({0, -2.6f});
  EXPECT_TRUE(grains->isPlaying());
  EXPECT_TRUE(loop().isPlaying());
  EXPECT_EQ(loop().clip, effect->soundToPlay);
  runSeconds(0.25f);
  EXPECT_GT(angleGap(angle(), 15), 10) << "on its way over";
  EXPECT_GT(angleGap(angle(), 120), 10);
  runSeconds(0.3f);
  EXPECT_LT(angleGap(angle(), 120), 0.1f) << "tipped within 0.5 s";
  up();
  runSeconds(0.05f + 0.2f + 0.05f);
  EXPECT_LT(angleGap(angle(), 15), 0.1f) << "upright again within 0.2 s of the release";
  EXPECT_FALSE(grains->isPlaying());
  EXPECT_FALSE(loop().isPlaying());
  EXPECT_EQ(loop().clip, nullptr);
}

TEST_F(TouchEffectTest, AQuickReleaseStillEndsUpright) {
  // The tip takes 0.5 s and the turn back 0.2 s: a hold shorter than the tip must not let the
  // tip finish after the turn back.
  buildPourer(false);
  for (float hold : {0.02f, 0.1f, 0.3f, 0.45f}) {
    SCOPED_TRACE("held " + std::to_string(hold) + " s");
    runSeconds(0.5f);  // the last drop has settled
    ASSERT_FALSE(ItemMover::stop(world));
    down({pourer->node().position().x, pourer->node().position().y});
    ASSERT_EQ(held(), &pourer->object());
    runSeconds(hold);
    up();
    runSeconds(1.0f);
    EXPECT_LT(angleGap(angle(), 15), 0.1f) << angle();
  }
}

TEST_F(TouchEffectTest, WithoutParticlesOrSoundItOnlyTurns) {
  buildPourer(false);
  down({0, -2.6f});
  runSeconds(0.6f);
  EXPECT_LT(angleGap(angle(), 120), 0.1f);
  up();
  runSeconds(0.5f);
  EXPECT_LT(angleGap(angle(), 15), 0.1f);
  for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace playrooms::testing
