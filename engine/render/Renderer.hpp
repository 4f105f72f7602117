#pragma once
// Draws every enabled camera in Phase::Render. Install once per runtime, after the Window (if any):
//   runtime.Emplace<Renderer>(runtime);
// With no open Window it draws nothing and makes no GL call, but still answers the screen size and
// the main camera, so game code behaves the same headless.
//
// Per camera: clear (sky gradient or colour), opaque meshes, transparent meshes back to front, lines,
// then particles. Small opaque meshes (up to 512 vertices: body parts, props, the hands) are put into
// world space on the CPU with the faces that look away from the camera left out, and drawn in one
// call per look, front to back; larger ones draw instanced, one call per identical mesh and look.
// Renderers below a RenderGroup whose sphere the camera cannot see are skipped together.
//
// GL state left for the UI pass (Phase::UI) after the last camera: the default framebuffer bound,
// viewport = the whole drawable, depth test off, depth writes on, face culling off, blending on with
// SRC_ALPHA / ONE_MINUS_SRC_ALPHA, no program, vertex array or array buffer bound, texture unit 0
// active.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/render/RenderSettings.hpp"

namespace engine {

class Runtime;
class Window;
class Camera;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
class RenderGroup;
class ShaderProgram;
class RenderTexture;
struct InstanceData;

struct RenderStats {
  int drawCalls = 0;   // glDraw* calls, the sky included
  int meshes = 0;      // mesh renderers drawn (instances), after frustum culling
  int cameras = 0;
  int coveredCameras = 0;  // screen cameras skipped because the UI hid the whole screen
  int particles = 0;
};

class Renderer {
 public:
  explicit Renderer(Runtime& runtime);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // True when a window with a GL context is open and the programs built.
  bool HasContext() const;
  // The window's drawable size, or the headless screen size (default 540x960).
  int ScreenWidth() const;
  int ScreenHeight() const;
  void SetHeadlessScreenSize(int width, int height);

  // The RenderSettings service if one is installed, else the Renderer's own.
  RenderSettings& Settings();

  Camera* MainCamera() const;
  const RenderStats& LastFrameStats() const { return stats_; }

  // Cameras that draw to the screen draw at this fraction of its resolution (0.5 to 1) into an
  // offscreen image that is then stretched over the screen; the UI stays sharp. 1 draws directly.
  float RenderScale() const { return renderScale_; }
  void SetRenderScale(float scale);
  // Lowers the scale a tenth at a time (not below kMinAdaptiveScale, at most once a second) while
  // frames run long and raises it again once they are short (after four seconds), given each
  // frame's work in ms (the window's host reports it). A step down that does not shorten frames by
  // a twentieth within a second is taken back, and no step down is tried for 30 s, then 60 s, and
  // so on up to five minutes: where the stretch costs what the pixels save (llvmpipe, measured) the
  // picture stays sharp. Off until enabled; the window enables it unless a scale is set.
  void SetAdaptiveScale(bool on) { adaptive_ = on; }
  void ReportFrameWork(double ms);
  static constexpr float kMinRenderScale = 0.5f;
  static constexpr float kMinAdaptiveScale = 0.7f;

  // Asked once a frame before anything is drawn: true when what is drawn over the 3D view (the UI)
  // hides every pixel of the screen with opaque colour. The cameras that draw to the screen are then
  // skipped and the screen only cleared; cameras that draw into textures still draw.
  void SetScreenCoverQuery(std::function<bool()> query) { coverQuery_ = std::move(query); }

  // Builds the shader programs now rather than for the first frame that draws a camera (the window
  // calls it during the splash). False without a context or when they do not build.
  bool WarmUp() { return HasContext() && EnsureGpu(); }

  // Draws all cameras now (the Render hook calls this).
  void RenderFrame();

  // ---- registration, called by the components on enable/disable ----------------------
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(MeshRenderer& r);
  void Unregister(MeshRenderer& r);
  void Register(LineRenderer& r);
  void Unregister(LineRenderer& r);
  void Register(ParticleSystem& p);
  void Unregister(ParticleSystem& p);
  void Register(RenderGroup& g);
  void Unregister(RenderGroup& g);

 private:
  struct Gpu;
  bool EnsureGpu();
  void RenderCamera(Camera& camera, RenderTexture* scaled);
  void DrawSky(Camera& camera, const Material& sky);
  void CollectMeshes(Camera& camera);  // the camera's visible meshes, opaque and transparent
  void DrawMeshes(Camera& camera, bool transparent);
  void DrawMerged(Camera& camera);  // the small opaque meshes, in world space (see DrawMeshes)
  void DrawSprites(Camera& camera);

  Runtime* runtime_;
  int hook_ = -1;
  int headlessW_ = 540, headlessH_ = 960;
  RenderSettings ownSettings_;
  std::vector<Handle<Camera>> cameras_;
  // Enabled mesh renderers in no particular order (one leaving takes the last one's place, so
  // enabling and disabling cost the same with 7,000 as with 7); `order` counts registrations and
  // breaks ties in the sorts, so what is drawn first among equals is what was enabled first.
  struct MeshEntry {
    Handle<MeshRenderer> renderer;
    std::uint64_t order;
    Handle<RenderGroup> group;  // the nearest above it, if any: culled with it
  };
  void RemoveMeshAt(std::size_t slot);
  // Finds each renderer's group again after a group came or any transform got a new parent.
  void ResolveGroups();
  std::vector<Handle<RenderGroup>> groups_;  // enabled groups, in no particular order
  bool groupsKnown_ = false;                 // a group was ever enabled: membership is kept
  bool groupsStale_ = false;
  std::uint64_t groupsParentChanges_ = 0;    // Transform::ParentChangeCount() when last resolved
  std::vector<MeshEntry> meshes_;
  std::uint64_t meshOrder_ = 0;
  std::vector<Handle<LineRenderer>> lines_;
  std::vector<Handle<ParticleSystem>> particles_;
  std::unique_ptr<Gpu> gpu_;
  bool gpuFailed_ = false;
  RenderStats stats_;
  float renderScale_ = 1.0f;
  bool adaptive_ = false;
  double workAverageMs_ = 0;  // smoothed over about half a second
  int framesSinceScaleChange_ = 0;
  bool probing_ = false;         // a step down is being judged
  double averageBeforeStep_ = 0;
  int holdFrames_ = 0;           // no step down before these have passed
  int nextHoldFrames_ = 30 * 60;
  std::unique_ptr<RenderTexture> scaledTarget_;
  std::function<bool()> coverQuery_;
};

}  // namespace engine
