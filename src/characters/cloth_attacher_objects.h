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

  void InteractedWith() override;
  void DetectNearestGround(bool onGround) override;
  void GoToGround();

  // ---- item hooks ----
  void onPickedUp() override;  // carried unfolded
  void onReset() override;     // folded again when its home is a folded area; the box fits the picture

  void start() override;

 private:
  Ref<SpriteView> mySpriteView;

  void fold();
  void showPicture(const std::vector<Sprite>& pictures, const char* what);
  void hideFirstChild();
  bool isFoldedArea(const Collider& area) const;
  // Its home (the point it started on, or that point's area) is one where clothes lie folded.
  bool homeIsFolded() const;
  // Swaps garments with `character` when it takes this kind of garment now; false otherwise.
  bool dress(CharacterManager& character);
  bool tryClothArea(Collider& found, bool fromRay);
};

}  // namespace playrooms
