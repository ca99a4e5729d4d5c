#include "furniture/blink_effect.h"

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/sprite_view.h"

namespace playrooms {

void BlinkEffect::onEnable() { startSequence(*this, blinkEffect()).markAmbient(); }
void BlinkEffect::start() { startSequence(*this, blinkEffect()).markAmbient(); }

void BlinkEffect::setAlpha(float alpha) {
  SpriteView* view = object().getComponent<SpriteView>();
  if (!view) throw SetupError("a blink needs a SpriteView on its own object");
  view->color = Color{1, 1, 1, alpha};
}

Sequence BlinkEffect::blinkEffect() {
  // A wait of 0 still lasts one frame, so the shortest blink is one frame long.
  for (;;) {
    setAlpha(0);
    time = Random::value01();
    co_await wait(time);
    setAlpha(1);
    time = Random::value01();
    co_await wait(time);
  }
}

}  // namespace playrooms
