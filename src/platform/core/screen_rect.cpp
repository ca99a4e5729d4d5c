#include "platform/core/screen_rect.h"

#include "platform/core/world.h"

namespace playrooms {

ScreenRect screenRect(const Screen& s) {
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

ScreenRect gameRect(const Screen& s) {
  const float h = static_cast<float>(s.height);
  return {0, 0, static_cast<float>(s.width), std::clamp(h - s.coveredTop, 0.0f, h)};
}

ScreenRect safeAreaRect(const Screen& s) {
  // Negative sizes mean the screen gave no safe area: all of it is safe.
  if (s.safeWidth < 0 || s.safeHeight < 0) return screenRect(s);
  return {s.safeX, s.safeY, s.safeWidth, s.safeHeight};
}

}  // namespace playrooms
