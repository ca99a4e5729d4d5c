// ClothAttacherObjects2: a dress on a hanger that otherwise behaves like a prop. Let go on a
// character whose left hand is shown, it swaps dresses with it and drops to the nearest floor;
// on an area it is placed (and the area hears of it), on the floor it stays.
#pragma once

#include <string>
#include <vector>

#include "items/interactable.h"
#include "platform/core/sprite.h"

namespace playrooms {

class CharacterManager;

class ClothAttacherObjects2 : public Interactable {
 public:
  std::vector<Sprite> arrayOfFoldedTextures;
  int currentIndexHolding = 0;
  std::string targetObjectTag = "Character";
  std::vector<Sprite> arrayOfunFoldedTextures;

  // Drops to the nearest floor of the room; with no floor at all it goes home.
  void GoToGround();
  // The item's own reset: straight back where the scene began. Callers of the plain item reset
  // get that one.
  void ResetMe();
  void open();

  // ---- the drop search's rules and placement hooks ----
  // A character first, then its areas and the first ground met, around the item and below it.
  DropRules dropRules() override;
  void takenBy(const DropPlan& plan) override;  // swaps dresses, or goes home
  void placeOnPoint(const DropPlan& plan) override;
  void placeOnWholeArea(const DropPlan& plan) override;
  void landOnGround(const DropPlan& plan) override;
  void fallToGround(const DropPlan& /*plan*/) override { GoToGround(); }
  void goHome() override { ResetMe(); }

  void start() override;

 private:
  Ref<SpriteView> mySpriteView;

  void showPicture(const std::vector<Sprite>& pictures, const char* what);
  // Whether `character` wears a dress this item can swap with.
  bool fits(const CharacterManager& character) const;
  // The start of a placement on an area: the log line, the parent, the size and the depth.
  void enterArea(const DropPlan& plan, Node& parent);
};

}  // namespace playrooms
