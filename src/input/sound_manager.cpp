/*
 * Plays shared sounds on two channels: effects go out as one-shots that can overlap, while the
 * loop channel holds a single clip, so starting a loop replaces the one before.
 */
#include "input/sound_manager.h"

#include "platform/core/game_state.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace playrooms {

SoundManager::Shared& SoundManager::shared(World& world) { return GameState::of<Shared>(world); }

void SoundManager::awake() { shared(object().world()).instance = Ref<SoundManager>(this); }

void SoundManager::PlayEffect(const AudioClipRef& x) { effectSource->playOneShot(x); }

void SoundManager::PlayLoop(const AudioClipRef& x) {
  loopSource->clip = x;
  loopSource->play();
}

void SoundManager::StopLoop() {
  loopSource->stop();
  // Cleared so that a later play on this channel cannot bring the old loop back.
  loopSource->clip.reset();
}

void SoundManager::PlayCherUp() {
  // An empty list plays only the hit effect: there is nothing to cheer with.
  if (!arrayOfCheerUps.empty())
    effectSource->playOneShot(arrayOfCheerUps[static_cast<size_t>(Random::range(static_cast<int>(arrayOfCheerUps.size())))]);
  effectSource->playOneShot(hitPSEffect);
}

}  // namespace playrooms
