#include "game/ui/panels/GlovePreview.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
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
  camera.SetEnabled(IsActiveAndEnabled());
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
  if (engine::Camera* c = _camera.Get()) c->SetEnabled(true);
}

void GlovePreview::OnDisable() {
  if (engine::Camera* c = _camera.Get()) c->SetEnabled(false);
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
