#include "furniture/handling_sounds_of_instruments.h"

#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

bool HandlingSoundsOfInstruments::musicOn() { return Prefs::global().getInt("Music") == 1; }

// The holder's own channel is taken on first use: enabling at creation comes before the first
// frame, and an instrument may already stand on the holder then.
AudioChannel& HandlingSoundsOfInstruments::channel() {
  if (!myAudio) myAudio = Ref<AudioChannel>(object().getComponent<AudioChannel>());
  return *myAudio;
}

void HandlingSoundsOfInstruments::start() {
  AudioChannel& c = channel();
  if (isPlayOnAwake) c.volume = 0;
  else c.playOnAwake = false;
}

void HandlingSoundsOfInstruments::onEnable() {
  if (node().childCount() == 0) return;
  AudioChannel& c = channel();
  if (musicOn()) {
    if (!isPlayOnAwake) c.play();
    c.volume = 1;
  } else {
    if (!isPlayOnAwake) c.stop();
    c.volume = 0;
  }
}

void HandlingSoundsOfInstruments::update() {
  const bool standing = node().childCount() > 0;
  if (!hasChild && standing) {
    hasChild = true;
    if (musicOn()) {
      if (!isPlayOnAwake) channel().play();
      channel().volume = 1;
    }
  } else if (hasChild && !standing) {
    hasChild = false;
    if (!isPlayOnAwake) channel().stop();
    channel().volume = 0;
  }
}

}  // namespace playrooms
