// ForPaperCollision: a sheet of paper. The pencil held on it draws its picture in over 4 s, the
// eraser rubs it out in 2 s, and an eraser rubbing a blank sheet gives it a new random picture
// at every physics step until it leaves.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class SpriteView;

class ForPaperCollision : public Behaviour {
 public:
  std::vector<Sprite> myChangingImages;  // the pictures
  Ref<SpriteView> myRenderer;            // the paper's SpriteView, taken at start

  void start() override;
  void onTriggerStay(Collider& other) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void showRandomPicture();
};

}  // namespace playrooms
