// EatenInHand: food or a drink that a character in the room eats or sips once it is put into one
// of its hands. Food goes in `bites` munches, smaller at each, and is gone with the last; a
// little later it comes back home (its tray, its basket, its shelf) as if sent there. A drink is
// sipped only when full (its cup's drink marker says so), `bites` sips, and then stays in the
// hand, empty. While it is eaten or sipped the finger cannot take it.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class CharacterManager;
class Interactable;

class EatenInHand : public Behaviour {
 public:
  int bites = 3;                     // munches (or sips) from whole to gone (or empty)
  float secondsBetweenBites = 0.7f;  // from one munch to the next
  float secondsBeforeHome = 2.0f;    // from the last munch until the food is back home
  AudioClipRef biteSound;            // a munch or a sip, at every bite; none for silence
  bool isDrink = false;              // sipped, and held empty at the end, rather than eaten
  Sprite emptyLook;                  // a drink's picture once drunk; none keeps its own
  int bitesTaken = 0;                // of the meal under way; set by the game

  void update() override;
  void onDisable() override;

 private:
  // The character in the room whose hand holds this item at rest, or nullptr.
  CharacterManager* eater() const;
  bool ready() const;  // a drink must be full
  Sequence meal(Ref<CharacterManager> who);
  Interactable& item() const;

  bool eating_ = false;
  Vec3 whole_{1, 1, 1};  // its scale before the first bite
};

}  // namespace playrooms
