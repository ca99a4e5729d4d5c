/*
 * Turns contact with tagged tools into changes of one sprite's alpha, which is the only record of
 * how far the drawing has got. Start must come first, since it finds the SpriteView that the
 * trigger handler dereferences unchecked. Each contact step then moves the alpha, and a stroke
 * sounds only on steps that change it.
 */
#include "activities/for_paper_collision.h"

#include "items/own_channel.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms {

namespace {
constexpr float kDrawPerSecond = 0.25f;   // a full drawing takes 4 s
constexpr float kErasePerSecond = 0.5f;   // a full erase takes 2 s
constexpr float kStrokeVolume = 0.6f;
}  // namespace

void ForPaperCollision::start() {
  SpriteView* view = object().getComponent<SpriteView>();
  if (!view) throw SetupError("a paper needs a SpriteView on its own object to draw on");
  myRenderer = Ref<SpriteView>(view);
  if (pencilSound || eraserSound) strokeChannel_ = addOwnChannel(object(), kStrokeVolume, false);
  showRandomPicture();
}

void ForPaperCollision::onTriggerStay(Collider& other) {
  SpriteView& paper = *myRenderer;
  const float dt = object().world().time().fixedDeltaTime;
  const std::string& tag = other.object().tag;
  if (tag == "Pencile") {
    // At a step of 0.02 s the alpha gains 0.005, so 200 steps draw a blank sheet in full.
    if (paper.color.a < 1) {
      paper.color = {1, 1, 1, paper.color.a + kDrawPerSecond * dt};
      sound(pencilSound);
    }
  } else if (tag == "Eraser") {
    if (paper.color.a > 0) {
      paper.color = {1, 1, 1, paper.color.a - kErasePerSecond * dt};
      sound(eraserSound);
    } else {
      showRandomPicture();
    }
  }
}

void ForPaperCollision::sound(const AudioClipRef& stroke) {
  AudioChannel* channel = strokeChannel_.get();
  // A stroke is never cut short: after a change of tool the old one plays out first.
  if (!stroke || !channel || channel->isPlaying()) return;
  channel->clip = stroke;
  channel->play();
}

Sprite ForPaperCollision::picture() const {
  const SpriteView* view = myRenderer.get();
  return view ? view->sprite : Sprite{};
}

// Has no effect until start has set myRenderer.
void ForPaperCollision::setPicture(Sprite picture) {
  if (SpriteView* view = myRenderer.get()) view->sprite = std::move(picture);
}

// The current picture is not excluded, so the same one can come up twice running.
void ForPaperCollision::showRandomPicture() {
  myRenderer->sprite = checkedAt(myChangingImages, Random::range(static_cast<int>(myChangingImages.size())),
                                 "myChangingImages");
}

}  // namespace playrooms
