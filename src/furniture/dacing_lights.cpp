/*
 * Tints the object's sprite with a colour drawn at random, at once on begin() and then again after
 * each random wait, in an endless sequence that ends with the object's deactivation.
 */
#include "furniture/dacing_lights.h"

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/sprite_view.h"

namespace playrooms {

namespace {
constexpr float kShortestWait = 0.5f;
constexpr float kLongestWait = 1.0f;
}  // namespace

void DacingLights::onEnable() { begin(); }
void DacingLights::start() { begin(); }

void DacingLights::begin() {
  setRandomColour();
  startSequence(*this, Change()).markAmbient();
}

void DacingLights::setRandomColour() {
  SpriteView* view = object().getComponent<SpriteView>();
  if (!view) throw SetupError("dancing lights need a SpriteView on their own object to tint");
  const int n = static_cast<int>(ColorToChange.size());
  // Draws are independent, so the same colour can come twice running; with one colour the tint
  // stays as it is.
  view->color = checkedAt(ColorToChange, Random::range(n), "ColorToChange");
}

Sequence DacingLights::Change() {
  // One chain for as long as the object stays active: each change waits anew.
  for (;;) {
    co_await wait(Random::range(kShortestWait, kLongestWait));
    setRandomColour();
  }
}

}  // namespace playrooms
