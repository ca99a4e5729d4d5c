/*
 * Keeps a fixed set of balloons rising through the main camera's view and lets touches pop them.
 * start creates the objects once; a balloon that is popped or leaves the top is not destroyed but
 * sent off again by launch, so their number stays the same. update moves them first and then hands
 * each new touch to popAt, which therefore tests this frame's positions.
 */
#include "menus/pop_balloons.h"

#include <cmath>

#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/camera.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr float kSway = 0.25f;        // world units either way
constexpr float kTouchSlack = 1.25f;  // the touch area is this much bigger than the drawing
}  // namespace

void PopBalloons::start() {
  World& world = object().world();
  camera_ = Ref<Camera>(Camera::main(world));
  channel_ = Ref<AudioChannel>(object().getComponent<AudioChannel>());
  if (!channel_) {
    AudioChannel& c = object().addComponent<AudioChannel>();
    c.playOnAwake = false;
    channel_ = Ref<AudioChannel>(&c);
  }
  balloons_.resize(static_cast<size_t>(std::max(0, count)));
  for (size_t i = 0; i < balloons_.size(); ++i) {
    SceneObject& o = world.createObject("Balloon", &node());
    SpriteView& view = o.addComponent<SpriteView>();
    view.sortingOrder = sortingOrder;
    balloons_[i].view = Ref<SpriteView>(&view);
    launch(balloons_[i], true);
  }
}

void PopBalloons::launch(Balloon& b, bool anywhere) {
  const Camera& camera = *camera_;
  const Vec3 c = camera.node().position();
  // Keeps the centre in from the sides: 0.96 units at the default size of 1.6, where half a
  // balloon is 0.8. The sway comes on top of that.
  const float halfW = camera.halfWidth() - size * 0.6f, halfH = camera.orthographicSize;
  b.x = c.x + Random::range(-halfW, halfW);
  // At the start they are spread over the view; later ones set off from below it.
  b.y = anywhere ? c.y + Random::range(-halfH, halfH) : c.y - halfH - size * Random::range(0.6f, 2.0f);
  // A random point in the sway's full turn, so that the balloons do not swing in step.
  b.phase = Random::range(0.0f, 6.2832f);
  if (!balloonSprites.empty()) b.view->sprite = balloonSprites[static_cast<size_t>(Random::range(static_cast<int>(balloonSprites.size())))];
  Node& n = b.view->node();
  const float tall = b.view->sprite ? b.view->sprite->size().y : 0;
  // Scales by height: a sprite 3.2 units tall is drawn at 0.5 for a size of 1.6. With no sprite
  // the scale stays 1.
  const float scale = tall > 0 ? size / tall : 1.0f;
  n.setLocalScale({scale, scale, 1});
  n.setPosition({b.x, b.y, 0});
}

bool PopBalloons::popAt(Vec2 p) {
  // The topmost balloon under the finger: the one drawn last.
  for (auto it = balloons_.rbegin(); it != balloons_.rend(); ++it) {
    const Vec3 at = it->view->node().position();
    // At size 1.6 the radius is 1.0 instead of the drawn 0.8.
    const float r = size * 0.5f * kTouchSlack;
    if ((Vec2{at.x, at.y} - p).length() > r) continue;
    ++popped_;
    if (popSound) channel_->playOneShot(popSound);
    if (burst) {
      burst->node().setPosition({at.x, at.y, 0});
      burst->play();
    }
    launch(*it, false);
    return true;
  }
  return false;
}

void PopBalloons::update() {
  World& world = object().world();
  const float dt = world.time().deltaTime;
  const Camera& camera = *camera_;
  const float top = camera.node().position().y + camera.orthographicSize + size;
  for (Balloon& b : balloons_) {
    b.y += riseSpeed * dt;
    b.phase += dt * 1.7f;
    if (b.y > top) launch(b, false);
    // The sway is added only to the drawn position; b.x keeps the middle line, so the balloon does
    // not drift.
    b.view->node().setPosition({b.x + kSway * std::sin(b.phase), b.y, 0});
  }
  // Every finger that came down this frame pops what it lands on.
  for (const Touch& t : world.input().touches()) {
    if (t.phase != TouchPhase::Began) continue;
    const Vec3 w = camera.screenToWorldPoint({t.position.x, t.position.y, 0});
    popAt({w.x, w.y});
  }
}

std::vector<Vec2> PopBalloons::balloonPositions() const {
  std::vector<Vec2> out;
  for (const Balloon& b : balloons_) {
    const Vec3 p = b.view->node().position();
    out.push_back({p.x, p.y});
  }
  return out;
}

}  // namespace playrooms
