/*
 * Both clicks share one helper that takes the clip as a pointer to a SoundManager member, so the
 * lookup and its silent exits exist once.
 */
#include "menus/menu_sounds.h"

#include "input/sound_manager.h"

namespace playrooms {

namespace {
void playShared(World& world, AudioClipRef SoundManager::*clip) {
  SoundManager* s = SoundManager::shared(world).instance.get();
  if (!s || !s->effectSource) return;
  s->PlayEffect(s->*clip);
}
}  // namespace

void playButtonClick(World& world) { playShared(world, &SoundManager::buttonClick); }
void playSelectClick(World& world) { playShared(world, &SoundManager::SelectClick); }

}  // namespace playrooms
