/*
 * Holds an action back until someone has kept a finger on a moving dot for holdSeconds. A request
 * enters through ask or AskToOpen, and open stores its callback, raises GameManager.ForUI and
 * shows the panel. While asking_ is true, update moves the dot and counts the hold; when the hold
 * is long enough it closes the gate and runs the callback. Cancel goes through the same close but
 * drops the callback.
 */
#include "menus/parental_gate.h"

#include <cmath>

#include "input/game_manager.h"
#include "menus/menu_sounds.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

void ParentalGate::ask(World& world, std::function<void()> passed) {
  ParentalGate* gate = world.findComponent<ParentalGate>();
  if (!gate) {
    Log::warning("Parental gate: this scene has none, so nothing is opened outside the game");
    return;
  }
  gate->open(std::move(passed));
}

// A slow figure of eight: about 150 reference pixels a second, which an adult follows with ease
// and a small child does not keep up with for three seconds.
Vec2 ParentalGate::dotOffset(double seconds) {
  // The result is a fraction of dotTravel, x within 1 and y within 0.6 either way; at the default
  // 300 the dot reaches 300 pixels sideways and 180 up or down. Both sines start at zero, so it
  // leaves its start without a jump.
  const double t = seconds * 0.55;
  return {static_cast<float>(std::sin(t)), static_cast<float>(0.6 * std::sin(2 * t))};
}

void ParentalGate::start() {
  if (dot) dotStart_ = dot->node().localPosition();
  // A request made before start has run keeps its panel.
  if (panel && !asking_) panel->setActive(false);
}

void ParentalGate::AskToOpen(const std::string& url) {
  open([url] { Device::openURL(url); });
}

void ParentalGate::open(std::function<void()> passed) {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  // A second request replaces the callback and restarts the hold, but must not save ForUI again:
  // it is already true by then, and close would leave it set.
  if (!asking_) savedForUI_ = g.ForUI;
  passed_ = std::move(passed);
  asking_ = true;
  held_ = 0;
  openedAt_ = w.time().realtime;
  g.ForUI = true;
  if (dot) dot->node().setLocalPosition(dotStart_);
  if (progress) progress->node().setLocalScale({0, 1, 1});
  if (panel) panel->setActive(true);
  Log::info("Parental gate: asking");
}

void ParentalGate::Cancel() {
  if (!asking_) return;
  playButtonClick(object().world());
  close();
  Log::info("Parental gate: closed without passing");
}

void ParentalGate::close() {
  asking_ = false;
  held_ = 0;
  passed_ = nullptr;
  GameManager::Instance(object().world()).ForUI = savedForUI_;
  if (panel) panel->setActive(false);
}

bool ParentalGate::fingerOnDot() const {
  World& w = object().world();
  const Input& in = w.input();
  if (!in.pointerHeld() || !dot) return false;
  std::optional<ScreenRect> r = w.system<UiSystem>().rectOf(*dot);
  if (!r) return false;
  // slack is measured on a screen 720 high, so at a height of 1080 the default 40 becomes 60
  // screen pixels.
  const float px = slack * static_cast<float>(w.screen().height) / 720.0f;
  const Vec2 p = in.pointerPosition();
  return p.x >= r->x - px && p.x <= r->x + r->width + px && p.y >= r->y - px && p.y <= r->y + r->height + px;
}

void ParentalGate::update() {
  if (!asking_) return;
  World& w = object().world();
  const double since = w.time().realtime - openedAt_;
  if (dot) {
    Vec2 o = dotOffset(since);
    dot->node().setLocalPosition({dotStart_.x + o.x * dotTravel, dotStart_.y + o.y * dotTravel, dotStart_.z});
  }
  // Any break (a lift, a slip off the dot) starts the count again.
  held_ = fingerOnDot() ? held_ + w.time().unscaledDeltaTime : 0;
  if (progress) progress->node().setLocalScale({std::min(1.0f, held_ / holdSeconds), 1, 1});
  if (held_ < holdSeconds) return;
  // close empties passed_, so the callback is moved out first. It runs last, with ForUI restored
  // and the panel hidden, and may therefore open the gate again.
  std::function<void()> passed = std::move(passed_);
  close();
  Log::info("Parental gate: passed");
  if (passed) passed();
}

}  // namespace playrooms
