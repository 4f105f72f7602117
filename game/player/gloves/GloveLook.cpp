#include "game/player/gloves/GloveLook.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/player/GloveEffect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GloveLook);

namespace coldsnap {

namespace {

struct Palette {
  engine::Color leather, trim, glass;
};

// Per hand, nine looks: the leather darkens and the trim turns metallic as the upgrades climb.
Palette PaletteFor(Glove hand, int look) {
  const float t = static_cast<float>(std::clamp(look, 0, 9)) / 9.0f;
  if (hand == Glove::Ice) {
    return {engine::Lerp(engine::Color(0.85f, 0.9f, 0.95f), engine::Color(0.12f, 0.2f, 0.38f), t),
            engine::Lerp(engine::Color(0.6f, 0.7f, 0.8f), engine::Color(0.85f, 0.95f, 1.0f), t),
            engine::Color(0.35f, 0.85f, 1.0f)};
  }
  return {engine::Lerp(engine::Color(0.55f, 0.35f, 0.2f), engine::Color(0.25f, 0.06f, 0.04f), t),
          engine::Lerp(engine::Color(0.5f, 0.45f, 0.4f), engine::Color(1.0f, 0.75f, 0.25f), t),
          engine::Color(1.0f, 0.5f, 0.1f)};
}

std::shared_ptr<engine::Material> Lit(const std::string& name, const engine::Color& c) {
  auto m = std::make_shared<engine::Material>(name, engine::Shader::Lit);
  m->SetMainColor(c);
  m->SetColor("_RimColor", engine::Color(1, 1, 1, 0.35f));
  return m;
}

engine::GameObject& Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, engine::Vec3 pos, engine::Vec3 scale,
                         engine::Vec3 euler = engine::Vec3(0.0f)) {
  engine::GameObject& g = parent.GetScene().CreateObject(name, &parent.GetTransform());
  g.GetTransform().SetLocalPosition(pos);
  g.GetTransform().SetLocalScale(scale);
  g.GetTransform().SetLocalEulerAngles(euler);
  g.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return g;
}

}  // namespace

void GloveLook::Describe(engine::TypeBuilder<GloveLook>& type) {
  type.Field("hand", &GloveLook::hand).Field("look", &GloveLook::look).Field("glowSpeed", &GloveLook::glowSpeed);
}

void GloveLook::Awake() {
  engine::GameObject& root = GetGameObject();
  const Palette p = PaletteFor(hand, look);
  const auto leather = Lit("GloveLeather", p.leather);
  const auto trim = Lit("GloveTrim", p.trim);
  const int l = std::clamp(look, 0, 9);
  const float bulk = 1.0f + 0.04f * static_cast<float>(l);  // higher gloves are chunkier
  // Cuff, palm, four fingers as one mitten block, thumb.
  Part(root, "Cuff", engine::Primitives::Cylinder(), l >= 3 ? trim : leather, {0, 0, -0.2f},
       engine::Vec3(0.2f, 0.16f, 0.2f) * bulk, {90, 0, 0});
  Part(root, "Palm", engine::Primitives::Box(), leather, {0, 0, 0.02f}, engine::Vec3(0.24f, 0.11f, 0.24f) * bulk);
  Part(root, "Fingers", engine::Primitives::Box(), leather, {0, -0.01f, 0.2f}, engine::Vec3(0.23f, 0.09f, 0.15f) * bulk,
       {12, 0, 0});
  // The ice glove is worn on the left hand, the fire glove on the right: the thumb sits on the inner
  // side of each (seen from behind, back of the hand up).
  const float side = hand == Glove::Ice ? 1.0f : -1.0f;
  Part(root, "Thumb", engine::Primitives::Capsule(), leather, {side * 0.14f * bulk, -0.01f, 0.07f},
       engine::Vec3(0.07f, 0.07f, 0.14f) * bulk, {90, side * 35, 0});
  if (l == 0) return;  // the default glove has no glass
  // Knuckle guard from look 2, spikes from look 6.
  if (l >= 2) Part(root, "Knuckles", engine::Primitives::Box(), trim, {0, 0.06f, 0.13f}, engine::Vec3(0.25f, 0.04f, 0.05f) * bulk);
  if (l >= 6)
    for (int i = 0; i < 3; ++i)
      Part(root, "Spike", engine::Primitives::Cone(), trim, {-0.08f + 0.08f * static_cast<float>(i), 0.1f, 0.13f},
           engine::Vec3(0.035f, 0.07f, 0.035f) * bulk);
  // The glass: one gem on the back of the hand, larger with each look, with a ring of chips from look 4.
  auto glass = std::make_shared<engine::Material>(hand == Glove::Ice ? "GlassIce" : "GlassFire", engine::Shader::Unlit);
  glass->SetMainColor(engine::Lerp(p.glass, engine::Color::White(), 0.35f));
  glass->SetColor("_EmissionColor", p.glass);
  glass->SetFloat("_Glow", 0);
  const float gem = 0.07f + 0.008f * static_cast<float>(l);
  engine::GameObject& g = Part(root, "Glass", engine::Primitives::Sphere(), glass, {0, 0.065f, 0.0f}, {gem, gem * 0.6f, gem});
  auto& effect = g.AddComponent<GloveEffect>();
  effect._skinnedMeshRenderer = engine::Handle<engine::MeshRenderer>(g.GetComponent<engine::MeshRenderer>());
  effect._speed = glowSpeed;
  effect._minValue = 0.15f;
  effect._maxValue = 1.0f;
  if (l >= 4)
    for (int i = 0; i < 2; ++i)
      Part(root, "Chip", engine::Primitives::Sphere(), glass, {i == 0 ? -0.09f : 0.09f, 0.06f, -0.08f}, engine::Vec3(0.04f));
}

}  // namespace coldsnap
