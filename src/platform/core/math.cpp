#include "platform/core/math.h"

namespace playrooms {

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;  // keep -0.0001 from printing as 360
  return r;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz. The rotation matrix's m12 element is -sin(x).
  Quat q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = clampf(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold z into y.
    ex = std::copysign(kPi / 2, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {wrap360(ex * kRadToDeg), wrap360(ey * kRadToDeg), wrap360(ez * kRadToDeg)};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  a = a.normalized();
  b = b.normalized();
  float d = dot(a, b);
  if (d < 0) {  // the shorter way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace playrooms
