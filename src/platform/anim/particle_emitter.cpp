/*
 * Moves particles on game time and turns those in the air into one batch of quads. Enabling signs
 * the emitter in with EffectDraws, which asks effectBatch for the quads, while update hands the
 * frame's time to step. A step first moves the old particles and then emits new ones, which emit
 * places where they belong at the end of that step. Emission and particles are separate state, so
 * the list outlives stop() but not clear().
 */
#include "platform/anim/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/world.h"
#include "platform/render/render_view.h"

namespace playrooms {

void ParticleEmitter::play() {
  if (emitting_) return;
  emitting_ = true;
  elapsed_ = 0;
  pending_ = 0;
  for (int i = 0; i < burst; ++i) emit(0);
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::setLoopEmitting(bool on) {
  // A running one-shot does not count as a loop, so switching off leaves it alone.
  if (on == loopEmitting()) return;
  if (on) {
    play();
  } else {
    stop();
    clear();
  }
}

void ParticleEmitter::onEnable() {
  object().world().system<EffectDraws>().add(*this);
  if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
  stop();
  clear();
  if (auto* s = object().world().findSystem<EffectDraws>()) s->remove(*this);
}

void ParticleEmitter::update() { step(object().world().time().deltaTime); }

void ParticleEmitter::emit(float age) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Node& n = node();
  Vec2 up = n.rotation().rotate({0, 1, 0}).xy();
  // If the node's up direction points along z, its x and y vanish and give no angle; straight up
  // is used instead.
  float baseAngle = up.length() > 1e-6f ? std::atan2(up.y, up.x) : kPi / 2;
  // Draw order of the random numbers is fixed: direction, then start offset.
  float angle = baseAngle + (Random::value01() - 0.5f) * spreadAngle * kDegToRad;
  Particle p;
  p.position = n.position().xy();
  if (radius > 0) {
    float a = Random::range(0.0f, 2 * kPi);
    // The square root spreads the starts evenly over the area: a draw of 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area.
    float r = radius * std::sqrt(Random::value01());
    p.position = p.position + Vec2{std::cos(a), std::sin(a)} * r;
  }
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
  p.color = startColor;
  // Born `age` seconds before the end of this step: move it on by that much.
  p.position = p.position + p.velocity * age + Vec2{0, -0.5f * gravity * age * age};
  p.velocity.y -= gravity * age;
  p.age = age;
  // After a long frame a particle may already have outlived its lifetime at birth.
  if (p.age < lifetime) particles_.push_back(p);
}

void ParticleEmitter::step(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.position = p.position + p.velocity * dt + Vec2{0, -0.5f * gravity * dt * dt};
    p.velocity.y -= gravity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (!emitting_) return;

  double from = elapsed_;
  elapsed_ += dt;
  double until = looping ? elapsed_ : std::min<double>(elapsed_, duration);
  if (until > from && rate > 0) {
    // The n-th particle owed is born at from + (n - pending) / rate.
    double owed = pending_ + (until - from) * rate;
    // With rate 10, a step of 0.25 from 0 and nothing pending, 2.5 are owed: two are born at 0.1
    // and 0.2 with ages 0.15 and 0.05, and 0.5 stays pending, so the next is born at 0.3. The
    // small addend keeps rounding from losing a particle that is just due.
    int count = static_cast<int>(std::floor(owed + 1e-9));
    for (int k = 1; k <= count; ++k) {
      double born = from + (k - pending_) / rate;
      emit(static_cast<float>(std::max(0.0, elapsed_ - born)));
    }
    // That addend can push count just above owed, hence the floor at zero.
    pending_ = std::max(0.0, owed - count);
  }
  if (!looping && elapsed_ >= duration) emitting_ = false;
}

std::optional<DrawBatch> ParticleEmitter::effectBatch(const RenderView& view) const {
  if (particles_.empty() || startSize <= 0) return std::nullopt;
  DrawBatch b;
  b.sprite = sprite;
  b.placeholder = sprite && sprite->missing;
  b.layerIndex = object().world().sortingLayers().index(sortingLayerName);
  b.sortingOrder = sortingOrder;
  if (sprite) {
    int px = std::max(1, static_cast<int>(std::lround(startSize * view.pixelsPerUnit)));
    b.rasterWidth = b.rasterHeight = px;
  }
  float h = startSize * 0.5f;
  b.vertices.reserve(particles_.size() * 4);
  b.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    int base = static_cast<int>(b.vertices.size());
    b.vertices.push_back({{p.position.x - h, p.position.y - h}, {0, 1}, p.color});
    b.vertices.push_back({{p.position.x + h, p.position.y - h}, {1, 1}, p.color});
    b.vertices.push_back({{p.position.x + h, p.position.y + h}, {1, 0}, p.color});
    b.vertices.push_back({{p.position.x - h, p.position.y + h}, {0, 0}, p.color});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return b;
}

}  // namespace playrooms
