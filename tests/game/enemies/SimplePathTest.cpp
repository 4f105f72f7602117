/*
 * Checks that a path made of child objects reports its walked length and its points in world
 * space, in the order of the children.
 */
#include "game/enemies/SimplePath.hpp"

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"

namespace coldsnap {
namespace {

TEST(SimplePath, LengthSumsTheLegsBetweenChildren) {
  struct Case {
    std::vector<engine::Vec3> points;
    float length;
  };
  // The third path is 3 + 4 = 7 long. The last goes out and back, 2 + 2 = 4, although it ends
  // where it began. A lone point has no leg, so its distance from the origin adds nothing.
  const Case cases[] = {{{}, 0}, {{{5, 5, 5}}, 0}, {{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7}, {{{0, 0, 0}, {0, 0, 2}, {0, 0, 0}}, 4}};
  for (const Case& c : cases) {
    engine::Runtime rt;
    auto& go = rt.ActiveScene().CreateObject("Path");
    auto& path = go.AddComponent<SimplePath>();
    for (const auto& p : c.points) rt.ActiveScene().CreateObject("P", &go.GetTransform()).GetTransform().SetLocalPosition(p);
    EXPECT_FLOAT_EQ(path.GetLength(), c.length) << c.points.size() << " points";
  }
}

TEST(SimplePath, PointsAreWorldPositionsInChildOrder) {
  engine::Runtime rt;
  auto& go = rt.ActiveScene().CreateObject("Path");
  go.GetTransform().SetPosition({10, 0, 0});
  go.GetTransform().SetEulerAngles({0, 90, 0});  // local +Z now points along world +X
  auto& path = go.AddComponent<SimplePath>();
  auto& a = rt.ActiveScene().CreateObject("A", &go.GetTransform());
  auto& b = rt.ActiveScene().CreateObject("B", &go.GetTransform());
  a.GetTransform().SetLocalPosition({0, 0, 2});
  b.GetTransform().SetLocalPosition({0, 1, 0});
  // B now comes first although it was created second, so points[0] is B at height 1 and points[1]
  // is A at x = 10 + 2.
  b.GetTransform().SetAsFirstSibling();
  auto points = path.GetPoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].y, 1, 1e-5f);
  EXPECT_NEAR(points[1].x, 12, 1e-5f);
  EXPECT_NEAR(points[1].z, 0, 1e-5f);
}

}  // namespace
}  // namespace coldsnap
