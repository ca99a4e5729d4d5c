// Interactable: a draggable item (every prop; characters, clothes and cups derive from it). Holds
// the designer's settings, captures the start state so the item can be put back where the scene
// began, plays placed and loop sounds, and raises touch down / touch ended for add-ons. It knows
// nothing of the kinds built on it: they override the hooks below.
//
// Drop resolution (interactable_drop.cpp) and depth ordering (interactable_depth.cpp) are
// members too; they are kept in files of their own.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"
#include "platform/physics/collider.h"

namespace playrooms {

class PlacingObjectData;
class Physics;
class SpriteView;
class TweenRunner;

class Interactable : public Behaviour {
 public:
  using OnTocuhStart = void();
  using OnTocuhEnded = void();

  std::vector<Ref<Collider>> arrayOfAreasToCollideWith;
  bool isAllowToDrag = true;
  bool isCheckDownwards = true;
  bool isAlreadyOnGround = false;
  bool isAllowToChangeAnimation = true;
  std::string animationToTrigger;  // a state name of the item's AnimPlayer; empty = none
  AudioClipRef tappingSound;
  std::vector<AudioClipRef> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  Ref<AudioChannel> myAudioSource;
  Vec3 originalScale{1, 1, 1};
  Vec3 originalPosition;
  Quat originalRotation;
  Ref<Node> initParent;
  int initSortingOrder = 0;
  bool initAllowToDrag = true;
  bool initChildOfPAO = false;
  Sprite initSprite;
  bool ChildOfPAO = false;
  bool setMySpriteOnReset = false;
  bool setMyAnimator = false;
  Ref<SceneObject> lastInteractedWithObject;
  bool deleteOnReset = false;
  Event<> OnTouchDown;
  Event<> OnTouchEnded;
  Ref<SceneObject> ObjectToTurnOnTap;

  // ---- drop resolution ----
  virtual void InteractedWith();
  virtual void DetectNearestGround(bool onGround);
  int FindNearestAvailableChildPointInArea(int Index);

  // ---- sounds and events ----
  void PlayARandomPlaceOrItemSound(const std::vector<AudioClipRef>& PODSounds, bool isLoop,
                                   const Ref<AudioChannel>& mySource);
  void PlayLoopSound();
  void StopLoopSound();
  void StartAction() { OnTouchDown.raise(); }
  void EndAction() { OnTouchEnded.raise(); }
  void ResetMe();

  // ---- depth ordering ----
  void ChangeMySortingOrderAccordingToWorld();
  void ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer);
  void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
  int GetLowesetSortingOrder() const;
  int GetHighestSortingOrder() const;
  int GetHighestSortingOrderTapping() const;
  // Every SpriteView of the item's hierarchy, inactive ones included, the item's own first.
  std::vector<SpriteView*> spriteViews() const;

  // ---- hooks for the kinds of item built on this one (characters, clothes, cups) ----
  // The sound a pick-up plays at once; a plain item taps with its `tappingSound` (none: silent).
  virtual AudioClipRef pickUpSound() { return tappingSound; }
  // Lifted out of its place and held, just before it goes onto the drag layer.
  virtual void onPickedUp() {}
  // Came to rest on `area`, on one of its points or on the area as a whole.
  virtual void onPlaced(PlacingObjectData& /*area*/) {}
  // Put back as the scene began (its own collider is on again), before it is placed anew or
  // given its depth; a reset that destroys the item does not call it.
  virtual void onReset() {}
  // Whether a restack of the floor gives this item its depth: any item not resting on an area.
  virtual bool takesGroundDepth() const { return !ChildOfPAO; }
  // Whether the item mover's height scale sizes it while it is carried (a prop grows nearer the
  // front); an item with a size of its own keeps it.
  virtual bool scalesWithHeight() const { return true; }
  // A clip was started on the item's player that it should resume later; a plain item keeps
  // none.
  virtual void SetMyAnimationName(const std::string& /*clip*/) {}

  void awake() override;
  void start() override;
  bool wantsFrameCalls() const override { return false; }

 protected:
  // The queries and tweens of the item's own world, so that two worlds never mix.
  Physics& physics() const;
  TweenRunner& tweens() const;
  // Tries an accepting area found by the overlap or the ray pass; true when it took the item.
  bool tryArea(Collider& found, PlacingObjectData& area, bool fromRay);
  // Point placement, shared by the overlap and the ray pass; false when the area has no free
  // point and the search must go on.
  bool placeOnPoint(PlacingObjectData& area, int index, bool fromRay);
  void placeOnWholeArea(PlacingObjectData& area, bool fromRay);
  // The area clip of a placement: on the parent character or on the item itself.
  void playAreaClip(PlacingObjectData& area);
  // Re-enables the colliders of the areas the item carries (disabled while it was held).
  void rearmOwnAreas();
  // The box collider on the item itself, or nullptr.
  Collider* ownCollider() const;
  // Plays a state on the item's own AnimPlayer.
  void playOwnAnimation(const std::string& state);
  // Rewinds the item's own AnimPlayer and switches it off (reset of an animated item).
  void rewindOwnAnimation(const char* setting);
  // The item mover's switch that holds off new pick-ups while this item is moved or placed.
  void setPickUpLock(bool locked);
  // The end of a placement on an area without points: the lock ends at once for an item let go
  // touching the area, or, for one found below the release point, once it has been lowered onto
  // the area's level over `seconds`.
  void unlockOnWholeArea(const Node& area, bool fromRay, float seconds);

 private:
  // A reset's new placement is under way: a reset it leads to (its start taken, no floor below)
  // puts the item back without placing it anew, so that a reset always ends.
  bool placingAnew_ = false;
};

}  // namespace playrooms
