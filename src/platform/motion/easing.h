// Easing curves: pure functions of normalised time. evaluateEase(e, 0) is exactly 0 and
// evaluateEase(e, 1) exactly 1 for every curve; t outside [0, 1] is clamped. Back and
// elastic curves overshoot in between, which tweens pass straight on to the node.
#pragma once

namespace playrooms {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};

float evaluateEase(Ease ease, float t);

const char* toString(Ease ease);

}  // namespace playrooms
