// Camera conversions need no GL: they are pure maths on the transform and the screen size.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraFixture : ::testing::Test {
  Runtime rt;
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject& g = rt.ActiveScene().CreateObject("Main Camera");
    g.SetTag("MainCamera");
    cam = &g.AddComponent<Camera>();
    cam->SetPixelSizeOverride(540, 960);
  }
};

}  // namespace

TEST_F(CameraFixture, LeftHandedScreenMapping) {
  // Straight ahead is the centre; +X is right, +Y is up; z is the distance in front.
  ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
  const Vec3 right = cam->WorldToViewportPoint({1, 0, 10});
  const Vec3 up = cam->WorldToViewportPoint({0, 1, 10});
  EXPECT_GT(right.x, 0.5f);
  EXPECT_GT(up.y, 0.5f);
  // A point behind the camera has a negative depth.
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0);
  // A positive yaw turns the view right: +X becomes straight ahead.
  cam->GetTransform().SetEulerAngles({0, 90, 0});
  ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
  // A positive pitch tilts it down: a point below the old centre line comes up to the centre.
  cam->GetTransform().SetEulerAngles({30, 0, 0});
  const Vec3 below = cam->WorldToViewportPoint({0, -std::tan(30 * kDeg2Rad) * 10, 10});
  EXPECT_NEAR(below.x, 0.5f, 1e-3f);
  EXPECT_NEAR(below.y, 0.5f, 1e-3f);
}

TEST_F(CameraFixture, WorldViewportScreenRoundTripsAtAnyPose) {
  struct Pose {
    Vec3 position, euler;
    float fov;
    int w, h;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60, 540, 960},
      {{3, 1.7f, -2}, {12, 35, 0}, 45, 540, 960},
      {{-10, 5, 8}, {350, 200, 10}, 75, 1080, 1920},
      {{0, 2, 0}, {80, 0, 0}, 30, 960, 540},  // nearly straight down, landscape
  };
  const Vec3 viewportPoints[] = {{0.5f, 0.5f, 1}, {0, 0, 0.3f}, {1, 1, 50}, {0.1f, 0.9f, 7}, {0.75f, 0.2f, 300}};
  for (const Pose& p : poses) {
    SCOPED_TRACE(::testing::Message() << "pose fov " << p.fov << " size " << p.w << "x" << p.h);
    cam->GetTransform().SetPosition(p.position);
    cam->GetTransform().SetEulerAngles(p.euler);
    cam->SetFieldOfView(p.fov);
    cam->SetPixelSizeOverride(p.w, p.h);
    for (const Vec3& v : viewportPoints) {
      const Vec3 world = cam->ViewportToWorldPoint(v);
      ExpectNear(cam->WorldToViewportPoint(world), v, 2e-3f * std::max(1.0f, v.z / 50));
      const Vec3 screen = cam->ViewportToScreenPoint(v);
      EXPECT_NEAR(screen.x, v.x * static_cast<float>(p.w), 1e-3f);
      ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f * std::max(1.0f, v.z));
      ExpectNear(cam->WorldToScreenPoint(world), screen, 0.05f * std::max(1.0f, v.z / 50));
      // The ray through the point starts on the near plane and passes through the world point.
      const Ray ray = cam->ScreenPointToRay(screen);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
      const Vec3 toPoint = world - ray.origin;
      const float along = glm::dot(toPoint, ray.direction);
      if (v.z > cam->NearClipPlane()) {
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), world, 2e-3f * std::max(1.0f, v.z));
      }
    }
  }
}

TEST_F(CameraFixture, ScreenSizeComesFromTheRendererHeadless) {
  cam->SetPixelSizeOverride(0, 0);
  EXPECT_EQ(cam->PixelWidth(), 540);  // no renderer: the portrait default
  Renderer& r = rt.Emplace<Renderer>(rt);
  r.SetHeadlessScreenSize(1080, 1920);
  EXPECT_EQ(cam->PixelWidth(), 1080);
  EXPECT_EQ(cam->PixelHeight(), 1920);
  // The pointer's bottom-left origin: the bottom-left pixel is viewport (0, 0).
  ExpectNear(cam->ScreenToViewportPoint({0, 0, 5}), {0, 0, 5});
  ExpectNear(cam->ScreenToViewportPoint({1080, 1920, 5}), {1, 1, 5});
}

TEST_F(CameraFixture, MainCameraIsTheEnabledOneTaggedMainCamera) {
  rt.Emplace<Renderer>(rt);  // picks up the camera made before it
  GameObject& other = rt.ActiveScene().CreateObject("Preview Camera");
  other.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(rt), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(rt), nullptr);
  cam->SetEnabled(true);
  rt.ActiveScene().Destroy(cam->GetGameObject());
  rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(Camera::Main(rt), nullptr);
}
