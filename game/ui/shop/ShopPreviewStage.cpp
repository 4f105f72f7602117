#include "game/ui/shop/ShopPreviewStage.hpp"

#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Scene.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/player/attack/AttackLook.hpp"
#include "game/player/attack/IceCreator.hpp"
#include "game/ui/shop/ShopIcePreview.hpp"
#include "game/ui/shop/ShopLaserPreview.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopPreviewStage);

namespace coldsnap {

namespace {
// The camera stands this far in front of the stage's middle; with a 40 degree view the frame is
// about 2.9 m tall and 4.4 m wide there.
constexpr float kEyeDistance = 4.0f;
constexpr float kShotStartX = -1.9f, kTargetX = 1.3f;
const engine::Vec3 kBeamStart{-1.9f, -0.9f, -0.3f};

void SetLayerDeep(engine::Transform& t, int layer) {
  t.GetGameObject().SetLayer(layer);
  for (engine::Transform* c : t.Children()) SetLayerDeep(*c, layer);
}

// A piece with the attack look (0 box, 1 sphere, 2 cone; shader 0 lit, 1 unlit, 2 ice), built
// dormant so its look is set before it wakes.
engine::GameObject& Piece(engine::Scene& scene, engine::Transform& parent, const char* name, int shape, int shader,
                          engine::Color color, engine::Color emission, engine::Vec3 position, engine::Vec3 euler,
                          engine::Vec3 scale) {
  engine::GameObject& g = scene.CreateObject(name, &parent);
  g.SetActive(false);
  g.GetTransform().SetLocalPosition(position);
  g.GetTransform().SetLocalEulerAngles(euler);
  g.GetTransform().SetLocalScale(scale);
  AttackLook& look = g.AddComponent<AttackLook>();
  look.shape = shape;
  look.shader = shader;
  look.materialName = std::string("ShopPreview") + name;
  look.color = color;
  look.emission = emission;
  look.transparent = shader == 2;
  g.SetActive(true);
  return g;
}
}  // namespace

void ShopPreviewStage::Build(const ShopManager& shopManager) {
  if (_built) return;
  _built = true;
  engine::Scene& scene = GetScene();
  engine::GameObject& spot = scene.CreateObject("ShopPreviewStage");
  spot.GetTransform().SetPosition({kSpotX, kSpotDepth, 0});
  _spot = engine::Handle<engine::GameObject>(&spot);

  const auto& ice = shopManager.GetAllIceShopData();
  for (std::size_t i = 0; i < ice.size(); ++i) BuildIcePreview(spot.GetTransform(), ice[i], i);

  // The fire shots start at the left, pointing right, and strike an ice block at the right.
  engine::GameObject& start = scene.CreateObject("FireShotSpawn", &spot.GetTransform());
  start.GetTransform().SetLocalPosition({kShotStartX, 0, 0});
  start.GetTransform().SetLocalRotation(engine::LookRotation(engine::axis::kRight, engine::axis::kUp));
  _fireSpawn = engine::Handle<engine::Transform>(&start.GetTransform());
  engine::GameObject& target = scene.CreateObject("FireTarget", &spot.GetTransform());
  target.GetTransform().SetLocalPosition({kTargetX, -0.1f, 0});
  Piece(scene, target.GetTransform(), "Block", 0, 2, {0.75f, 0.93f, 1, 0.85f}, {0.15f, 0.35f, 0.5f, 1}, {0, 0, 0},
        {0, 0, 8}, {0.7f, 1.5f, 0.7f});
  target.AddComponent<engine::BoxCollider>().SetSize({0.7f, 1.5f, 0.7f});
  target.SetActive(false);
  _fireTarget = engine::Handle<engine::GameObject>(&target);

  if (auto* assets = GetRuntime().Find<engine::Assets>()) {
    const auto& fire = shopManager.GetAllFireShopData();
    for (std::size_t i = 0; i < fire.size(); ++i) {
      auto shot = assets->LoadTemplate(kFireShotPrefix + std::to_string(i));  // a refused file is logged
      _fireShots.push_back(shot ? *shot : nullptr);
    }
  }

  engine::GameObject& eye = scene.CreateObject("ShopPreviewCamera", &spot.GetTransform());
  eye.GetTransform().SetLocalPosition({0, 0, -kEyeDistance});
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetFieldOfView(40);
  camera.SetNearClipPlane(0.1f);
  camera.SetFarClipPlane(12);
  camera.SetClearFlags(engine::CameraClear::SolidColor);
  camera.SetBackgroundColor(engine::Color::FromHex(0x16224a));
  camera.SetCullingMask(1u << kLayer);
  _texture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight);
  camera.SetTargetTexture(_texture);
  _camera = engine::Handle<engine::Camera>(&camera);
  camera.SetEnabled(IsActiveAndEnabled());
  SetLayerDeep(spot.GetTransform(), kLayer);
}

// An ice skin: a cluster of shards in the skin's ice colour, turning, under the skin's own beam.
void ShopPreviewStage::BuildIcePreview(engine::Transform& spot, const ShopData& entry, std::size_t id) {
  engine::Scene& scene = GetScene();
  engine::GameObject& root = scene.CreateObject("IcePreview_" + std::to_string(id), &spot);
  root.GetTransform().SetLocalPosition({0.4f, -0.1f, 0});
  ShopIcePreview& preview = root.AddComponent<ShopIcePreview>();
  const engine::Color tint = entry.IceFreezeColor;
  const engine::Color glass{tint.r * 0.8f + 0.2f, tint.g * 0.8f + 0.2f, tint.b * 0.8f + 0.2f, 0.85f};
  const engine::Color glow{tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, 1};
  struct Shard {
    engine::Vec3 position, euler, scale;
  };
  const Shard shards[] = {{{0, 0.15f, 0}, {0, 0, 0}, {0.55f, 1.6f, 0.55f}},
                          {{0.32f, -0.25f, 0.05f}, {0, 0, -28}, {0.35f, 0.95f, 0.35f}},
                          {{-0.3f, -0.3f, -0.05f}, {0, 0, 30}, {0.32f, 0.85f, 0.32f}},
                          {{0.05f, -0.35f, 0.3f}, {24, 0, 0}, {0.3f, 0.7f, 0.3f}},
                          {{0, -0.62f, 0}, {0, 0, 0}, {0.9f, 0.22f, 0.9f}}};
  for (std::size_t n = 0; n < std::size(shards); ++n) {
    const bool base = n + 1 == std::size(shards);  // a round foot under the shards
    Piece(scene, root.GetTransform(), base ? "Base" : "Shard", base ? 1 : 2, 2, glass, glow, shards[n].position,
          shards[n].euler, shards[n].scale);
  }
  // The beam comes in from the lower left and ends on the crystal. It stands beside the crystal,
  // not on it, so it does not turn with it, and follows the crystal's visibility.
  engine::GameObject& emitter = scene.CreateObject("Beam_" + std::to_string(id), &spot);
  emitter.GetTransform().SetLocalPosition(kBeamStart);
  ShopLaserPreview& laser = emitter.AddComponent<ShopLaserPreview>();
  laser._targetTransform = engine::Handle<engine::Transform>(&root.GetTransform());
  if (auto* assets = GetRuntime().Find<engine::Assets>()) {
    if (auto beam = assets->LoadTemplate("Beams/IceBeam_" + std::to_string(entry.IceLaserId))) {
      engine::GameObject& copy = (*beam)->Spawn(scene, &emitter.GetTransform());
      laser._beamLook = engine::Handle<engine::GameObject>(&copy);
      if (IceCreator* creator = copy.GetComponent<IceCreator>()) {
        laser._lineRenderer = engine::Handle<engine::LineRenderer>(creator->LineRenderer());
        if (engine::Transform* end = creator->EndPoint()) {
          end->GetGameObject().SetActive(true);
          end->SetPosition(root.GetTransform().Position());
        }
      }
      copy.SetActive(false);
    }
  }
  _icePreviews.emplace_back(&preview);
  root.SetActive(false);  // the shop shows the selected skin's
}

void ShopPreviewStage::OnEnable() {
  if (engine::Camera* c = _camera.Get()) c->SetEnabled(true);
}

void ShopPreviewStage::OnDisable() {
  if (engine::Camera* c = _camera.Get()) c->SetEnabled(false);
}

void ShopPreviewStage::Update() {
  // The ice block stands only while no crystal is shown, i.e. on the fire tab.
  if (engine::GameObject* target = _fireTarget.Get()) {
    bool crystal = false;
    for (const auto& p : _icePreviews) crystal = crystal || (p && p->GetGameObject().ActiveSelf());
    target->SetActive(!crystal);
  }
  const unsigned id = _texture ? _texture->TextureId() : 0;
  engine::RawImage* image = _rawImage.Get();
  if (!image) return;
  image->GetGameObject().SetActive(id != 0);
  if (engine::GameObject* p = _placeholder.Get()) p->SetActive(id == 0);
  if (id != 0) image->SetTexture(id, {float(kTextureWidth), float(kTextureHeight)});
}

}  // namespace coldsnap
