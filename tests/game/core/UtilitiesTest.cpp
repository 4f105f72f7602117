/*
 * Checks the small helpers that the game's code shares: logging, random picks, level id text,
 * transform setters, fades, canvas positions and range mapping. Most cases are worked numbers or
 * the edges where a plain formula would break, such as an empty list, a zero screen height, an
 * empty source range or a point behind the camera. Tests that need transforms or components build
 * their own engine::Runtime and create the objects in its active scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/ExtensionMethods.hpp"
#include "game/core/KemUtils.hpp"
#include "game/core/UiUtils.hpp"

namespace coldsnap {
namespace {

// Empty on purpose of its use: the log line takes its prefix from the type's name, so renaming
// this class changes the text expected below.
class CrossPromoController {};

TEST(KemUtils, LogNamesTheClassThenTheMessage) {
  engine::LogCapture log;
  KemUtils::Log(CrossPromoController{}, "Show cross promo!");
  EXPECT_TRUE(log.Contains("CrossPromoController => Show cross promo!"));
}

TEST(KemUtils, RandomPicksStayInTheListAndRemoveTheirPick) {
  // A fixed seed makes the fifty picks the same on each run.
  engine::Random::Seed(7);
  std::vector<int> list{4, 8, 15};
  for (int i = 0; i < 50; ++i) {
    const int pick = KemUtils::RandomElement(list);
    EXPECT_TRUE(pick == 4 || pick == 8 || pick == 15);
  }
  std::vector<int> one{42};
  EXPECT_EQ(KemUtils::RandomRemoveElement(one), 42);
  EXPECT_TRUE(one.empty());
  engine::LogCapture log;
  EXPECT_EQ(KemUtils::RandomRemoveElement(one), 0);  // a caller's mistake answers a default
  EXPECT_TRUE(log.Contains("empty list"));
}

TEST(KemUtils, LevelIdTextAndTransformSetters) {
  EXPECT_EQ(KemUtils::ConvertLevelId(3), "3001");
  // The id equals 3000000 * 1000 + 1, which is above the 32-bit limit of 2147483647.
  EXPECT_EQ(KemUtils::ConvertLevelId(3000000), "3000000001");  // no 32-bit overflow

  engine::Runtime rt;
  auto& parent = rt.ActiveScene().CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  auto& child = rt.ActiveScene().CreateObject("Child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({1, 2, 3});
  KemUtils::SetPositionX(child.GetTransform(), 5);
  // The setter takes a world position: with the parent at x = 10, world x = 5 is local x = 5 - 10
  // = -5. Local y and z keep their 2 and 3.
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, -5);
  KemUtils::SetLocalPositionZ(child.GetTransform(), 9);
  EXPECT_EQ(child.GetTransform().LocalPosition(), engine::Vec3(-5, 2, 9));
  KemUtils::SetLocalEulerY(child.GetTransform(), 90);
  EXPECT_NEAR(child.GetTransform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(child.GetTransform().LocalEulerAngles().x, 0, 1e-3);

  EXPECT_EQ(KemUtils::GetKeyboardHeight(true), 0);
  EXPECT_EQ(KemUtils::GetKeyboardHeightRatio(true, 1920), 0.0f);
  // A screen height of 0 must give 0 and not a division by zero.
  EXPECT_EQ(KemUtils::GetKeyboardHeightRatio(false, 0), 0.0f);
}

TEST(KemUtils, FadeKeepsTheColourAndSetsTheAlpha) {
  engine::Runtime rt;
  auto& image = rt.ActiveScene().CreateObject("Image").AddComponent<engine::Image>();
  image.SetColor({0.2f, 0.4f, 0.6f, 1});
  KemUtils::Fade(image, 0.25f);
  EXPECT_EQ(image.GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST(UiUtils, PointsBehindTheCameraAreMirroredToTheFront) {
  engine::Runtime rt;
  auto& cam = rt.ActiveScene().CreateObject("Camera");
  cam.GetTransform().SetPosition({1, 2, 3});
  cam.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
  const engine::Vec3 c{1, 2, 3};
  struct Case {
    engine::Vec3 point, expected;
    bool mirrored;
  };
  // Only the part along the viewing direction, here X, changes sign: the offset (-2, 0, 7) becomes
  // (2, 0, 7). The last point lies exactly in the camera's plane and counts as not mirrored.
  for (const Case& k : {Case{c + engine::Vec3(-5, 0, 0), c + engine::Vec3(5, 0, 0), true},
                        Case{c + engine::Vec3(4, 1, 0), c + engine::Vec3(4, 1, 0), false},
                        Case{c + engine::Vec3(-2, 0, 7), c + engine::Vec3(2, 0, 7), true},
                        Case{c + engine::Vec3(0, 3, 0), c + engine::Vec3(0.00001f, 3, 0), false}}) {
    const FixedPositionInfo info = UiUtils::FixBehindCamera(cam.GetTransform(), k.point);
    EXPECT_NEAR(glm::distance(info.position, k.expected), 0, 1e-4);
    EXPECT_EQ(info.isMirrored, k.mirrored);
  }
  EXPECT_EQ(UiUtils::ViewportToCanvas({0.5f, 0.5f}, {1080, 1920}), engine::Vec3(0, 0, 0));
  // The canvas origin is its centre, so (1, 0) gives (1 - 0.5) * 1080 = 540 and (0 - 0.5) * 1920 =
  // -960.
  EXPECT_EQ(UiUtils::ViewportToCanvas({1, 0}, {1080, 1920}), engine::Vec3(540, -960, 0));
}

TEST(UiUtils, MarkersSitOverTheirObjectOnTheCanvas) {
  engine::Runtime rt;
  auto& camObject = rt.ActiveScene().CreateObject("Camera");
  auto& camera = camObject.AddComponent<engine::Camera>();
  // Fixes the pixel size, so the projection does not depend on a window.
  camera.SetPixelSizeOverride(1080, 1920);
  auto& target = rt.ActiveScene().CreateObject("Target");
  target.GetTransform().SetPosition({0, 0, 10});
  ScreenPositionInfo ahead = UiUtils::GetWorldPositionToUIPosition(camera, target.GetTransform(), {1080, 1920});
  EXPECT_NEAR(glm::length(ahead.position), 0, 1e-3);
  EXPECT_FALSE(ahead.isMirrored);
  target.GetTransform().SetPosition({2, 0, -10});  // behind and to the right
  ScreenPositionInfo behind = UiUtils::GetWorldPositionToUIPosition(camera, target.GetTransform(), {1080, 1920});
  EXPECT_TRUE(behind.isMirrored);
  // Without the mirroring, projecting a point behind the camera would flip its side; the marker
  // has to stay on the right, where the object is.
  EXPECT_GT(behind.position.x, 0);
  EXPECT_EQ(behind.position.z, 0);
  // No gameplay scene running: the centre, not a crash.
  EXPECT_EQ(UiUtils::GetWorldPositionToUIPosition(target.GetTransform(), {1080, 1920}).position, engine::Vec3(0.0f));
}

TEST(ExtensionMethods, MapIsLinearAndUnclamped) {
  EXPECT_FLOAT_EQ(ExtensionMethods::Map(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(ExtensionMethods::Map(20, 0, 10, 100, 200), 300);
  // The target range may run downwards: -5 lies half a range before the start, so 200 + 0.5 * 100
  // = 250, outside both ends.
  EXPECT_FLOAT_EQ(ExtensionMethods::Map(-5, 0, 10, 200, 100), 250);
  EXPECT_FLOAT_EQ(ExtensionMethods::Map(3, 2, 2, 7, 9), 7);  // empty source range: no NaN
}

}  // namespace
}  // namespace coldsnap
