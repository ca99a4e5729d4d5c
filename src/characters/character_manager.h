// CharacterManager: a figure of a person that the child moves between the character bar and the
// room. It is an item like any prop (picked up, carried and let go by the item mover) with its
// own drop onto seats, beds and the floor (character_manager_drop.cpp), two hands that hold
// things, one dress and one pair of shoes out of several, and the clip it resumes when shown
// again. A second AnimPlayer on the root, if there is one, plays its first clip once on every
// pick-up (a wriggle), over the clip of the first player.
#pragma once

#include <string>
#include <vector>

#include "items/interactable.h"

namespace playrooms {

class AnimPlayer;
class CharacterBarController;

class CharacterManager : public Interactable {
 public:
  std::vector<AudioClipRef> CharacterVoices;  // the first three: giggle, "ooh", hum
  bool isInCharacterBar = true;
  bool willChangeDress = true;
  std::vector<Ref<SceneObject>> arrayOfDress;
  std::vector<Ref<SceneObject>> arrayOfShoes;
  Ref<SceneObject> Smile;
  Ref<SceneObject> Sad;
  Ref<SceneObject> Surprize;
  Ref<SceneObject> Normal;
  bool AutoGetParts = false;
  std::vector<Ref<Node>> arrayOfHands = std::vector<Ref<Node>>(2);  // left, right
  int currentDressNumber = -1;
  int currentShoesNumber = -1;

  void GetActiveDressNumber();
  void GetActiveShoesNumber();
  void ChangeMyDressTo(int index);
  void ChangeMyShoesTo(int index);
  void ResetMyCharacter();
  void ChangeLeftHandSorting(int orderNumber);
  void ChangeRightHandSorting(int orderNumber);
  void ResetMyAnimatorEventValues() { stopAnimationEvent = false; }

  // ---- the drop (character_manager_drop.cpp) ----
  void InteractedWith() override;
  // The character's own ground search; it does not replace the base item's, which the
  // character never uses.
  void DetectNearestGround(bool onGround) override;

  // ---- the drop search's rules and placement hooks (character_manager_drop.cpp) ----
  DropRules dropRules() override;
  void placeOnPoint(const DropPlan& plan) override;
  void placeOnWholeArea(const DropPlan& plan) override;
  void landOnGround(const DropPlan& plan) override;
  void fallToGround(const DropPlan& plan) override;
  void goHome() override;

  // ---- item hooks ----
  AudioClipRef pickUpSound() override;
  void onPickedUp() override;
  void SetMyAnimationName(const std::string& clip) override { MyClipOnDisable = clip; }
  // On the bar a character keeps the bar's depth: a restack of the floor above never takes it.
  bool takesGroundDepth() const override { return !ChildOfPAO && !isInCharacterBar; }
  // A character keeps the size the bar gives it, in the room as on the bar, rather than growing
  // past its drawn size on the way down.
  bool scalesWithHeight() const override { return false; }

  // The clip the character resumes when shown again in the room.
  const std::string& clipOnDisable() const { return MyClipOnDisable; }
  bool recursionStopped() const { return stopRecursion; }
  bool animationEventLatched() const { return stopAnimationEvent; }

  // Whether the given hand (0 left, 1 right) holds an item, and the item.
  SceneObject* heldItem(size_t hand) const;
  // The collider a finger picks the character up by: the first one on its root.
  Collider* pickUpCollider() const { return ownCollider(); }
  // Switches the colliders of the character's own placing areas (hands, body area) on or off.
  // The pick-up collider is never switched off, even where a body area shares it.
  void switchOwnAreas(bool on);

  void awake() override;
  void start() override;
  void onEnable() override;

 private:
  bool stopRecursion = false;
  bool stopAnimationEvent = false;
  std::string MyClipOnDisable;

  void showOnly(std::vector<Ref<SceneObject>>& garments, int index, const char* what);
  void handSorting(int orderNumber);
  AnimPlayer* animPlayer() const;
  // ---- drop steps (character_manager_drop.cpp) ----
  void letGoOfHandItems();
};

}  // namespace playrooms
