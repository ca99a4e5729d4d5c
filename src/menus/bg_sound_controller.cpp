/*
 * Keeps one controller per world: the first awake claims the shared slot and marks its object to
 * survive loads, and a later copy destroys its own object. Both static lookups can return null, so
 * callers must test the result.
 */
#include "menus/bg_sound_controller.h"

#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

BgSoundController* BgSoundController::Instance(World& world) {
  return GameState::of<Shared>(world).instance.get();
}

AudioChannel* BgSoundController::music(World& world) {
  BgSoundController* c = Instance(world);
  return c ? c->object().getComponent<AudioChannel>() : nullptr;
}

void BgSoundController::awake() {
  Shared& s = GameState::of<Shared>(object().world());
  if (s.instance && s.instance.get() != this) {
    object().world().destroy(object());
    return;
  }
  s.instance = Ref<BgSoundController>(this);
  object().surviveSceneLoad = true;
}

}  // namespace playrooms
