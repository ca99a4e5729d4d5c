// ForPaperCollision: a sheet of paper. The pencil held on it draws its picture in over 4 s, the
// eraser rubs it out in 2 s, and an eraser rubbing a blank sheet gives it a new random picture
// at every physics step until it leaves. While the pencil draws or the eraser rubs, their
// optional sounds repeat on the paper's own channel, one stroke after another.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class AudioChannel;
class SpriteView;

class ForPaperCollision : public Behaviour {
 public:
  std::vector<Sprite> myChangingImages;  // the pictures
  Ref<SpriteView> myRenderer;            // the paper's SpriteView, taken at start
  AudioClipRef pencilSound;              // a stroke heard while the pencil draws; none for silence
  AudioClipRef eraserSound;              // a stroke heard while the eraser rubs; none for silence

  // The sheet's picture, for a remembered room: drawn at random at start, so kept as it was.
  Sprite picture() const;
  void setPicture(Sprite picture);

  void start() override;
  void onTriggerStay(Collider& other) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void showRandomPicture();
  // Plays `stroke` on the paper's channel unless a stroke is still playing.
  void sound(const AudioClipRef& stroke);

  Ref<AudioChannel> strokeChannel_;  // made at start when there is a sound
};

}  // namespace playrooms
