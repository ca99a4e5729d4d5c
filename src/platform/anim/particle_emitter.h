// ParticleEmitter: a simple particle effect, stepped on game time and drawn as sprite quads.
//
// play() starts emitting (a playing emitter is left as it is); stop() ends the emission and
// lets the particles in the air live out their lifetime; a one-shot emitter stops by itself
// after `duration`. Each particle keeps the start colour it was born with. Particles leave the
// emitter in world space, along the node's up direction turned by up to half `spreadAngle` to
// either side, and fall with `gravity`. Deactivating the object stops the effect and clears it.
// Random numbers come from the shared Random source, so seeded runs repeat exactly.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/effect_draws.h"
#include "platform/core/component.h"
#include "platform/core/sprite.h"

namespace playrooms {

struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  Color color;
};

class ParticleEmitter : public Component, public EffectDrawer {
 public:
  bool playOnAwake = false;  // plays whenever the emitter is enabled
  float duration = 5;   // seconds of emission of one play
  bool looping = true;  // emits again and again (duration only paces nothing then)
  Color startColor;
  float rate = 10;         // particles per second
  int burst = 0;           // particles emitted at once when played
  float lifetime = 1;      // seconds
  float speed = 1;         // world units per second
  float spreadAngle = 0;   // degrees, the whole cone
  float radius = 0;        // particles start anywhere within this circle around the node
  float gravity = 0;       // world units per second², downward
  float startSize = 0.2f;  // world units across
  int maxParticles = 1000;
  Sprite sprite;           // none: flat squares of the particle colour
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void play();
  void stop();
  void clear() { particles_.clear(); }
  bool isPlaying() const { return emitting_; }
  // A looping effect runs: how a remembered room keeps it (a burst is over once a room rests).
  bool loopEmitting() const { return emitting_ && looping; }
  // Starts the loop, or stops it and clears what is in the air.
  void setLoopEmitting(bool on);
  // Emitting or with particles still in the air.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // One step of `dt` seconds of game time (the update moment calls it).
  void step(float dt);

  void onEnable() override;
  void onDisable() override;
  void update() override;
  std::optional<DrawBatch> effectBatch(const RenderView& view) const override;

 private:
  void emit(float age);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  double elapsed_ = 0;  // since play
  double pending_ = 0;  // fractional particles owed by the rate
};

}  // namespace playrooms
