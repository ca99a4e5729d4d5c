#include "platform/anim/anim_clip.h"

#include <algorithm>

namespace playrooms {

TrackValue AnimTrack::sample(double time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key strictly after `time`; the segment starts one before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (a.interpolation == Interpolation::Step || property == TrackProperty::Sprite ||
      property == TrackProperty::Active)
    return a.value;
  float span = b.time - a.time;
  float t = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
  TrackValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * t;
  return out;
}

}  // namespace playrooms
