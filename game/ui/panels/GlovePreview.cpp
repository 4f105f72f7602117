#include "game/ui/panels/GlovePreview.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/Scene.hpp"

namespace coldsnap {

namespace {
// The preview copies' layer: only the preview camera draws it.
constexpr int kPreviewLayer = 30;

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
  engine::GameObject& spot = scene.CreateObject("GlovePreviewSpot");
  spot.GetTransform().SetPosition({0, kSpotDepth, 0});
  _spot = engine::Handle<engine::GameObject>(&spot);
  for (const char* path : {"Gloves/FireHandPreview", "Gloves/IceHandPreview"}) {
    auto t = assets->LoadTemplate(path);
    if (!t) continue;
    engine::GameObject& copy = (*t)->Spawn(scene, &spot.GetTransform());
    SetLayerDeep(copy.GetTransform(), kPreviewLayer);
    HandGloves* hand = copy.GetComponent<HandGloves>();
    if (!hand) continue;
    hand->Installer(upgradeManager, userDataManager);
    (hand->_gloveType == Glove::Ice ? _ice : _fire) = engine::Handle<HandGloves>(hand);
  }
  engine::GameObject& eye = scene.CreateObject("GlovePreviewCamera", &spot.GetTransform());
  eye.GetTransform().SetLocalPosition({0, 0, -0.6f});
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
}

HandGloves* GlovePreview::Preview(Glove glove) const { return glove == Glove::Ice ? _ice.Get() : _fire.Get(); }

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
