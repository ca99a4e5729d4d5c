// Interactable: a draggable item (every prop; characters, clothes and cups derive from it). Holds
// the designer's settings, captures the start state so the item can be put back where the scene
// began, plays placed and loop sounds, and raises touch down / touch ended for add-ons. It knows
// nothing of the kinds built on it: they override the hooks below.
//
// Drop resolution (interactable_drop.cpp) and depth ordering (interactable_depth.cpp) are
// members too; they are kept in files of their own. Every kind of item finds where it lands
// with the one drop search (drop_search.h) and carries the plan out with the placement hooks
// below. From a drag's release (or a move onto a point) until the item has come to rest it
// holds a claim that keeps new pick-ups off (touch_claims.h); whatever way the drop ends, the
// claim ends with it.
#pragma once

#include <string>
#include <vector>

#include "input/touch_claims.h"
#include "items/drop_search.h"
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

  // ---- coming to rest ----
  // A drop is under way: new pick-ups wait until the item is at rest. Taken when a drag's
  // release hands the item to its drop and when the drop moves it onto a point; taking it
  // again while it is held keeps the one claim.
  void beginSettling();
  // The item has come to rest (or was taken away): the next pick-up may start.
  void settled();
  bool isSettling() const { return settling_.held(); }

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

  // ---- the drop: the search's rules and the placement hooks of each kind ----
  // The rules of this kind's drop search; a prop's: a small circle, switched-on areas only, the
  // last ground met, a look below unless `isCheckDownwards` is off.
  virtual DropRules dropRules();
  // Carries out a plan of the drop search with the hooks below.
  void land(const DropPlan& plan);
  virtual void placeOnPoint(const DropPlan& plan);
  virtual void placeOnWholeArea(const DropPlan& plan);
  // A collider that takes the item by itself; a prop has none, so it goes home.
  virtual void takenBy(const DropPlan& /*plan*/) { goHome(); }
  virtual void landOnGround(const DropPlan& plan);
  virtual void fallToGround(const DropPlan& plan);
  // Nothing takes the item.
  virtual void goHome();

  void awake() override;
  void start() override;
  bool wantsFrameCalls() const override { return false; }

 protected:
  // The queries and tweens of the item's own world, so that two worlds never mix.
  Physics& physics() const;
  TweenRunner& tweens() const;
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
  // Back under its first parent at its first place, scale and turn, with its first depth: how
  // a reset ends when its own placement finds no room, without searching again.
  void putBackHome();
  // The end of a placement on an area without points: at rest at once for an item let go
  // touching the area, or, for one found below the release point, once it has been lowered onto
  // the area's level over `seconds`.
  void settleOnWholeArea(const Node& area, bool fromRay, float seconds);
  // While a reset places the item anew: a drop that finds no room then puts it back plainly.
  bool resetting() const { return resetting_; }
  // Runs the steps of one drop so that a drop stopped half-way by a set-up fault ends the
  // item's settling claim on its way out: a broken drop never keeps the child from picking
  // anything up again.
  template <class F>
  void settleOnFault(F&& steps) {
    try {
      steps();
    } catch (...) {
      settled();
      throw;
    }
  }

 private:
  TouchClaim settling_;
  bool resetting_ = false;
};

}  // namespace playrooms
