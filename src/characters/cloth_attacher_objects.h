// ClothAttacherObjects: a dress or a pair of shoes lying in the room. Let go on a character
// that takes clothes, it swaps garments with it: the character puts on what the item showed and
// the item becomes what the character wore, folded, and falls to the floor. Anywhere else it
// lands like any prop, folded on the floor and on its folded areas, unfolded while carried.
#pragma once

#include <string>
#include <vector>

#include "items/interactable.h"
#include "platform/core/sprite.h"

namespace playrooms {

class CharacterManager;

class ClothAttacherObjects : public Interactable {
 public:
  std::vector<Ref<Collider>> myFoldedArea;
  std::vector<Sprite> arrayOfFoldedTextures;
  std::vector<Sprite> arrayofUnFoldedTexture;
  int currentIndexHolding = 0;
  std::string targetObjectTag = "Character";

  void DetectNearestGround(bool onGround) override;
  // Folds the garment and drops it to the nearest floor of the room; with no floor at all it
  // goes home.
  void GoToGround();

  // ---- item hooks ----
  void onPickedUp() override;  // carried unfolded
  void onReset() override;     // folded again when its home is a folded area; the box fits the picture

  // ---- the drop search's rules and placement hooks ----
  // A character first, then its areas and the first ground met, around the item and below it.
  DropRules dropRules() override;
  void takenBy(const DropPlan& plan) override;  // dresses the character
  void placeOnPoint(const DropPlan& plan) override;
  void placeOnWholeArea(const DropPlan& plan) override;
  void landOnGround(const DropPlan& plan) override;
  void fallToGround(const DropPlan& plan) override;

  void start() override;

 private:
  Ref<SpriteView> mySpriteView;

  void fold();
  void showPicture(const std::vector<Sprite>& pictures, const char* what);
  void hideFirstChild();
  bool isFoldedArea(const Collider& area) const;
  // Its home (the point it started on, or that point's area) is one where clothes lie folded.
  bool homeIsFolded() const;
  // Whether `character` takes this garment now, and the swap itself.
  bool fits(const CharacterManager& character) const;
  void dress(CharacterManager& character);
  // The start of a placement on an area: the log line, the parent, the size and the fold.
  void enterArea(const DropPlan& plan, Node& parent);
};

}  // namespace playrooms
