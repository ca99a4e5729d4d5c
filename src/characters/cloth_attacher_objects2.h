// ClothAttacherObjects2: a dress on a hanger that otherwise behaves like a prop. Let go on a
// character whose left hand is shown, it swaps dresses with it and drops to the nearest floor;
// on an area it is placed (and the area hears of it), on the floor it stays.
#pragma once

#include <string>
#include <vector>

#include "items/interactable.h"
#include "platform/core/sprite.h"

namespace playrooms {

class ClothAttacherObjects2 : public Interactable {
 public:
  std::vector<Sprite> arrayOfFoldedTextures;
  int currentIndexHolding = 0;
  std::string targetObjectTag = "Character";
  std::vector<Sprite> arrayOfunFoldedTextures;

  void InteractedWith() override;
  void GoToGround();
  // The item's own reset; callers of the plain item reset get that one.
  void ResetMe();
  void open();

  void start() override;

 private:
  Ref<SpriteView> mySpriteView;

  void showPicture(const std::vector<Sprite>& pictures, const char* what);
  bool tryArea2(Collider& found, bool fromRay);
};

}  // namespace playrooms
