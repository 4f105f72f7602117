#include "engine/physics/SweepGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float SegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec3 d = p - (a + ab * t);
  return glm::dot(d, d);
}

bool SphereOverlaps(const LocalShape& r, const Vec3& local, float radius) {
  switch (r.kind) {
    case LocalShape::Kind::Sphere: {
      const float reach = r.radius + radius;
      return glm::dot(local, local) <= reach * reach;
    }
    case LocalShape::Kind::Capsule: {
      Vec3 a(0.0f), b(0.0f);
      a[r.axis] = -r.halfSegment;
      b[r.axis] = r.halfSegment;
      const float reach = r.radius + radius;
      return SegmentDistanceSq(local, a, b) <= reach * reach;
    }
    case LocalShape::Kind::Box: {
      const Vec3 d = local - glm::clamp(local, -r.half, r.half);
      return glm::dot(d, d) <= radius * radius;
    }
  }
  return false;
}

// ---- analytic sweeps: a sphere of radius r moving from o along unit d, in a collider's frame ----
// The first contact is where the ray o + d t enters the shape grown by r (a Minkowski sum).

float RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float radius) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float c2 = glm::dot(m, m) - radius * radius;
  if (c2 > 0 && b > 0) return kSweepMiss;
  const float disc = b * b - c2;
  if (disc < 0) return kSweepMiss;
  return std::max(0.0f, -b - std::sqrt(disc));
}

float RayCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float radius) {
  float best = std::min(RaySphere(o, d, a, radius), RaySphere(o, d, b, radius));
  const Vec3 ba = b - a, oa = o - a;
  const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
  const float A = baba - bard * bard;
  if (A > 1e-8f * baba && baba > 0) {  // the round side, unless the ray runs along the axis
    const float B = baba * glm::dot(d, oa) - baoa * bard;
    const float C = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
    const float h = B * B - A * C;
    if (h >= 0) {
      const float t = (-B - std::sqrt(h)) / A;
      const float y = baoa + t * bard;
      if (t >= 0 && y >= 0 && y <= baba) best = std::min(best, t);
    }
  }
  return best;
}

float RayBox(const Vec3& o, const Vec3& d, const Vec3& half) {
  float tmin = 0, tmax = kSweepMiss;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return kSweepMiss;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return kSweepMiss;
  }
  return tmin;
}

// A rounded box is the union of the box grown along each axis alone and a capsule on each edge.
// Entering the box grown by r on all sides where at most one coordinate lies beyond the box is
// already a face contact; otherwise the contact is on a grown face or on one of the three edges
// meeting at the nearest corner.
float SweepBox(const Vec3& o, const Vec3& d, const Vec3& half, float r) {
  const float entry = RayBox(o, d, half + Vec3(r));
  if (entry == kSweepMiss || r <= 0) return entry;
  const Vec3 p = o + d * entry;
  int outside = 0;
  for (int i = 0; i < 3; ++i) outside += std::fabs(p[i]) > half[i];
  if (outside <= 1) return entry;
  float best = kSweepMiss;
  for (int i = 0; i < 3; ++i) {
    Vec3 grown = half;
    grown[i] += r;
    best = std::min(best, RayBox(o, d, grown));
  }
  const Vec3 corner(p.x < 0 ? -half.x : half.x, p.y < 0 ? -half.y : half.y, p.z < 0 ? -half.z : half.z);
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 a = corner, b = corner;
    a[axis] = -half[axis];
    b[axis] = half[axis];
    best = std::min(best, RayCapsule(o, d, a, b, r));
  }
  return best;
}

std::optional<SweepContact> Sweep(const LocalShape& shape, const Vec3& o, const Vec3& d, float radius, float reach) {
  Vec3 a(0.0f), b(0.0f);
  float t = kSweepMiss;
  switch (shape.kind) {
    case LocalShape::Kind::Sphere: t = RaySphere(o, d, Vec3(0.0f), shape.radius + radius); break;
    case LocalShape::Kind::Capsule:
      a[shape.axis] = -shape.halfSegment;
      b[shape.axis] = shape.halfSegment;
      t = RayCapsule(o, d, a, b, shape.radius + radius);
      break;
    case LocalShape::Kind::Box: t = SweepBox(o, d, shape.half, radius); break;
  }
  if (!(t <= reach)) return std::nullopt;
  const Vec3 c = o + d * t;  // the sphere's centre at contact
  Vec3 surface(0.0f), n(0.0f);
  switch (shape.kind) {
    case LocalShape::Kind::Sphere:
      n = SafeNormalize(c);
      surface = n * shape.radius;
      break;
    case LocalShape::Kind::Capsule: {
      const Vec3 ab = b - a;
      const float len2 = glm::dot(ab, ab);
      const Vec3 q = a + ab * (len2 > 0 ? std::clamp(glm::dot(c - a, ab) / len2, 0.0f, 1.0f) : 0.0f);
      n = SafeNormalize(c - q);
      surface = q + n * shape.radius;
      break;
    }
    case LocalShape::Kind::Box: {
      surface = glm::clamp(c, -shape.half, shape.half);
      n = c - surface;
      if (glm::dot(n, n) < 1e-12f) {  // a ray (radius 0) on a face: the face the point is on
        int axis = 0;
        float best = -1;
        for (int i = 0; i < 3; ++i)
          if (const float f = std::fabs(c[i]) / shape.half[i]; f > best) best = f, axis = i;
        n = Vec3(0.0f);
        n[axis] = c[axis] < 0 ? -1.0f : 1.0f;
      }
      break;
    }
  }
  if (glm::dot(n, n) < 1e-12f) n = -d;
  return SweepContact{t, surface, n};
}

}  // namespace engine
