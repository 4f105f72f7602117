#pragma once
// A perspective camera. The game's space is left-handed (+X right, +Y up, +Z forward); the camera
// looks along its transform's +Z. Its view matrix flips Z into GL's right-handed eye space, so what
// the game calls right appears on the right of the screen.
//
// Coordinates: screen points are pixels with the origin at the bottom-left; viewport points are
// 0..1 from the bottom-left; the z of a screen or viewport point is the distance in metres in front
// of the camera along its forward axis.
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Ray.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class RenderTexture;
template <class T> class TypeBuilder;
class Runtime;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Behaviour {
 public:
  // Vertical field of view in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = Clamp(degrees, 1.0f, 179.0f); }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float metres) { near_ = metres > 1e-4f ? metres : 1e-4f; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float metres) { far_ = metres > near_ ? metres : near_ + 1e-3f; }

  CameraClear ClearFlags() const { return clear_; }
  void SetClearFlags(CameraClear c) { clear_ = c; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  // Bit per layer (1 << layer); objects on other layers are not drawn by this camera.
  unsigned CullingMask() const { return cullingMask_; }
  void SetCullingMask(unsigned mask) { cullingMask_ = mask; }
  // Cameras draw in ascending depth; cameras with a target texture draw before the screen.
  float Depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  // Draw into a texture instead of the screen (e.g. a glove preview the UI shows).
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // Size of what the camera draws into: the target texture, else the screen the Renderer reports
  // (the window's drawable, or the headless screen size), else 540x960.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  // Test/tool override of the pixel size; 0 clears it.
  void SetPixelSizeOverride(int width, int height) { overrideW_ = width; overrideH_ = height; }

  // ---- matrices ----------------------------------------------------------------
  Mat4 WorldToCameraMatrix() const;  // GL eye space (looks along -Z)
  Mat4 ProjectionMatrix() const;     // GL clip space, depth -1..1
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  // ---- conversions ---------------------------------------------------------------
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the point, direction normalised.
  Ray ViewportPointToRay(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec3& screen) const;

  // The enabled camera tagged "MainCamera" (active scene first, then the persistent scene);
  // nullptr if there is none.
  static Camera* Main(const Runtime& runtime);

  // Authored fields: "fieldOfView", "nearClipPlane", "farClipPlane", "clearFlags", "backgroundColor",
  // "depth", "cullingMask" (the bits as a non-negative integer).
  static void Describe(TypeBuilder<Camera>& type);
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  CameraClear clear_ = CameraClear::Skybox;
  Color background_ = Color::FromHex(0x8FC8F0);
  unsigned cullingMask_ = ~0u;
  float depth_ = 0;
  std::shared_ptr<RenderTexture> target_;
  int overrideW_ = 0, overrideH_ = 0;
};

}  // namespace engine
