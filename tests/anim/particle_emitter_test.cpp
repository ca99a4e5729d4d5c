// Particles: emission rate, lifetime, one-shot duration, motion, colours, determinism, drawing.
#include <gtest/gtest.h>

#include "platform/anim/particle_emitter.h"
#include "platform/core/random.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/world.h"
#include "platform/render/draw_sources.h"

using namespace playrooms;

namespace {

// Steps a bare world by hand with a chosen frame length and then reads the emitter's live particle
// list, so the expected counts follow from rate, time and lifetime. The fixture's one emitter is
// reconfigured by plain field writes before play(). The repeatability test builds separate worlds
// instead, and the last test follows the particles into the draw list.
struct ParticleTest : testing::Test {
  World world;
  SceneObject& obj = world.createObject("Bubbles");
  ParticleEmitter& fx = obj.addComponent<ParticleEmitter>();
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

TEST_F(ParticleTest, EmitsAtTheRateAndParticlesDieAfterTheirLifetime) {
  fx.rate = 10;
  fx.lifetime = 0.5f;
  fx.play();
  frames(1, 0.1f);
  EXPECT_EQ(fx.particles().size(), 1u);
  frames(19, 0.1f);
  EXPECT_EQ(fx.particles().size(), 5u);  // rate × lifetime once steady
  for (auto& p : fx.particles()) EXPECT_LT(p.age, 0.5f);
  fx.stop();
  EXPECT_FALSE(fx.isPlaying());
  // Five particles are alive, born 0.1 s apart. Four frames age the newest to about 0.4 s, still
  // under 0.5, and the fifth frame ends it.
  frames(4, 0.1f);
  EXPECT_EQ(fx.particles().size(), 1u);  // the ones in the air live out their lifetime
  frames(1, 0.1f);
  EXPECT_FALSE(fx.isAlive());
}

TEST_F(ParticleTest, OneShotEmitsForItsDurationWhateverTheFrameRate) {
  for (float dt : {0.1f, 1 / 60.0f, 0.7f}) {
    SCOPED_TRACE(dt);
    // The lifetime of 100 s keeps every particle, so the size counts all that were emitted; those
    // of the previous pass must go first.
    fx.clear();
    fx.looping = false;
    fx.duration = 2;
    fx.rate = 15;
    fx.lifetime = 100;
    fx.play();
    fx.play();  // already playing: no restart
    for (float t = 0; t < 3; t += dt) world.frame(dt);
    EXPECT_NEAR(static_cast<int>(fx.particles().size()), 30, 1);
    EXPECT_FALSE(fx.isPlaying());
  }
}

TEST_F(ParticleTest, ParticlesMoveFallAndKeepTheirStartColour) {
  fx.rate = 0;
  fx.burst = 1;
  fx.speed = 0;
  fx.gravity = 2;
  fx.lifetime = 10;
  obj.node().setPosition({1, 3, 0});
  fx.startColor = {1, 0, 0, 1};
  fx.play();
  fx.startColor = {0, 0, 1, 1};  // bubbles already in the air keep their colour
  // Gravity has to be integrated exactly: adding velocity times dt after updating the velocity
  // would drop 0.5 and then 1, ending at 1.5 instead of 2.
  frames(2, 0.5f);
  ASSERT_EQ(fx.particles().size(), 1u);
  EXPECT_FLOAT_EQ(fx.particles()[0].position.x, 1);
  EXPECT_FLOAT_EQ(fx.particles()[0].position.y, 2);  // 3 − ½·2·1²
  EXPECT_EQ(fx.particles()[0].color, (Color{1, 0, 0, 1}));
  world.time().timeScale = 0;
  frames(3, 0.5f);
  EXPECT_FLOAT_EQ(fx.particles()[0].position.y, 2);
  obj.setActive(false);  // the platform stops effects on inactive objects
  EXPECT_FALSE(fx.isAlive());
}

TEST_F(ParticleTest, SeededRunsRepeatExactly) {
  auto run = [&](uint32_t seed) {
    World w;
    auto& e = w.createObject("Fx").addComponent<ParticleEmitter>();
    e.spreadAngle = 120;
    e.radius = 0.5f;
    e.rate = 30;
    // The generator is shared by all worlds, so it is seeded just before the emitter starts
    // drawing from it.
    Random::seed(seed);
    e.play();
    for (int i = 0; i < 30; ++i) w.frame(1 / 60.0f);
    std::vector<float> out;
    for (auto& p : e.particles()) out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.velocity.y});
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // 30 frames of 1/60 s at rate 30 give 15 particles, with four floats stored for each.
  EXPECT_EQ(a.size(), 15u * 4);
}

TEST_F(ParticleTest, DrawnAsOneBatchOfQuadsOnItsLayer) {
  fx.rate = 0;
  fx.burst = 3;
  fx.startSize = 0.5f;
  fx.sortingLayerName = "Drag_Layer";
  fx.sortingOrder = 4;
  fx.play();
  world.frame(0.01f);
  DrawList list;
  world.system<DrawSources>().collect(list);
  ASSERT_EQ(list.batches().size(), 1u);
  const DrawBatch& b = list.batches()[0];
  EXPECT_EQ(b.vertices.size(), 12u);
  EXPECT_EQ(b.indices.size(), 18u);
  EXPECT_EQ(b.layerIndex, SortingLayers::index("Drag_Layer"));
  EXPECT_EQ(b.sortingOrder, 4);
  EXPECT_NEAR(b.vertices[2].position.x - b.vertices[0].position.x, 0.5f, 1e-6);
  fx.setEnabled(false);
  // The same list is passed again, so collect() must replace the earlier batch, not add to it.
  world.system<DrawSources>().collect(list);
  EXPECT_TRUE(list.batches().empty());
}

}  // namespace
