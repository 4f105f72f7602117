/*
 * Implements the scalar, vector, rotation and colour helpers as functions without shared state.
 * Angles become radians only around the glm and standard library calls. Larger functions build on
 * a few small ones: Clamp01 limits blend factors, Repeat wraps angles for DeltaAngle and
 * EulerAngles, and SafeNormalize turns near-zero vectors into exact zero, which LookRotation then
 * tests for.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  // Also works for a falling range: (10, 0, 7.5) gives -2.5 / -10 = 0.25.
  return Clamp01((v - a) / (b - a));
}
float Repeat(float t, float length) {
  if (length <= 0) return 0.0f;
  // floor, not truncation, so negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330.
  float r = t - std::floor(t / length) * length;
  // A tiny negative t can round up to length itself, which must read as 0 to keep the range
  // half-open.
  return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // A triangle wave: for t = 5 and length = 3, Repeat gives 5 and the result is 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, so the short way is -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
  // The step runs along the short way and the result is not wrapped: from 350 towards 10 by 15, d
  // is 20 and the answer is 365. Within reach, target is returned as given.
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
bool Approximately(float a, float b) {
  // The tolerance is relative above magnitude 8 and a fixed 8e-6 below it, so values near 0 can
  // still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDistanceDelta is negative: the first test then fails and d / len
  // would divide by zero.
  if (len <= maxDistanceDelta || len == 0.0f) return target;
  return current + d / len * maxDistanceDelta;
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0 ? v / len * maxLength : v;
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
  float sq = glm::dot(n, n);
  if (sq < kEpsilon) return v;
  // Dividing by the squared length means n need not be a unit vector.
  return v - n * (glm::dot(v, n) / sq);
}
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
Vec3 SafeNormalize(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0);
}

Quat AngleAxis(float degrees, const Vec3& axisv) {
  return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axisv));
}
Quat Euler(float x, float y, float z) {
  // Applied Z first, then X, then Y: q = qy * qx * qz. The axes are unit length already, so they
  // skip AngleAxis's normalising (which leaves a unit axis exactly as it is): animation samples
  // call this for every rotated bone every frame.
  auto about = [](float degrees, const Vec3& unit) { return glm::angleAxis(degrees * kDeg2Rad, unit); };
  return about(y, axis::kUp) * about(x, axis::kRight) * about(z, axis::kForward);
}
Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
  float r = Repeat(deg, 360.0f);
  // Values a hair under 360 after rounding read as 0 so a round trip of 0 stays 0.
  if (r > 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vec3 EulerAngles(const Quat& qin) {
  const Mat3 m = glm::mat3_cast(glm::normalize(qin));
  // glm is column-major: m[col][row]. With M = Ry * Rx * Rz:
  //   M(1,2) = -sin x, M(0,2) = sin y cos x, M(2,2) = cos y cos x, M(1,0) = cos x sin z, M(1,1) = cos x cos z
  const float m12 = m[2][1];
  float x, y, z;
  // Within about 0.26 degrees of vertical, cos x is so small that both atan2 calls below would
  // work on near-zero noise. Otherwise asin limits pitch to -90..90 before wrapping, so a pitch of
  // 100 reads back as 80 with yaw and roll turned by 180.
  if (m12 < 0.99999f && m12 > -0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    x = m12 <= -0.99999f ? kPi * 0.5f : -kPi * 0.5f;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = SafeNormalize(forward);
  // f has length 1 or 0 here, so this catches only a forward too short to give a direction.
  if (glm::dot(f, f) < 0.5f) return kIdentity;
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right axis.
    r = glm::cross(std::fabs(f.y) < 0.9f ? axis::kUp : axis::kForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  Mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
  float d = glm::dot(a, b);
  if (d > 0.999999f) return kIdentity;
  // For opposite vectors the cross product vanishes and gives no axis, so half a turn is made
  // about any perpendicular one. kRight serves unless a lies along it; then kUp does.
  if (d < -0.999999f) {
    Vec3 ax = glm::cross(axis::kRight, a);
    if (glm::dot(ax, ax) < 1e-6f) ax = glm::cross(axis::kUp, a);
    return glm::angleAxis(kPi, glm::normalize(ax));
  }
  Vec3 c = glm::cross(a, b);
  // With unit inputs this is (1 + cos, sin * axis), which normalises to the half-angle form: at 90
  // degrees, w and the axis part are equal, as for a half angle of 45. A zero input gives the
  // identity.
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // Angles under roughly 0.16 degrees read as 0, which makes RotateTowards land exactly on its
  // goal.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The cap at 1 prevents overshoot: 90 degrees apart with a limit of 30 gives t = 1/3.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

Mat4 TRS(const Vec3& p, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  // Scaling the columns applies scale before rotation, along the object's own axes.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.0f);
  return m;
}

Color Color::FromHex(unsigned rgb, float alpha) {
  // 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0; bits above the lowest 24 are ignored.
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color operator*(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

}  // namespace engine
