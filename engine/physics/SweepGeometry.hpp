#pragma once
// The exact geometry behind the physics queries, free of Bullet: where a ray, or a sphere moving
// along a unit direction, first touches a sphere, a capsule or a box, with the point and normal of
// that contact, and whether a sphere overlaps such a shape. Everything is in the shape's own frame
// (centred on it, along its own axes, in world units). The world finds the candidates in Bullet's
// tree and moves each query into their frames (PhysicsWorld.cpp).
//
// A sweep reports where it enters a shape from outside. A query that may start inside asks
// SphereOverlaps first, as the world does: a ray ignores what it starts in, a sphere cast reports it
// at distance 0.
#include <limits>
#include <optional>

#include "engine/core/Math.hpp"

namespace engine {

// A collider's shape in its own frame, scale applied.
struct LocalShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 half{0.5f};        // box: half extents
  float radius = 0.5f;    // sphere and capsule
  float halfSegment = 0;  // capsule: half the distance between the centres of its two ends
  int axis = 1;           // capsule: its axis, 0 x, 1 y, 2 z
};

// The distance of a ray that never enters.
inline constexpr float kSweepMiss = std::numeric_limits<float>::infinity();

// Where the ray o + d t (d of unit length, t ≥ 0) enters the solid, or kSweepMiss. RaySphere and
// RayBox give 0 for an origin inside; RayCapsule gives 0 only inside one of its end spheres.
float RaySphere(const Vec3& o, const Vec3& d, const Vec3& centre, float radius);
float RayCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float radius);
float RayBox(const Vec3& o, const Vec3& d, const Vec3& half);
// Where a sphere of radius r moving along the ray first touches the box: the ray's entry into the
// box grown by r with rounded edges and corners.
float SweepBox(const Vec3& o, const Vec3& d, const Vec3& half, float r);

// Squared distance from p to the segment [a, b] (a point when a == b).
float SegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b);

// Whether a sphere of `radius` (0: a point) at `centre` overlaps or touches the shape.
bool SphereOverlaps(const LocalShape& shape, const Vec3& centre, float radius);

struct SweepContact {
  float distance;  // how far the moving centre travelled along d
  Vec3 point;      // on the shape's surface
  Vec3 normal;     // the surface's outward direction at the point (not of unit length)
};
// The first contact of a sphere of `radius` (0: a ray) leaving o along unit d, within `reach`.
std::optional<SweepContact> Sweep(const LocalShape& shape, const Vec3& o, const Vec3& d, float radius, float reach);

}  // namespace engine
