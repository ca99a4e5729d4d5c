#include "furniture/flip_image.h"

#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr int kStepDegrees = 10;
constexpr float kStepSeconds = 0.01f;
}  // namespace

void FlipImage::start() {
  rend = Ref<SpriteView>(object().getComponent<SpriteView>());
  rend->sprite = backSprite;
  facedUp = false;
  startSequence(*this, RotateCard()).markAmbient();
}

Sequence FlipImage::RotateCard() {
  for (;;) {
    // 19 steps: 0 to 180 turning to the face, 180 back to 0 turning to the back.
    for (int step = 0; step <= 180 / kStepDegrees; ++step) {
      const int angle = facedUp ? 180 - step * kStepDegrees : step * kStepDegrees;
      node().setEulerAngles({0, static_cast<float>(angle), 0});
      if (angle == 90) rend->sprite = facedUp ? backSprite : faceSprite;
      // Each step shows for at least one frame: a plain wait would hand its surplus on and
      // could run two steps in one frame.
      float waited = 0;
      do {
        co_await nextFrame();
        waited += object().world().time().deltaTime;
      } while (waited < kStepSeconds);
    }
    facedUp = !facedUp;
  }
}

}  // namespace playrooms
