/*
 * Checks the curtains and the lamp each frame and turns the answer into stars, a sound and a
 * dimming fade. A sound is due only when nightNow differs from the stored isNight, which show then
 * updates.
 */
#include "furniture/room_night.h"

#include <algorithm>

#include "furniture/curtain_handler.h"
#include "furniture/switcher_object.h"
#include "input/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

bool RoomNight::nightNow() const {
  // Without this the loop would pass with nothing to check, and a room with no curtains could
  // count as dark.
  if (curtains.empty()) return false;
  for (const Ref<CurtainHandler>& c : curtains)
    if (c->CurrentState() != curtainState::close) return false;
  // SwitcherObject.touchCount is true while the device is off.
  return !lamp || lamp->touchCount;
}

void RoomNight::show(bool night) {
  isNight = night;
  if (SceneObject* s = stars.get()) s->setActive(night);
}

void RoomNight::start() {
  dimming->color.a = 0;
  show(false);
}

void RoomNight::update() {
  World& world = object().world();
  const bool night = nightNow();
  if (!started_) {
    // The room's first look (the curtains shut themselves at start) comes without a sound.
    started_ = true;
    show(night);
    dimming->color.a = night ? nightAlpha : 0;
    return;
  }
  if (night != isNight) {
    show(night);
    const AudioClipRef& sound = night ? nightSound : daySound;
    if (sound) SoundManager::in(world).PlayEffect(sound);
  }
  SpriteView& dim = *dimming;
  const float target = isNight ? nightAlpha : 0;
  // A full fade takes fadeSeconds: with nightAlpha 0.6 and 2 s, a 0.5 s frame moves 0.15. The
  // floor avoids dividing by zero.
  const float step = nightAlpha * world.time().deltaTime / std::max(fadeSeconds, 0.01f);
  dim.color.a = dim.color.a < target ? std::min(target, dim.color.a + step) : std::max(target, dim.color.a - step);
}

}  // namespace playrooms
