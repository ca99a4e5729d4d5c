#include "input/sound_manager.h"

#include "platform/core/random.h"

namespace playrooms {

void SoundManager::awake() { instance = Ref<SoundManager>(this); }

void SoundManager::PlayEffect(const AudioClipRef& x) { effectSource->playOneShot(x); }

void SoundManager::PlayLoop(const AudioClipRef& x) {
  loopSource->clip = x;
  loopSource->play();
}

void SoundManager::StopLoop() {
  loopSource->stop();
  loopSource->clip.reset();
}

void SoundManager::PlayCherUp() {
  // An empty list plays only the hit effect: there is nothing to cheer with.
  if (!arrayOfCheerUps.empty())
    effectSource->playOneShot(arrayOfCheerUps[static_cast<size_t>(Random::range(static_cast<int>(arrayOfCheerUps.size())))]);
  effectSource->playOneShot(hitPSEffect);
}

}  // namespace playrooms
