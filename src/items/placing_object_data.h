// PlacingObjectData: a region that holds items (a shelf, a table, a hook, a character's hand).
// A trigger collider that drop resolution finds under a released item and, as a rule, ordered
// points at which items rest, one per point (a point is taken exactly when it has a child).
#pragma once

#include <string>
#include <vector>

#include "platform/anim/anim_player.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/core/sprite_view.h"
#include "platform/physics/collider.h"

namespace playrooms {

class PlacingObjectData : public Behaviour {
 public:
  using ObjectPlacedTo = void(Node& objectPlacingPoint);

  bool isTouchedObjectReset = false;
  bool isManualMode = false;
  Ref<SpriteView> objectForReference_SP;
  int sortingOrderOfPlacingObject = 0;
  std::string sortingLayerNameOfPlacingObject = "Default";
  bool isAutoGet = false;
  std::vector<Ref<Node>> arrayOfPoints;
  bool ResetHandItemsOnPlace = false;
  bool SetMeAfterPlacing = false;
  bool UseAnimattorOfParent = false;
  Ref<AnimPlayer> MyParent;
  std::string clipToPlay;  // a state name; empty = none
  std::vector<AudioClipRef> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  Event<Node&> OnObjectPlaced;
  Ref<AudioChannel> myAudioSource;
  Ref<Collider> myCollider2D;
  bool ForOnceTimeCalling = true;

  int getSortingOrderToPlace();
  std::string getSortingLayerNameToPlace();
  void PlayObjectPlacedEvent(Node& pointObject) { OnObjectPlaced.raise(pointObject); }
  void StopLoopSound();

  void onEnable() override;
  void start() override;
  void update() override;
};

}  // namespace playrooms
