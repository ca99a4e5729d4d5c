// Small value types shared by the whole runtime: vectors, quaternions, colours and boxes.
#pragma once

#include <algorithm>
#include <cmath>

namespace playrooms {

// The degree and radian factors are inverses of each other. Quat takes and returns degrees and
// converts only at its sine, cosine and arc cosine calls.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Exact comparison without a tolerance: vectors that differ by rounding are unequal, and one
  // holding NaN does not equal even itself.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of use: a Vec2 can be passed wherever a Vec3 is expected and then lies on
  // the plane z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // t is not clamped, so 0 gives a, 1 gives b, and 1.5 runs half the distance past b.
  static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Componentwise division where a zero divisor gives 0 instead of infinity or NaN: (6, 4, 5) by (2,
// 0, 1) is (3, 0, 5). Node relies on this to undo a scale that is flat on one axis.
inline Vec3 divideSafe(Vec3 a, Vec3 b) {
  auto d = [](float p, float q) { return q == 0 ? 0.0f : p / q; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// Unit quaternion. Euler angles are in degrees, applied
// about z first, then x, then y (so q = qy * qx * qz).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {}; }

  // A quaternion holds half the angle, so 90 degrees about y becomes about (0, 0.707, 0, 0.707).
  // The axis may have any length, as it is divided out below.
  static Quat axisAngle(Vec3 axis, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    float len = axis.length();
    // A zero axis names no direction; the identity keeps the division below from producing NaN.
    if (len == 0) return {};
    return {axis.x / len * s, axis.y / len * s, axis.z / len * s, std::cos(half)};
  }
  // The rightmost factor turns a vector first. eulerAngles() inverts exactly this product, so the
  // order here and the formulas there must change together.
  static Quat euler(Vec3 deg) {
    return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
  }
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

  // Composition, not commutative: (a * b).rotate(v) equals a.rotate(b.rotate(v)). That is why Node
  // puts the parent's rotation on the left.
  constexpr Quat operator*(Quat b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
  constexpr Quat inverse() const { return conjugate(); }  // unit quaternions only
  // Expanded form of q * v * conjugate(q), valid for unit quaternions only. For 90 degrees about z
  // and v = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds
  // (-1, 0, 0), leaving (0, 1, 0).
  Vec3 rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
  }
  Vec3 operator*(Vec3 v) const { return rotate(v); }
  static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quat normalized() const {
    float n = std::sqrt(dot(*this, *this));
    // A zero quaternion has no direction to keep, so it becomes the identity.
    if (n == 0) return {};
    return {x / n, y / n, z / n, w / n};
  }
  // Euler degrees in [0, 360), z then x then y, as an inspector would show them.
  Vec3 eulerAngles() const;
  // Spherical interpolation the shorter way round.
  static Quat slerp(Quat a, Quat b, float t);
  // Degrees from 0 to 180. The absolute value is needed because q and -q are the same rotation,
  // and the cap at 1 because rounding could push the dot product beyond what acos accepts.
  static float angle(Quat a, Quat b) {
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static Color lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
};

// Axis-aligned world box given by centre and half extents, as collider and sprite bounds are.
struct Box {
  Vec3 center;
  Vec3 extents;
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  // Ignores z and counts points on the edges as inside.
  bool contains2D(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  static Box fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // Grows this box to cover both. Boxes spanning -1 to 1 and 2 to 4 on x give centre 1.5 and
  // extent 2.5. A default box is a point at the origin, so starting from one also pulls in the
  // origin.
  void encapsulate(const Box& o) {
    // Both corners must be computed before the assignment, since min() and max() read the fields
    // it replaces.
    Vec3 lo{std::min(min().x, o.min().x), std::min(min().y, o.min().y), std::min(min().z, o.min().z)};
    Vec3 hi{std::max(max().x, o.max().x), std::max(max().y, o.max().y), std::max(max().z, o.max().z)};
    *this = fromMinMax(lo, hi);
  }
};

// The lower bound is applied last, so it wins if lo is greater than hi.
inline float clampf(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace playrooms
