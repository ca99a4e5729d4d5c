/*
 * Registers itself as the world's current instance in awake, then finds its player and plays the
 * opening clip in start.
 */
#include "menus/splash_controller.h"

#include "platform/anim/anim_player.h"
#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"

namespace playrooms {

SplashController* SplashController::Instance(World& world) { return GameState::of<Shared>(world).instance.get(); }

void SplashController::awake() { GameState::of<Shared>(object().world()).instance = Ref<SplashController>(this); }

void SplashController::start() {
  myAnimator = Ref<AnimPlayer>(object().getComponent<AnimPlayer>());
  OpenSplash();
}

void SplashController::playClip(const Clip& clip) {
  // A scene may leave either clip unset. With a clip set, myAnimator is needed, so CloseSplash has
  // to wait until start has run.
  if (!clip) return;
  myAnimator->play(clip->name);
}

void SplashController::OpenSplash() { playClip(openingAnimation); }
void SplashController::CloseSplash() { playClip(closingAnimation); }

}  // namespace playrooms
