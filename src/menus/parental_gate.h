// ParentalGate: stands before everything that leaves the game (the store page, the privacy
// policy page). It shows its panel with a dot that wanders slowly over it; whoever presses the
// dot and keeps the finger on it while it moves, for holdSeconds without a break, passes. A
// child's taps and a finger held still are never enough. Closing the panel (its close button
// calls Cancel) drops the request. The gate runs on real time, so it also works over the
// paused settings popup.
//
// Put the behaviour on an active UI object whose child `panel` starts hidden; the panel should
// hold a full-screen image so that nothing below takes touches while it asks.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace playrooms {

class World;

class ParentalGate : public Behaviour {
 public:
  Ref<SceneObject> panel;     // shown while the gate asks
  Ref<SceneObject> dot;       // the UI object to follow; its local position is driven here
  Ref<SceneObject> progress;  // optional: its local x scale grows from 0 to 1 with the hold
  float holdSeconds = 3;
  float dotTravel = 300;  // how far the dot wanders from its start, reference pixels
  float slack = 40;       // how far outside the dot's rect the finger may stray, reference pixels

  // Asks the scene's gate; `passed` runs once an adult has passed it. With no gate in the
  // scene nothing leaves the game (logged).
  static void ask(World& world, std::function<void()> passed);
  // Where the dot is `seconds` after the gate opened, from its start, in reference pixels.
  static Vec2 dotOffset(double seconds);

  // Button actions: ask before opening this address; close the gate without passing.
  void AskToOpen(const std::string& url);
  void Cancel();

  bool asking() const { return asking_; }
  float heldSeconds() const { return held_; }

  void start() override;
  void update() override;

 private:
  void open(std::function<void()> passed);
  void close();
  bool fingerOnDot() const;

  std::function<void()> passed_;
  bool asking_ = false;
  bool savedForUI_ = false;
  double openedAt_ = 0;
  float held_ = 0;
  Vec3 dotStart_;
};

}  // namespace playrooms
