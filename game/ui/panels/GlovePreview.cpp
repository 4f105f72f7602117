#include "game/ui/panels/GlovePreview.hpp"

#include <cstring>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"

namespace coldsnap {

namespace {
// The preview copies' layer: only the preview camera draws it.
constexpr int kPreviewLayer = 30;
// Degrees the glove is turned about the vertical; metres from the camera to the glove's middle
// (with a 40 degree view the frame is about 1 m tall there, a glove some 0.7 m long with its cuff).
constexpr float kYaw = 30.0f;
constexpr float kEyeDistance = 1.35f;
constexpr float kSpotSpacing = 20.0f;  // metres between two previews' spots, far past a camera's 5 m reach

void SetLayerDeep(engine::Transform& t, int layer) {
  t.GetGameObject().SetLayer(layer);
  for (engine::Transform* c : t.Children()) SetLayerDeep(*c, layer);
}

// Appends values bit for bit, so any change at all (even a NaN's) counts as one.
struct Inputs {
  std::vector<std::uint32_t>& out;
  void Add(std::uint32_t v) { out.push_back(v); }
  void Add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    out.push_back(bits);
  }
  void Add(const void* p) {
    const auto v = reinterpret_cast<std::uintptr_t>(p);
    out.push_back(static_cast<std::uint32_t>(v));
    out.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
  }
  void Add(const engine::Vec3& v) {
    for (int i = 0; i < 3; ++i) Add(v[i]);
  }
  void Add(const engine::Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) Add(v);
  }
  void Add(const engine::Mat4& m) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) Add(m[c][r]);
  }
};

// What the preview camera draws of `t`'s subtree: each part's place, layer, mesh and material.
void AddSubtree(Inputs& in, const engine::Transform& t, int frame) {
  const engine::GameObject& g = t.GetGameObject();
  in.Add(static_cast<std::uint32_t>(g.ActiveInHierarchy()));
  if (!g.ActiveInHierarchy()) return;  // nothing of it is drawn
  in.Add(static_cast<std::uint32_t>(g.Layer()));
  if (const auto* r = g.GetComponent<engine::MeshRenderer>(); r && r->IsActiveAndEnabled()) {
    in.Add(t.LocalToWorldMatrix());
    const engine::Mesh* mesh = r->GetMesh().get();
    in.Add(mesh);
    if (mesh) {
      // Edited meshes are marked changed, which recomputes the bounds.
      in.Add(static_cast<std::uint32_t>(mesh->Vertices().size()));
      in.Add(static_cast<std::uint32_t>(mesh->Indices().size()));
      in.Add(mesh->GetBounds().min);
      in.Add(mesh->GetBounds().max);
    }
    const engine::Material* m = r->DrawMaterial();
    in.Add(m);
    if (m) {
      const engine::Material::DrawValues& v = m->Resolved();
      in.Add(static_cast<std::uint32_t>(m->GetShader()) << 8 | static_cast<std::uint32_t>(m->Queue()) << 4 |
             static_cast<std::uint32_t>(v.hasRim) << 1 | static_cast<std::uint32_t>(v.hasRimPower));
      for (const engine::Color& c : {v.rim, v.light, v.color, v.emission}) in.Add(c);
      in.Add(v.rimPower);
      in.Add(v.load);
    }
  }
  // Lines and particles move by themselves: a subtree showing any draws every frame.
  const auto* line = g.GetComponent<engine::LineRenderer>();
  const auto* particles = g.GetComponent<engine::ParticleSystem>();
  if ((line && line->IsActiveAndEnabled()) || (particles && particles->IsActiveAndEnabled()))
    in.Add(static_cast<std::uint32_t>(frame));
  for (const engine::Transform* c : t.Children()) AddSubtree(in, *c, frame);
}
}  // namespace

void GlovePreview::Spawn(UpgradeManager* upgradeManager, UserDataManager* userDataManager) {
  _spawned = true;
  engine::Assets* assets = GetRuntime().Find<engine::Assets>();
  if (!assets) return;
  engine::Scene& scene = GetScene();
  // Each preview of the scene gets its own spot, so no preview camera sees another's glove.
  int spawned = 0;
  for (const GlovePreview* other : scene.FindAll<GlovePreview>(true)) spawned += other != this && other->_spawned;
  engine::GameObject& spot = scene.CreateObject("GlovePreviewSpot");
  spot.GetTransform().SetPosition({kSpotSpacing * static_cast<float>(spawned), kSpotDepth, 0});
  _spot = engine::Handle<engine::GameObject>(&spot);
  for (const char* path : {"Gloves/FireHandPreview", "Gloves/IceHandPreview"}) {
    auto t = assets->LoadTemplate(path);
    if (!t) continue;
    engine::GameObject& copy = (*t)->Spawn(scene, &spot.GetTransform());
    // Fingers up and leaning back a little, the back of the hand (and its glass) turned to the
    // camera and the sun, a quarter turn off square so it reads as a solid thing.
    copy.GetTransform().SetLocalPosition({0, 0.08f, 0});  // the cuff hangs low: lift it into the middle
    copy.GetTransform().SetLocalRotation(engine::AngleAxis(kYaw, engine::axis::kUp) *
                                         engine::LookRotation(glm::normalize(engine::Vec3(0, 1, -0.5f)),
                                                              glm::normalize(engine::Vec3(0, -0.5f, -1))));
    SetLayerDeep(copy.GetTransform(), kPreviewLayer);
    HandGloves* hand = copy.GetComponent<HandGloves>();
    if (!hand) continue;
    hand->Installer(upgradeManager, userDataManager);
    (hand->_gloveType == Glove::Ice ? _ice : _fire) = engine::Handle<HandGloves>(hand);
  }
  engine::GameObject& eye = scene.CreateObject("GlovePreviewCamera", &spot.GetTransform());
  eye.GetTransform().SetLocalPosition({0, 0, -kEyeDistance});
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetFieldOfView(40);
  camera.SetNearClipPlane(0.05f);
  camera.SetFarClipPlane(5);
  camera.SetClearFlags(engine::CameraClear::SolidColor);
  camera.SetBackgroundColor({0, 0, 0, 0});
  camera.SetCullingMask(1u << kPreviewLayer);
  _texture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize);
  camera.SetTargetTexture(_texture);
  _camera = engine::Handle<engine::Camera>(&camera);
  camera.SetEnabled(false);  // DecideDraw enables it for the frames that draw
}

void GlovePreview::Show(Glove glove, UpgradeManager* upgradeManager, UserDataManager* userDataManager) {
  if (!_spawned) Spawn(upgradeManager, userDataManager);
  const bool ice = glove == Glove::Ice;
  if (HandGloves* h = _fire.Get()) {
    if (ice) h->DisableGlove();
    else h->EnableGlove();
  }
  if (HandGloves* h = _ice.Get()) {
    if (ice) h->EnableGlove();
    else h->DisableGlove();
  }
  // A glove shown for the first time builds its parts as it wakes, on the default layer: move
  // them onto the preview layer too.
  if (engine::GameObject* spot = _spot.Get()) SetLayerDeep(spot->GetTransform(), kPreviewLayer);
}

HandGloves* GlovePreview::Preview(Glove glove) const { return glove == Glove::Ice ? _ice.Get() : _fire.Get(); }

void GlovePreview::OnEnable() {
  // Before the renderer's hook (order 0), after every phase that may move the glove.
  _hook = GetRuntime().AddHook(
      engine::Phase::Render,
      [self = engine::Handle<GlovePreview>(this)] {
        if (GlovePreview* p = self.Get()) p->DecideDraw();
      },
      -1);
}

void GlovePreview::OnDisable() {
  GetRuntime().RemoveHook(_hook);
  _hook = -1;
  if (engine::Camera* c = _camera.Get()) c->SetEnabled(false);
}

void GlovePreview::PictureInputs(std::vector<std::uint32_t>& out) const {
  out.clear();
  Inputs in{out};
  const engine::Camera* camera = _camera.Get();
  const engine::GameObject* spot = _spot.Get();
  in.Add(camera);
  if (!camera || !spot) return;
  // A texture without a picture (never drawn, or its GL context gone) always draws.
  in.Add(_texture ? _texture->TextureId() : 0u);
  in.Add(static_cast<std::uint32_t>(_texture ? _texture->Width() : 0));
  in.Add(static_cast<std::uint32_t>(_texture ? _texture->Height() : 0));
  in.Add(camera->GetTransform().LocalToWorldMatrix());
  in.Add(camera->FieldOfView());
  in.Add(camera->NearClipPlane());
  in.Add(camera->FarClipPlane());
  in.Add(camera->BackgroundColor());
  in.Add(static_cast<std::uint32_t>(camera->ClearFlags()));
  in.Add(camera->CullingMask());
  // The scene's light and fog reach every lit part.
  engine::Renderer* renderer = GetRuntime().Find<engine::Renderer>();
  if (renderer) {
    const engine::RenderSettings& rs = renderer->Settings();
    in.Add(rs.sunDirection);
    in.Add(rs.sunColor);
    in.Add(rs.sunIntensity);
    in.Add(rs.ambientSky);
    in.Add(rs.ambientGround);
    in.Add(rs.rimColor);
    in.Add(rs.rimPower);
    in.Add(static_cast<std::uint32_t>(rs.fogMode));
    in.Add(rs.fogColor);
    in.Add(rs.fogStartDistance);
    in.Add(rs.fogEndDistance);
    in.Add(rs.fogDensity);
  }
  AddSubtree(in, spot->GetTransform(), static_cast<int>(GetTime().FrameCount()));
}

void GlovePreview::DecideDraw() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  PictureInputs(_now);
  // A texture id of 0 means nothing was drawn into it yet: no picture to keep.
  const bool draw = _now != _drawn || !_texture || _texture->TextureId() == 0;
  camera->SetEnabled(draw);
  if (!draw) return;
  ++_draws;
  _drawn.swap(_now);
}

void GlovePreview::Update() {
  // The texture gets its GL name the first time the preview camera draws; until then (and always
  // headless) the placeholder icon is what the screen shows.
  const unsigned id = _texture ? _texture->TextureId() : 0;
  engine::RawImage* image = _rawImage.Get();
  if (!image) return;
  image->GetGameObject().SetActive(id != 0);
  if (engine::GameObject* p = _placeholder.Get()) p->SetActive(id == 0);
  if (id != 0) image->SetTexture(id, {float(kTextureSize), float(kTextureSize)});
}

}  // namespace coldsnap
