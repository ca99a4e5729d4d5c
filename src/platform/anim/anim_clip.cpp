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
  // In double: between keys far apart the float differences would overflow to infinity, and
  // infinity times zero gives NaN. The result lies between two floats, so it fits one.
  double span = static_cast<double>(b.time) - a.time;
  double t = span > 0 ? (time - a.time) / span : 1.0;
  TrackValue out;
  for (int i = 0; i < 4; ++i) {
    double from = a.value.v[i], to = b.value.v[i];
    out.v[i] = static_cast<float>(from + (to - from) * t);
  }
  return out;
}

}  // namespace playrooms
