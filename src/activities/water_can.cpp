#include "activities/water_can.h"

#include "items/interactable.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr float kRate = 0.1f;  // level per second, filling and pouring
constexpr float kLowerFull = 0.66f;
constexpr float kUpperFull = 0.07f;
constexpr float kTiltSeconds = 0.5f;
constexpr Vec3 kTilted{0, 0, 45};
constexpr Vec3 kUpright{0, 0, 0};

float level(const SpriteView& layer) { return layer.size.y; }
void raise(SpriteView& layer, float by) { layer.size.y += by; }
}  // namespace

void WaterCan::start() {
  // A can without an item of its own (a fixture's) is never let go: it pours wherever it is.
  if (auto* item = object().getComponent<Interactable>()) {
    item->OnTouchDown.add(this, &WaterCan::takenUp);
    item->OnTouchEnded.add(this, &WaterCan::letGo);
  }
}

void WaterCan::update() {
  const float dt = object().world().time().deltaTime;
  if (IsFilling) {
    if (level(*UpperLayer) < kUpperFull) {
      // The upper layer waits for the lower one: from empty that is 0.66 / 0.1 = 6.6 s, then 0.07
      // / 0.1 = 0.7 s.
      if (level(*LowerLayer) < kLowerFull) raise(*LowerLayer, kRate * dt);
      else raise(*UpperLayer, kRate * dt);
    } else {
      IsFilling = false;  // full
    }
  }
  if (IsEmpty) {
    // The upper layer drains first, so the lower one reaching 0 means the whole can is empty.
    if (level(*LowerLayer) <= 0) {
      IsEmpty = false;  // drained
      waterParticles->stop();
    } else if (level(*UpperLayer) > 0) {
      raise(*UpperLayer, -kRate * dt);
    } else {
      raise(*LowerLayer, -kRate * dt);
    }
  }
}

void WaterCan::WaterPlant() {
  TweenRunner& runner = object().world().system<TweenRunner>();
  tilt_ = runner.rotate(CanToRotate->node(), kTilted, kTiltSeconds).owner(this).onComplete([this] {
    IsEmpty = true;
    waterParticles->play();
  });
}

void WaterCan::StopWatering() {
  if (IsEmpty) {
    IsEmpty = false;
    waterParticles->stop();
  }
  TweenRunner& runner = object().world().system<TweenRunner>();
  // The tilt's completion would otherwise set IsEmpty after the block above has already run.
  if (tilt_.active()) runner.kill(tilt_.id());  // left the bed mid-tilt: it must not pour in the air
  runner.rotate(CanToRotate->node(), kUpright, kTiltSeconds).owner(this);
}

}  // namespace playrooms
