// KeyLock: the lock of a cell's gate, opened with a key. A key (an item tagged keyTag) carried
// onto the lock's trigger while the gate is shut turns in it: the lock clicks and the gate slides
// open as at a tap. A key that merely lies there, and the lock of an open or sliding gate, do
// nothing. The trigger moves with the gate when it is the gate's child.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class CellDoorHandler;

class KeyLock : public Behaviour {
 public:
  Ref<CellDoorHandler> cell;   // the cell whose gate the lock holds shut
  std::string keyTag = "Key";  // the tag of the items that open it
  AudioClipRef unlockSound;    // the lock's click as the key turns; none for silence

  void onTriggerEnter(Collider& other) override;
  // A key held in the lock while the gate still slides shut opens it once the gate is home.
  void onTriggerStay(Collider& other) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void tryKey(Collider& other);
};

}  // namespace playrooms
