#include "engine/render/Renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/GlVertexLayout.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderGroup.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/StreamUpload.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/ShaderSources.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

namespace {

template <class T> void AddUnique(std::vector<Handle<T>>& list, T& item) {
  Handle<T> h(item);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}
template <class T> void RemoveHandle(std::vector<Handle<T>>& list, T& item) {
  Handle<T> h(item);
  std::erase_if(list, [&](const Handle<T>& x) { return x == h || !x; });
}
Handle<RenderGroup> GroupOf(const MeshRenderer& r) { return r.GetGameObject().GetComponentInParent<RenderGroup>(true); }
template <class T> void Sweep(std::vector<Handle<T>>& list) {
  std::erase_if(list, [](const Handle<T>& x) { return !x; });
}

void Uniform(int at, const Vec3& v) { glUniform3fv(at, 1, glm::value_ptr(v)); }
void Uniform(int at, const Vec4& v) { glUniform4fv(at, 1, glm::value_ptr(v)); }
void Uniform(int at, float v) { glUniform1f(at, v); }
void Uniform(int at, const Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m)); }
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// What distinguishes one instanced draw from another besides the mesh.
struct DrawKey {
  Shader shader;
  Vec4 rim;
  float rimPower;
  Vec4 light;
  float load;
  bool operator==(const DrawKey& o) const {
    return shader == o.shader && rim == o.rim && rimPower == o.rimPower && light == o.light && load == o.load;
  }
};
bool KeyLess(const DrawKey& a, const DrawKey& b) {
  auto t = [](const DrawKey& k) {
    return std::make_tuple(static_cast<int>(k.shader), k.rim.r, k.rim.g, k.rim.b, k.rim.a, k.rimPower, k.light.r, k.light.g,
                           k.light.b, k.light.a, k.load);
  };
  return t(a) < t(b);
}

// Planes of the view frustum (Gribb & Hartmann), xyz pointing inwards, for sphere tests.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    const Mat4 m = glm::transpose(vp);  // rows of vp
    planes[0] = m[3] + m[0];
    planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2];
    planes[5] = m[3] - m[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

struct DrawItem {
  Mesh* mesh;
  DrawKey key;
  InstanceData data;
  float depth;         // of the bounds' centre along the camera's forward
  std::uint64_t order;  // registration order: the tie-break that keeps the sorts stable
};

// A vertex of the merged pass: already in world space, its colour times the renderer's.
struct WorldVertex {
  Vec3 position;
  Vec3 normal;
  Vec4 color;
  Vec4 emission;
};

// One draw of the merged pass: items [item, ...) of one look, as indices into the world geometry.
struct MergedRun {
  std::size_t item, firstIndex, indexCount, meshes;
};

// Opaque meshes up to this many vertices (a crowd's body parts, props, hands) are merged.
constexpr std::size_t kMergedMeshVertices = 512;

// A run of items that draw as one instanced call.
struct Batch {
  float nearest;
  std::size_t begin, end;
  std::uint32_t order;
};

// A program with the locations of every uniform the renderer sets, found once when it is built
// (-1 for a name the program lacks: setting it is then a no-op).
struct Program {
  ShaderProgram gl;
  int viewProj = -1, cameraPos = -1, sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, fogColor = -1, fog = -1;
  int rim = -1, rimPower = -1, light = -1, load = -1, unlit = -1;
  int radius = -1, top = -1, horizon = -1, bottom = -1, exponent = -1;
  bool Build(std::string_view name, const std::string& vertex, const std::string& fragment) {
    if (!gl.Build(name, vertex, fragment)) return false;
    for (auto [at, uniform] : {std::pair{&viewProj, "u_ViewProj"}, {&cameraPos, "u_CameraPos"}, {&sunDir, "u_SunDir"},
                               {&sunColor, "u_SunColor"}, {&ambientSky, "u_AmbientSky"}, {&ambientGround, "u_AmbientGround"},
                               {&fogColor, "u_FogColor"}, {&fog, "u_Fog"}, {&rim, "u_Rim"}, {&rimPower, "u_RimPower"},
                               {&light, "u_Light"}, {&load, "u_Load"}, {&unlit, "u_Unlit"}, {&radius, "u_Radius"},
                               {&top, "u_Top"}, {&horizon, "u_Horizon"}, {&bottom, "u_Bottom"}, {&exponent, "u_Exponent"}})
      *at = gl.Location(uniform);
    return true;
  }
};

}  // namespace

// GL objects of the renderer; exists only with a context.
struct Renderer::Gpu {
  Program lit, ice, sky;  // lit also draws unlit (u_Unlit)
  Program beam, sparkle;  // the two sprite shapes: lines, particles
  unsigned instanceBuffer = 0;
  unsigned spriteVao = 0, spriteBuffer = 0;
  std::size_t instanceCapacity = 0, spriteCapacity = 0;  // bytes of storage (StreamUpload)
  std::unique_ptr<Mesh> skyDome;
  float skyDomeExponent = -1;  // the exponent its rings were placed for
  int generation = 0;
  std::vector<InstanceData> instances;
  std::vector<Vertex> sprites;
  // Scratch of the mesh passes, kept so a frame allocates nothing once they have grown: one walk
  // over the renderers per camera fills both queues.
  std::vector<DrawItem> opaque, transparent, sorted;
  std::vector<Batch> batches;
  // The merged pass: its items, the world-space geometry built from them each frame, and per item
  // its vertices in world space and where each landed in the geometry.
  std::vector<DrawItem> merged;
  std::vector<WorldVertex> worldVertices;
  std::vector<std::uint32_t> worldIndices;
  std::vector<Vec3> itemPositions;
  std::vector<std::uint32_t> itemRemap;
  std::vector<MergedRun> runs;
  unsigned mergedVao = 0, mergedVertexBuffer = 0, mergedIndexBuffer = 0;
  std::size_t mergedVertexCapacity = 0, mergedIndexCapacity = 0;
  ~Gpu() {
    if (generation != GlContext::Generation()) return;
    glDeleteBuffers(1, &mergedVertexBuffer);
    glDeleteBuffers(1, &mergedIndexBuffer);
    glDeleteVertexArrays(1, &mergedVao);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &spriteBuffer);
    glDeleteVertexArrays(1, &spriteVao);
  }
};


Renderer::Renderer(Runtime& runtime) : runtime_(&runtime) {
  hook_ = runtime.AddHook(Phase::Render, [this] { RenderFrame(); });
  // Components enabled before the renderer existed register now.
  for (Scene* s : {&runtime.ActiveScene(), &runtime.PersistentScene()}) {
    for (Camera* c : s->FindAll<Camera>()) Register(*c);
    for (MeshRenderer* m : s->FindAll<MeshRenderer>()) Register(*m);
    for (LineRenderer* l : s->FindAll<LineRenderer>()) Register(*l);
    for (ParticleSystem* p : s->FindAll<ParticleSystem>()) Register(*p);
    for (RenderGroup* g : s->FindAll<RenderGroup>())
      if (g->IsActiveAndEnabled()) Register(*g);
  }
}

Renderer::~Renderer() {
  runtime_->RemoveHook(hook_);
  gpu_.reset();
}

bool Renderer::HasContext() const {
  const Window* w = runtime_->Find<Window>();
  return w && w->IsOpen() && GlContext::Generation() != 0;
}

int Renderer::ScreenWidth() const {
  const Window* w = runtime_->Find<Window>();
  return w && w->IsOpen() ? w->DrawableWidth() : headlessW_;
}

int Renderer::ScreenHeight() const {
  const Window* w = runtime_->Find<Window>();
  return w && w->IsOpen() ? w->DrawableHeight() : headlessH_;
}

void Renderer::SetHeadlessScreenSize(int width, int height) {
  headlessW_ = width > 0 ? width : 1;
  headlessH_ = height > 0 ? height : 1;
}

RenderSettings& Renderer::Settings() {
  if (auto* s = runtime_->Find<RenderSettings>()) return *s;
  return ownSettings_;
}

Camera* Renderer::MainCamera() const {
  for (const auto& h : cameras_)
    if (Camera* c = h.Get(); c && c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

void Renderer::Register(Camera& c) { AddUnique(cameras_, c); }
void Renderer::Unregister(Camera& c) { RemoveHandle(cameras_, c); }
void Renderer::Register(MeshRenderer& r) {
  const Handle<MeshRenderer> h(r);
  if (r.renderSlot_ < meshes_.size() && meshes_[r.renderSlot_].renderer == h) return;
  r.renderSlot_ = meshes_.size();
  meshes_.push_back({h, meshOrder_++, groupsKnown_ ? GroupOf(r) : Handle<RenderGroup>()});
}

void Renderer::Unregister(MeshRenderer& r) {
  if (r.renderSlot_ < meshes_.size() && meshes_[r.renderSlot_].renderer == Handle<MeshRenderer>(r)) RemoveMeshAt(r.renderSlot_);
  r.renderSlot_ = MeshRenderer::kNoSlot;
}

void Renderer::RemoveMeshAt(std::size_t slot) {
  if (slot + 1 < meshes_.size()) {
    meshes_[slot] = meshes_.back();
    if (MeshRenderer* moved = meshes_[slot].renderer.Get()) moved->renderSlot_ = slot;
  }
  meshes_.pop_back();
}
void Renderer::Register(RenderGroup& g) {
  const Handle<RenderGroup> h(g);
  if (g.groupSlot_ < groups_.size() && groups_[g.groupSlot_] == h) return;
  g.groupSlot_ = groups_.size();
  groups_.push_back(h);
  groupsKnown_ = true;
  groupsStale_ = true;  // renderers enabled before it learn about it
}

void Renderer::Unregister(RenderGroup& g) {
  const std::size_t slot = g.groupSlot_;
  g.groupSlot_ = RenderGroup::kNoSlot;
  if (slot >= groups_.size() || groups_[slot] != Handle<RenderGroup>(g)) return;
  if (slot + 1 < groups_.size()) {
    groups_[slot] = groups_.back();
    if (RenderGroup* moved = groups_[slot].Get()) moved->groupSlot_ = slot;
  }
  groups_.pop_back();
}

void Renderer::ResolveGroups() {
  groupsStale_ = false;
  groupsParentChanges_ = Transform::ParentChangeCount();
  for (MeshEntry& e : meshes_)
    if (MeshRenderer* r = e.renderer.Get()) e.group = GroupOf(*r);
}

void Renderer::Register(LineRenderer& r) { AddUnique(lines_, r); }
void Renderer::Unregister(LineRenderer& r) { RemoveHandle(lines_, r); }
void Renderer::Register(ParticleSystem& p) { AddUnique(particles_, p); }
void Renderer::Unregister(ParticleSystem& p) { RemoveHandle(particles_, p); }

bool Renderer::EnsureGpu() {
  if (gpu_ && gpu_->generation == GlContext::Generation()) return true;
  if (gpuFailed_) return false;
  gpu_.reset();
  auto g = std::make_unique<Gpu>();
  const std::string lit = std::string(shaders::kLighting);
  const std::string mesh = std::string(shaders::kMeshInputs);
  bool ok = g->lit.Build("Lit", mesh + lit + shaders::kLitVertex, shaders::kLitFragment) &&
            g->ice.Build("Ice", mesh + lit + shaders::kIceVertex, lit + shaders::kIceFragment) &&
            g->sky.Build("Sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
            g->beam.Build("Beam", shaders::kSpriteVertex, "#define BEAM 1\n" + lit + shaders::kSpriteFragment) &&
            g->sparkle.Build("Sparkle", shaders::kSpriteVertex, lit + shaders::kSpriteFragment);
  if (!ok) {
    Log::Error("Renderer: shaders failed to build; nothing will be drawn");
    gpuFailed_ = true;
    return false;
  }
  glGenBuffers(1, &g->instanceBuffer);
  glGenBuffers(1, &g->spriteBuffer);
  glGenVertexArrays(1, &g->spriteVao);
  glBindVertexArray(g->spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, g->spriteBuffer);
  SetVertexLayout();
  // The merged pass feeds the instanced programs: per vertex what an instance would give (colour
  // and emission; the model matrix is left to the constant identity set before drawing).
  glGenBuffers(1, &g->mergedVertexBuffer);
  glGenBuffers(1, &g->mergedIndexBuffer);
  glGenVertexArrays(1, &g->mergedVao);
  glBindVertexArray(g->mergedVao);
  glBindBuffer(GL_ARRAY_BUFFER, g->mergedVertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->mergedIndexBuffer);
  {
    const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
    const std::pair<GLuint, std::size_t> attributes[] = {{0, offsetof(WorldVertex, position)}, {1, offsetof(WorldVertex, normal)},
                                                         {2, offsetof(WorldVertex, color)}, {9, offsetof(WorldVertex, emission)}};
    for (auto [at, offset] : attributes) {
      glEnableVertexAttribArray(at);
      glVertexAttribPointer(at, at == 0 || at == 1 ? 3 : 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    }
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  g->generation = GlContext::Generation();
  gpu_ = std::move(g);
  return true;
}

void Renderer::RenderFrame() {
  stats_ = {};
  Sweep(cameras_);
  // Renderers destroyed without being disabled (their renderer gone first) leave empty handles.
  for (std::size_t i = meshes_.size(); i-- > 0;)
    if (!meshes_[i].renderer) RemoveMeshAt(i);
  Sweep(lines_);
  Sweep(particles_);
  if (!HasContext()) return;
  for (std::size_t i = groups_.size(); i-- > 0;)
    if (!groups_[i]) {
      groups_[i] = groups_.back();
      if (RenderGroup* moved = groups_[i].Get()) moved->groupSlot_ = i;
      groups_.pop_back();
    }
  if (groupsKnown_ && (groupsStale_ || groupsParentChanges_ != Transform::ParentChangeCount())) ResolveGroups();
  // The programs are built for the first frame that draws a camera (or earlier, by WarmUp): a
  // splash, which has none, shows without waiting for them.
  const bool anyCamera = std::any_of(cameras_.begin(), cameras_.end(), [](const Handle<Camera>& h) {
    const Camera* c = h.Get();
    return c && c->IsActiveAndEnabled();
  });
  if (anyCamera && !EnsureGpu()) return;

  std::vector<Camera*> cams;
  for (const auto& h : cameras_)
    if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) cams.push_back(c);
  // Texture targets first (the screen may show them), then by depth; stable keeps enable order.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->Depth() < b->Depth();
  });
  // Screen cameras draw into the scaled image when the scale is below 1, which is then stretched
  // over the screen before the UI pass.
  const int sw = ScreenWidth(), sh = ScreenHeight();
  if (coverQuery_ && coverQuery_()) {
    // Nothing of the 3D view would show; the clear keeps the pixels under the cover's soft rim defined.
    std::erase_if(cams, [this](const Camera* c) {
      if (c->TargetTexture()) return false;
      ++stats_.coveredCameras;
      return true;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sw, sh);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  RenderTexture* scaled = nullptr;
  const bool screenCameras = std::any_of(cams.begin(), cams.end(), [](const Camera* c) { return !c->TargetTexture(); });
  if (renderScale_ < 1.0f && sw > 0 && sh > 0 && screenCameras) {
    const int w = std::max(1, static_cast<int>(static_cast<float>(sw) * renderScale_ + 0.5f));
    const int h = std::max(1, static_cast<int>(static_cast<float>(sh) * renderScale_ + 0.5f));
    if (!scaledTarget_) scaledTarget_ = std::make_unique<RenderTexture>(w, h);
    else if (scaledTarget_->Width() != w || scaledTarget_->Height() != h) scaledTarget_->Resize(w, h);
    if (scaledTarget_->BindForDraw()) scaled = scaledTarget_.get();
  } else if (renderScale_ >= 1.0f) {
    scaledTarget_.reset();  // back at full resolution: its memory is not held for the next step down
  }
  for (Camera* c : cams) RenderCamera(*c, scaled);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled->FramebufferId());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scaled->Width(), scaled->Height(), 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++stats_.drawCalls;
  }

  // Hand the UI pass a known state (documented in the header).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, ScreenWidth(), ScreenHeight());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::RenderCamera(Camera& camera, RenderTexture* scaled) {
  const auto& target = camera.TargetTexture();
  int vw = camera.PixelWidth(), vh = camera.PixelHeight();
  if (target) {
    if (!target->BindForDraw()) return;
  } else if (scaled) {
    if (!scaled->BindForDraw()) return;
    vw = scaled->Width();
    vh = scaled->Height();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (camera.PixelWidth() <= 0 || camera.PixelHeight() <= 0) return;  // minimised
  ++stats_.cameras;
  glViewport(0, 0, vw, vh);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const RenderSettings& rs = Settings();
  const CameraClear clear = camera.ClearFlags();
  const bool sky = clear == CameraClear::Skybox && rs.skybox;
  if (clear == CameraClear::SolidColor || (clear == CameraClear::Skybox && !sky)) {
    const Color b = camera.BackgroundColor();
    glClearColor(b.r, b.g, b.b, b.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (clear != CameraClear::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A face's outward normal is cross(b - a, c - a); seen from outside with +Z into the screen
  // (the game's view) such a face runs clockwise, and the Z flip keeps screen winding, so CW is front.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  CollectMeshes(camera);
  DrawMeshes(camera, false);
  // The sky goes after the opaque pass, at the far plane, so covered pixels are never shaded.
  if (sky) DrawSky(camera, *rs.skybox);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshes(camera, true);
  glDisable(GL_CULL_FACE);
  DrawSprites(camera);
  glDepthMask(GL_TRUE);
}

namespace {
void SetFrameUniforms(const Program& p, const Camera& cam, const RenderSettings& rs) {
  Uniform(p.viewProj, cam.ViewProjectionMatrix());
  Uniform(p.cameraPos, cam.GetTransform().Position());
  Uniform(p.sunDir, SafeNormalize(rs.sunDirection));
  Uniform(p.sunColor, Rgb(rs.sunColor) * rs.sunIntensity);
  Uniform(p.ambientSky, Rgb(rs.ambientSky));
  Uniform(p.ambientGround, Rgb(rs.ambientGround));
  Uniform(p.fogColor, Rgb(rs.fogColor));
  Uniform(p.fog, Vec4(static_cast<float>(rs.fogMode), rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity));
}
}  // namespace

void Renderer::SetRenderScale(float scale) {
  renderScale_ = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinRenderScale, 1.0f);
  framesSinceScaleChange_ = 0;
}

void Renderer::ReportFrameWork(double ms) {
  if (!adaptive_ || !std::isfinite(ms)) return;
  constexpr double kSmoothing = 1.0 / 30.0;
  workAverageMs_ += (ms - workAverageMs_) * kSmoothing;
  ++framesSinceScaleChange_;
  if (holdFrames_ > 0) --holdFrames_;
  auto say = [this](const char* why) {
    Log::Infof("Renderer: frames take {:.1f} ms; {}; drawing at {:.0f}% resolution", workAverageMs_, why, renderScale_ * 100);
  };
  if (probing_ && framesSinceScaleChange_ >= 60) {
    probing_ = false;
    if (workAverageMs_ > averageBeforeStep_ * 0.95) {
      SetRenderScale(renderScale_ + 0.1f > 0.99f ? 1.0f : renderScale_ + 0.1f);
      holdFrames_ = nextHoldFrames_;
      nextHoldFrames_ = std::min(nextHoldFrames_ * 2, 5 * 60 * 60);
      say("fewer pixels did not shorten them");
      return;
    }
  }
  // Steps of a tenth, at most every second down and every four seconds up, so the picture does
  // not pump; the bands leave room between them so one step does not undo the last.
  if (workAverageMs_ > 14.0 && framesSinceScaleChange_ >= 60 && holdFrames_ == 0 && renderScale_ > kMinAdaptiveScale + 0.01f) {
    averageBeforeStep_ = workAverageMs_;
    SetRenderScale(std::max(renderScale_ - 0.1f, kMinAdaptiveScale));
    probing_ = true;
    say("too long");
  } else if (workAverageMs_ < 8.0 && framesSinceScaleChange_ >= 240 && renderScale_ < 1.0f) {
    SetRenderScale(renderScale_ + 0.1f > 0.99f ? 1.0f : renderScale_ + 0.1f);
    say("short again");
  }
}

namespace {
// Unit directions in rings of equal height around the vertical, closed at both poles. Above the
// horizon ring k of n sits where the gradient has come k/n of its way (height^exponent = k/n),
// below it the same with 0.5, so each band between rings changes the colour by the same small step.
std::unique_ptr<Mesh> BuildSkyDome(float exponent) {
  // Half the rings and segments of a finer dome give the same picture within 1/255 for far fewer
  // thin triangles: a software rasteriser pays for every tile a triangle edge crosses.
  constexpr int kUp = 24, kDown = 12, kAround = 32;
  auto mesh = std::make_unique<Mesh>("Sky dome");
  auto& v = mesh->Vertices();
  auto& idx = mesh->Indices();
  std::vector<float> heights;
  for (int k = kDown; k > 0; --k) heights.push_back(-std::pow(static_cast<float>(k) / kDown, 1.0f / 0.5f));
  for (int k = 0; k <= kUp; ++k) heights.push_back(std::pow(static_cast<float>(k) / kUp, 1.0f / exponent));
  for (float y : heights) {
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    for (int a = 0; a <= kAround; ++a) {
      const float phi = 6.2831853f * static_cast<float>(a) / kAround;
      Vertex vert;
      vert.position = Vec3(r * std::cos(phi), y, r * std::sin(phi));
      v.push_back(vert);
    }
  }
  const auto row = static_cast<std::uint32_t>(kAround + 1);
  for (std::uint32_t ring = 0; ring + 1 < heights.size(); ++ring)
    for (std::uint32_t a = 0; a < static_cast<std::uint32_t>(kAround); ++a) {
      const std::uint32_t i = ring * row + a, j = i + row;
      idx.insert(idx.end(), {i, j, i + 1, i + 1, j, j + 1});
    }
  mesh->MarkChanged();
  return mesh;
}
}  // namespace

void Renderer::DrawSky(Camera& camera, const Material& sky) {
  const Program& p = gpu_->sky;
  const float exponent = std::clamp(sky.GetFloat("_SkyExponent", 0.6f), 0.01f, 100.0f);
  if (!gpu_->skyDome || gpu_->skyDomeExponent != exponent) {
    gpu_->skyDome = BuildSkyDome(exponent);
    gpu_->skyDomeExponent = exponent;
  }
  p.gl.Use();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  Uniform(p.viewProj, camera.ViewProjectionMatrix());
  Uniform(p.cameraPos, camera.GetTransform().Position());
  Uniform(p.radius, std::sqrt(camera.NearClipPlane() * camera.FarClipPlane()));
  Uniform(p.top, Rgb(sky.GetColor("_SkyTop", Color::FromHex(0x5AA9E6))));
  Uniform(p.horizon, Rgb(sky.GetColor("_SkyHorizon", Color::FromHex(0xCFE8F7))));
  Uniform(p.bottom, Rgb(sky.GetColor("_SkyBottom", Color::FromHex(0xB8C7D6))));
  Uniform(p.exponent, exponent);
  if (gpu_->skyDome->BindForDraw()) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu_->skyDome->Indices().size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

namespace {
// True when the matrix flattens everything to a line or a point (two or more axes scaled to
// nothing): such a mesh covers no pixel. Ice shells wait at zero scale until they grow.
bool CoversNothing(const Mat4& model) {
  constexpr float kTiny = 1e-12f;  // squared axis length
  int flat = 0;
  for (int c = 0; c < 3; ++c) flat += glm::dot(Vec3(model[c]), Vec3(model[c])) < kTiny ? 1 : 0;
  return flat >= 2;
}
}  // namespace

void Renderer::CollectMeshes(Camera& camera) {
  const RenderSettings& rs = Settings();
  const Vec3 camPos = camera.GetTransform().Position();
  const Vec3 camFwd = camera.GetTransform().Forward();
  const unsigned mask = camera.CullingMask();
  const Frustum frustum(camera.ViewProjectionMatrix());
  std::vector<DrawItem>& opaque = gpu_->opaque;
  std::vector<DrawItem>& transparent = gpu_->transparent;
  opaque.clear();
  transparent.clear();
  auto sphereScale = [](const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
  };
  for (const Handle<RenderGroup>& h : groups_)
    if (RenderGroup* g = h.Get()) {
      const Mat4 m = g->GetTransform().LocalToWorldMatrix();
      g->hidden_ = !frustum.Sees(Vec3(m * Vec4(g->Center(), 1.0f)), g->Radius() * sphereScale(m));
    }
  for (const MeshEntry& entry : meshes_) {
    if (const RenderGroup* g = entry.group.Get(); g && g->hidden_) continue;  // the whole group is out of view
    MeshRenderer* r = entry.renderer.Get();
    if (!r || !r->IsActiveAndEnabled() || !r->GetMesh() || !r->DrawMaterial()) continue;
    if (!(mask & (1u << (r->GetGameObject().Layer() & 31)))) continue;
    const Mat4 model = r->GetTransform().LocalToWorldMatrix();
    if (CoversNothing(model)) continue;
    Mesh* mesh = r->GetMesh().get();
    const Bounds& bounds = mesh->GetBounds();
    const Vec3 centre = Vec3(model * Vec4(bounds.Center(), 1.0f));
    const float scale = sphereScale(model);
    if (!frustum.Sees(centre, glm::length(bounds.Size()) * 0.5f * scale)) continue;
    // The material is read only for what is in view: most renderers of a crowd are not.
    const Material& m = *r->DrawMaterial();
    if (m.GetShader() == Shader::Sky) continue;
    std::vector<DrawItem>& items = m.Queue() == RenderQueue::Transparent ? transparent : opaque;
    DrawItem& it = items.emplace_back();
    const Material::DrawValues& v = m.Resolved();
    it.mesh = mesh;
    it.key.shader = m.GetShader();
    it.key.rim = v.hasRim ? v.rim.ToVec4() : rs.rimColor.ToVec4();
    it.key.rimPower = v.hasRimPower ? v.rimPower : rs.rimPower;
    it.key.light = v.light.ToVec4();
    it.key.load = v.load;
    std::memcpy(it.data.model, glm::value_ptr(model), sizeof it.data.model);
    const Color c = v.color;
    const Color e = v.emission;
    const float col[4] = {c.r, c.g, c.b, c.a}, em[4] = {e.r, e.g, e.b, 0};
    std::memcpy(it.data.color, col, sizeof col);
    std::memcpy(it.data.emission, em, sizeof em);
    it.depth = glm::dot(centre - camPos, camFwd);
    if (!std::isfinite(it.depth)) it.depth = 0;  // a broken transform must not break the sort
    it.order = entry.order;
  }
}

void Renderer::DrawMeshes(Camera& camera, bool transparent) {
  const RenderSettings& rs = Settings();
  std::vector<DrawItem>& items = transparent ? gpu_->transparent : gpu_->opaque;
  if (items.empty()) return;
  // std::sort with the order as the last key sorts as a stable sort would, without its buffer.
  if (transparent) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.order < b.order;
    });
  } else {
    // Small meshes go to the merged pass, which draws first: it holds the nearest things (the hands)
    // and the crowd, so the large meshes after it lose the pixels they hide.
    std::vector<DrawItem>& merged = gpu_->merged;
    merged.clear();
    auto small = [](const DrawItem& it) { return it.key.shader != Shader::Ice && it.mesh->Vertices().size() <= kMergedMeshVertices; };
    for (const DrawItem& it : items)
      if (small(it)) merged.push_back(it);
    std::erase_if(items, small);
    if (!merged.empty()) DrawMerged(camera);
    if (items.empty()) return;
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.key.shader != b.key.shader) return a.key.shader < b.key.shader;
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (KeyLess(a.key, b.key)) return true;
      if (KeyLess(b.key, a.key)) return false;
      return a.order < b.order;
    });
    // Then whole batches front to back, so nearer batches hide pixels from farther ones early
    // (software rasterisers gain the most from this).
    std::vector<Batch>& batches = gpu_->batches;
    batches.clear();
    for (std::size_t i = 0; i < items.size();) {
      std::size_t j = i;
      // By centres: a sphere's near side would put a wide backdrop (the skyline) first.
      float nearest = items[i].depth;
      while (j < items.size() && items[j].mesh == items[i].mesh && items[j].key == items[i].key)
        nearest = std::min(nearest, items[j++].depth);
      batches.push_back({nearest, i, j, static_cast<std::uint32_t>(batches.size())});
      i = j;
    }
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
      if (a.nearest != b.nearest) return a.nearest < b.nearest;
      return a.order < b.order;
    });
    std::vector<DrawItem>& sorted = gpu_->sorted;
    sorted.clear();
    for (const Batch& b : batches)
      sorted.insert(sorted.end(), items.begin() + static_cast<std::ptrdiff_t>(b.begin), items.begin() + static_cast<std::ptrdiff_t>(b.end));
    items.swap(sorted);
  }
  auto& inst = gpu_->instances;
  inst.clear();
  for (const DrawItem& it : items) inst.push_back(it.data);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceBuffer);
  StreamUpload(GL_ARRAY_BUFFER, gpu_->instanceCapacity, inst.size() * sizeof(InstanceData), inst.data(), GL_STREAM_DRAW);

  const Program* current = nullptr;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t j = i + 1;
    // Transparent items keep their sorted order, so only neighbours merge.
    while (j < items.size() && items[j].mesh == items[i].mesh && items[j].key == items[i].key) ++j;
    const DrawItem& it = items[i];
    const Program* p = it.key.shader == Shader::Ice ? &gpu_->ice : &gpu_->lit;
    if (p != current) {
      p->gl.Use();
      SetFrameUniforms(*p, camera, rs);
      current = p;
    }
    Uniform(p->rim, it.key.rim);
    Uniform(p->rimPower, std::max(it.key.rimPower, 0.01f));
    Uniform(p->light, it.key.light);
    Uniform(p->load, it.key.load);
    Uniform(p->unlit, it.key.shader == Shader::Unlit ? 1.0f : 0.0f);
    if (it.key.shader == Shader::Ice) glDisable(GL_CULL_FACE);  // see the far wall through the near one
    if (it.mesh->BindForDraw()) {
      glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceBuffer);
      SetInstanceLayout(i);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(it.mesh->Indices().size()), GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(j - i));
      ++stats_.drawCalls;
      stats_.meshes += static_cast<int>(j - i);
    }
    if (it.key.shader == Shader::Ice) glEnable(GL_CULL_FACE);
    i = j;
  }
  glBindVertexArray(0);
}

namespace {
// Appends one item's mesh in world space: its faces that look away from `eye` are left out (the
// back-face cull would drop them after shading their corners), and only the corners of the faces
// kept are transformed and lit. A face is kept unless it clearly faces away, so the cull decides
// the same as the rasteriser's for every face that could cover a pixel.
void AppendWorldGeometry(const DrawItem& it, const Vec3& eye, std::vector<Vec3>& positions, std::vector<std::uint32_t>& remap,
                         std::vector<WorldVertex>& out, std::vector<std::uint32_t>& indices) {
  const std::vector<Vertex>& vertices = it.mesh->Vertices();
  const std::vector<std::uint32_t>& tris = it.mesh->Indices();
  Mat4 m;
  std::memcpy(glm::value_ptr(m), it.data.model, sizeof it.data.model);
  positions.resize(vertices.size());
  for (std::size_t k = 0; k < vertices.size(); ++k) positions[k] = Vec3(m * Vec4(vertices[k].position, 1.0f));
  remap.assign(vertices.size(), UINT32_MAX);
  // For M = R*S the inverse transpose is R*S^-1 = M*S^-2 (as the vertex shader does).
  const Vec3 s2 = glm::max(Vec3(glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))), Vec3(1e-8f));
  const glm::mat3 m3(m);
  const Vec4 colour(it.data.color[0], it.data.color[1], it.data.color[2], it.data.color[3]);
  const Vec4 emission(it.data.emission[0], it.data.emission[1], it.data.emission[2], 0.0f);
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vec3 a = positions[tris[t]], b = positions[tris[t + 1]], c = positions[tris[t + 2]];
    const Vec3 n = glm::cross(b - a, c - a), v = eye - a;
    const float d = glm::dot(n, v);
    if (d < 0 && d * d > 1e-6f * glm::dot(n, n) * glm::dot(v, v)) continue;  // faces away by more than a hair
    for (std::size_t k = t; k < t + 3; ++k) {
      std::uint32_t& at = remap[tris[k]];
      if (at == UINT32_MAX) {
        const Vertex& src = vertices[tris[k]];
        at = static_cast<std::uint32_t>(out.size());
        out.push_back({positions[tris[k]], glm::normalize(m3 * (src.normal / s2)), src.color * colour, emission});
      }
      indices.push_back(at);
    }
  }
}
}  // namespace

void Renderer::DrawMerged(Camera& camera) {
  const RenderSettings& rs = Settings();
  std::vector<DrawItem>& items = gpu_->merged;
  // By look, then front to back within it.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.key.shader != b.key.shader) return a.key.shader < b.key.shader;
    if (KeyLess(a.key, b.key)) return true;
    if (KeyLess(b.key, a.key)) return false;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
  const Vec3 eye = camera.GetTransform().Position();
  auto& vertices = gpu_->worldVertices;
  auto& indices = gpu_->worldIndices;
  vertices.clear();
  indices.clear();
  std::vector<MergedRun>& runs = gpu_->runs;
  runs.clear();
  for (std::size_t i = 0; i < items.size();) {
    MergedRun run{i, indices.size(), 0, 0};
    for (; i < items.size() && items[i].key == items[run.item].key; ++i) {
      if (!items[i].mesh->Drawable()) continue;
      AppendWorldGeometry(items[i], eye, gpu_->itemPositions, gpu_->itemRemap, vertices, indices);
      ++run.meshes;
    }
    run.indexCount = indices.size() - run.firstIndex;
    if (run.indexCount > 0) runs.push_back(run);
  }
  if (runs.empty()) return;
  glBindVertexArray(gpu_->mergedVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->mergedVertexBuffer);
  StreamUpload(GL_ARRAY_BUFFER, gpu_->mergedVertexCapacity, vertices.size() * sizeof(WorldVertex), vertices.data(), GL_STREAM_DRAW);
  StreamUpload(GL_ELEMENT_ARRAY_BUFFER, gpu_->mergedIndexCapacity, indices.size() * sizeof(std::uint32_t), indices.data(), GL_STREAM_DRAW);
  // What the instanced path reads per instance, constant here: the identity and a white colour.
  for (GLuint c = 0; c < 4; ++c) glVertexAttrib4f(4 + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f, c == 3 ? 1.0f : 0.0f);
  glVertexAttrib4f(8, 1, 1, 1, 1);
  const Program& p = gpu_->lit;
  p.gl.Use();
  SetFrameUniforms(p, camera, rs);
  for (const MergedRun& run : runs) {
    const DrawKey& key = items[run.item].key;
    Uniform(p.rim, key.rim);
    Uniform(p.rimPower, std::max(key.rimPower, 0.01f));
    Uniform(p.light, key.light);
    Uniform(p.load, key.load);
    Uniform(p.unlit, key.shader == Shader::Unlit ? 1.0f : 0.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.meshes += static_cast<int>(run.meshes);
  }
  glBindVertexArray(0);
}

void Renderer::DrawSprites(Camera& camera) {
  const RenderSettings& rs = Settings();
  const Vec3 eye = camera.GetTransform().Position();
  const Vec3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
  const unsigned mask = camera.CullingMask();
  auto visible = [mask](const Behaviour& b) {
    return b.IsActiveAndEnabled() && (mask & (1u << (b.GetGameObject().Layer() & 31)));
  };
  // One draw per (shape, blend) batch: lines then particles, alpha then additive.
  for (int shape = 0; shape < 2; ++shape) {
    const Program& p = shape == 0 ? gpu_->beam : gpu_->sparkle;
    bool programSet = false;
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
      auto& v = gpu_->sprites;
      v.clear();
      if (shape == 0) {
        for (const auto& h : lines_)
          if (LineRenderer* l = h.Get(); l && visible(*l) && l->Blend() == blend) l->AppendGeometry(eye, v);
      } else {
        for (const auto& h : particles_)
          if (ParticleSystem* s = h.Get(); s && visible(*s) && s->Blend() == blend) {
            s->AppendGeometry(right, up, v);
            stats_.particles += s->ParticleCount();
          }
      }
      if (v.empty()) continue;
      if (!programSet) {
        p.gl.Use();
        SetFrameUniforms(p, camera, rs);
        programSet = true;
      }
      glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glBindVertexArray(gpu_->spriteVao);
      glBindBuffer(GL_ARRAY_BUFFER, gpu_->spriteBuffer);
      StreamUpload(GL_ARRAY_BUFFER, gpu_->spriteCapacity, v.size() * sizeof(Vertex), v.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
      ++stats_.drawCalls;
    }
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(0);
}

}  // namespace engine
