// ObjectGenerator: hands out items from a pool of hidden ones on every tap (a pastry tray, a
// box of toys). The next item either drops from a fixed point or goes straight into the child's
// finger, so that the child drags it on without lifting the finger. An infinite generator
// starts again at the first item; a finite one then hands out, one per tap, the items that have
// come back under it.
//
// It hears the pointer on its own collider; the pan is held off from press to release.
//
// Items to hide at start are hidden in the first frame's update, after every item has taken its
// start state under the tray, and so before anything is drawn: an item first started off the
// tray would take "nowhere" as its home, and a reset would leave it hanging in the air. Such an
// item sent home later lands back under the generator and is hidden there again, back in the
// pool, until a tap hands it out.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace playrooms {

class Interactable;

class ObjectGenerator : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> arrayOfObjectsHolding;
  bool isObjectToHideAutoAtStart = false;
  int currentIndexToActive = 0;
  Ref<Node> instantiationPoint;
  bool isGenerateInfinite = true;
  bool isObjectPickWhenClick = false;
  AudioClipRef tappingSound;

  // The first frame's hiding of the pool has run (for a remembered room: it must not run again).
  bool poolHidden() const { return hidden_; }
  void setPoolHidden(bool hidden) { hidden_ = hidden; }

  void start() override;
  void update() override;
  void onPointerDown() override;
  void onPointerUp() override;

 private:
  // The finite generator's hand-out of an item that has come back under it.
  void handOutReturned();
  void putIntoFinger(Interactable& item);

  bool hidden_ = false;  // the first frame's hiding has run
  TouchClaim press_;  // the finger that pressed it, until it lifts
};

}  // namespace playrooms
