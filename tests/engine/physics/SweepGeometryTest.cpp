// The exact ray and sphere contact of each collider shape, in the shape's own frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cctype>
#include <ostream>
#include <string>

#include "engine/physics/SweepGeometry.hpp"

namespace {

using namespace engine;

// The unused radius and half segment are 0, and axis is 1, the same value Capsule takes by
// default.
LocalShape Box(Vec3 half) { return {LocalShape::Kind::Box, half, 0, 0, 1}; }
LocalShape Ball(float radius) { return {LocalShape::Kind::Sphere, Vec3(0.0f), radius, 0, 1}; }
// Axis 0, 1 or 2 picks x, y or z. The half segment runs from the middle to an end centre, so the
// radius comes on top: Capsule(0.5f, 1) reaches y = ±1.5, which is why a ray from y = -5 along the
// axis travels 3.5.
LocalShape Capsule(float radius, float halfSegment, int axis = 1) {
  return {LocalShape::Kind::Capsule, Vec3(0.0f), radius, halfSegment, axis};
}

const Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
const float kRoot2 = std::sqrt(2.0f);

// One row of the contact table. The text in what also becomes the test's name, so it must stay
// unique once everything but letters and digits is dropped.
struct SweepCase {
  const char* what;
  LocalShape shape;
  Vec3 origin, dir;  // dir of unit length
  float radius;      // 0: a ray
  // Longest travel allowed for the ray's start or the sphere's centre. It may be 0: the sweep then
  // only hits if the sphere already touches, at distance 0.
  float reach;
  bool hit;
  // Rows that miss fill these with 0, {}, {}, and the test returns before reading them.
  float distance;  // the rest only when it hits
  Vec3 point;
  Vec3 normal;     // compared as a direction
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SweepCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.what; }

// Holds no state of its own; it only ties the rows to the test body, so each row runs and fails on
// its own.
class SweepTable : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTable, FirstContactDistancePointAndNormal) {
  const SweepCase& c = GetParam();
  const auto got = Sweep(c.shape, c.origin, c.dir, c.radius, c.reach);
  // Has to be an ASSERT: the lines below dereference got, which is empty when a row that should
  // hit reports a miss.
  ASSERT_EQ(got.has_value(), c.hit);
  if (!c.hit) return;
  EXPECT_NEAR(got->distance, c.distance, 1e-4f);
  // The point lies on the shape, not at the swept sphere's centre. With radius 0.5 from z = -5 the
  // centre stops at z = -1.5 after 3.5, while the contact is at z = -1.
  EXPECT_NEAR(glm::length(got->point - c.point), 0, 1e-4f) << got->point.x << " " << got->point.y << " " << got->point.z;
  // Normalizing first leaves the returned normal free to have any length. A zero normal turns into
  // NaN here, and NaN fails the comparison.
  EXPECT_NEAR(glm::length(glm::normalize(got->normal) - c.normal), 0, 1e-4f)
      << got->normal.x << " " << got->normal.y << " " << got->normal.z;
}

// Box edge sweeps run along the diagonal of the xy plane from (-5, -5, 0).
const Vec3 kDiag = glm::normalize(Vec3(1, 1, 0));

// The less obvious distances come from right triangles. A ray at y = 1.3 is 0.3 above the
// capsule's end centre, so it enters sqrt(0.25 - 0.09) = 0.4 before it, at 5 - 0.4 = 4.6. A sphere
// at y = 0.99 passes 0.49 above the box edge and touches it sqrt(0.0099), about 0.0995, early. At
// y = z = 0.9 the centre passes sqrt(0.4² + 0.4²), about 0.566, from the corner, more than its
// radius of 0.5, though a box grown by 0.5 on each side would be hit.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SweepTable,
    ::testing::Values(
        // sphere of radius 1 at the origin
        SweepCase{"ray hits a sphere head on", Ball(1), {0, 0, -5}, kZ, 0, 100, true, 4, {0, 0, -1}, -kZ},
        SweepCase{"sphere sweep stops a radius short", Ball(1), {0, 0, -5}, kZ, 0.5f, 100, true, 3.5f, {0, 0, -1}, -kZ},
        SweepCase{"ray grazes a sphere", Ball(1), {1, 0, -5}, kZ, 0, 100, true, 5, {1, 0, 0}, kX},
        SweepCase{"ray passes a sphere", Ball(1), {1.01f, 0, -5}, kZ, 0, 100, false, 0, {}, {}},
        SweepCase{"ray points away from a sphere", Ball(1), {0, 0, -5}, -kZ, 0, 100, false, 0, {}, {}},
        SweepCase{"sphere out of reach", Ball(1), {0, 0, -5}, kZ, 0, 3.9f, false, 0, {}, {}},
        SweepCase{"ray from inside a sphere: at once", Ball(1), {0, 0.5f, 0}, kZ, 0, 100, true, 0, {0, 1, 0}, kY},
        SweepCase{"ray from a sphere's centre faces back", Ball(1), {0, 0, 0}, kZ, 0, 100, true, 0, {0, 0, 0}, -kZ},
        SweepCase{"zero-length sweep away from a sphere", Ball(1), {0, 0, -3}, kZ, 0.5f, 0, false, 0, {}, {}},
        SweepCase{"zero-length sweep touching a sphere", Ball(1), {0, 0, -1.5f}, kZ, 0.5f, 0, true, 0, {0, 0, -1}, -kZ},
        // capsule of radius 0.5 along y, end centres at y = ±1
        SweepCase{"ray hits a capsule's side", Capsule(0.5f, 1), {-5, 0.3f, 0}, kX, 0, 100, true, 4.5f, {-0.5f, 0.3f, 0}, -kX},
        SweepCase{"ray hits a capsule's end cap", Capsule(0.5f, 1), {-5, 1.3f, 0}, kX, 0, 100, true,
                  5 - std::sqrt(0.25f - 0.09f), {-std::sqrt(0.16f), 1.3f, 0}, glm::normalize(Vec3(-0.4f, 0.3f, 0))},
        SweepCase{"ray along a capsule's axis meets its end", Capsule(0.5f, 1), {0, -5, 0}, kY, 0, 100, true, 3.5f,
                  {0, -1.5f, 0}, -kY},
        SweepCase{"ray beside a capsule's axis, parallel, meets the end's rim", Capsule(0.5f, 1), {0.4f, -5, 0}, kY, 0,
                  100, true, 4 - 0.3f, {0.4f, -1.3f, 0}, glm::normalize(Vec3(0.4f, -0.3f, 0))},
        SweepCase{"ray parallel to a capsule, outside it", Capsule(0.5f, 1), {0.6f, -5, 0}, kY, 0, 100, false, 0, {}, {}},
        SweepCase{"sphere sweep onto a capsule along x", Capsule(0.5f, 1, 0), {0.7f, -5, 0}, kY, 0.25f, 100, true,
                  4.25f, {0.7f, -0.5f, 0}, -kY},
        SweepCase{"ray grazes a capsule's side", Capsule(0.5f, 1), {-0.5f, 0, -5}, kZ, 0, 100, true, 5,
                  {-0.5f, 0, 0}, -kX},
        // box of half extents 0.5
        SweepCase{"ray hits a box face", Box(Vec3(0.5f)), {-5, 0.2f, 0.1f}, kX, 0, 100, true, 4.5f, {-0.5f, 0.2f, 0.1f}, -kX},
        SweepCase{"sphere sweep onto a box face", Box(Vec3(0.5f)), {-5, 0.2f, 0.1f}, kX, 0.5f, 100, true, 4,
                  {-0.5f, 0.2f, 0.1f}, -kX},
        SweepCase{"ray misses a box", Box(Vec3(0.5f)), {-5, 0.6f, 0}, kX, 0, 100, false, 0, {}, {}},
        SweepCase{"ray along a box face grazes it", Box(Vec3(0.5f)), {-5, 0.5f, 0}, kX, 0, 100, true, 4.5f,
                  {-0.5f, 0.5f, 0}, -kX},
        SweepCase{"ray parallel to a box face, just outside", Box(Vec3(0.5f)), {-5, 0.5001f, 0}, kX, 0, 100, false, 0, {}, {}},
        SweepCase{"sphere sweep rounds a box edge", Box(Vec3(0.5f)), {-5, -5, 0}, kDiag, 0.5f, 100, true,
                  4.5f * kRoot2 - 0.5f, {-0.5f, -0.5f, 0}, -kDiag},
        SweepCase{"sphere sweep misses a box corner the grown box would hit", Box(Vec3(0.5f)), {-5, 0.9f, 0.9f}, kX,
                  0.5f, 100, false, 0, {}, {}},
        SweepCase{"sphere sweep catches a box edge on its rounded side", Box(Vec3(0.5f)), {-5, 0.99f, 0}, kX, 0.5f, 100,
                  true, 4.5f - std::sqrt(0.25f - 0.49f * 0.49f), {-0.5f, 0.5f, 0},
                  glm::normalize(Vec3(-std::sqrt(0.25f - 0.49f * 0.49f), 0.49f, 0))},
        SweepCase{"ray from inside a box: at once, on the nearest face", Box(Vec3(0.5f)), {0, 0.4f, 0}, kX, 0, 100, true,
                  0, {0, 0.4f, 0}, kY},
        SweepCase{"zero-length sweep beside a box", Box(Vec3(0.5f)), {-2, 0, 0}, kX, 0.5f, 0, false, 0, {}, {}},
        SweepCase{"a flat box is still hit", Box(Vec3(1, 1e-4f, 1)), {0.3f, 5, 0.2f}, -kY, 0, 100, true, 5 - 1e-4f,
                  {0.3f, 1e-4f, 0.2f}, kY}),
    [](const ::testing::TestParamInfo<SweepCase>& info) {
      // Test names may hold only letters, digits and underscores, so spaces and punctuation are
      // dropped: "ray passes a sphere" becomes raypassesasphere.
      std::string name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // hold.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(SweepGeometry, RaysFromInsideAndPastTheEnds) {
  // Inside the solid the box and the sphere report 0; a capsule reports 0 only inside an end
  // sphere (its side is entered from outside only), which is why queries ask SphereOverlaps first.
  EXPECT_EQ(RayBox({0.2f, 0, 0}, kX, Vec3(0.5f)), 0);
  EXPECT_EQ(RaySphere({0.2f, 0, 0}, kX, Vec3(0.0f), 1), 0);
  EXPECT_EQ(RayCapsule({0, 1, 0}, kX, {0, -1, 0}, {0, 1, 0}, 0.5f), 0);
  // The start is inside the side wall but 1 away from both end centres, twice the radius, and the
  // ray leaves along x without ever meeting an end sphere.
  EXPECT_EQ(RayCapsule({0, 0, 0}, kX, {0, -1, 0}, {0, 1, 0}, 0.5f), kSweepMiss);
  // A capsule whose ends meet is a sphere.
  EXPECT_NEAR(RayCapsule({-5, 0, 0}, kX, Vec3(0.0f), Vec3(0.0f), 0.5f), 4.5f, 1e-5f);
  // A zero radius box sweep is the plain ray.
  EXPECT_EQ(SweepBox({-5, 0.2f, 0}, kX, Vec3(0.5f), 0), RayBox({-5, 0.2f, 0}, kX, Vec3(0.5f)));
}

// The touching rows use values a float holds exactly, such as 1 - 0.5 = 0.5, so rounding cannot
// tip them. The point (0.7, 1.5) is 0.7 from the capsule's side line, within the summed radii of
// 0.8, but sqrt(0.49 + 0.25), about 0.86, from the end centre, so it stays clear.
TEST(SweepGeometry, SphereOverlapsCountsTouchingAndRoundsCorners) {
  struct Case { const char* what; LocalShape shape; Vec3 centre; float radius; bool overlaps; } cases[] = {
      {"inside a box", Box(Vec3(0.5f)), {0.1f, 0.2f, 0}, 0.1f, true},
      {"a point on a box face", Box(Vec3(0.5f)), {0.5f, 0, 0}, 0, true},
      {"touching a box face", Box(Vec3(0.5f)), {1, 0, 0}, 0.5f, true},
      {"just off a box face", Box(Vec3(0.5f)), {1.001f, 0, 0}, 0.5f, false},
      {"beside a box corner, inside the grown box", Box(Vec3(0.5f)), {0.9f, 0.9f, 0}, 0.5f, false},
      {"touching a sphere", Ball(1), {0, 1.5f, 0}, 0.5f, true},
      {"off a sphere", Ball(1), {0, 1.51f, 0}, 0.5f, false},
      {"a capsule's side", Capsule(0.5f, 1), {0.9f, 0.5f, 0}, 0.5f, true},
      {"past a capsule's end, within a radius of its side line", Capsule(0.5f, 1), {0.7f, 1.5f, 0}, 0.3f, false},
      {"a capsule's end cap", Capsule(0.5f, 1), {0, 1.9f, 0}, 0.5f, true},
      {"a capsule along z", Capsule(0.5f, 1, 2), {0, 0, 1.55f}, 0.1f, true},
  };
  for (const auto& c : cases) EXPECT_EQ(SphereOverlaps(c.shape, c.centre, c.radius), c.overlaps) << c.what;
  // Both ends are equal, so there is no direction to project on, and the result is the plain
  // squared distance to that point: 9 + 16.
  EXPECT_FLOAT_EQ(SegmentDistanceSq({3, 4, 0}, Vec3(0.0f), Vec3(0.0f)), 25);
  // The nearest spot on the line would be x = 3, past the end, so it is clamped to (1, 0, 0),
  // leaving 2 across and 4 up.
  EXPECT_FLOAT_EQ(SegmentDistanceSq({3, 4, 0}, {-1, 0, 0}, {1, 0, 0}), 4 + 16);
}

}  // namespace
