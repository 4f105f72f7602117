/*
 * Chooses one beam look by the equipped ice skin and handles what the beam touches.
 * SwitchIceCreator, run on waking and at each equip event, sets the look and tint that Freeze
 * later uses for its shards; the line and end point are read from that same look.
 */
#include "game/player/attack/Freezer.hpp"

#include "engine/render/LineRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/IFreezePieceStickable.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/player/attack/IceCreator.hpp"
#include "game/player/attack/IcePiece.hpp"
#include "game/player/attack/LayerNames.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::Freezer);

namespace coldsnap {

namespace {
constexpr float kMeltSeconds = 1.5f;  // shards that stuck to nothing shrink away in this time
}

void Freezer::Describe(engine::TypeBuilder<Freezer>& type) {
  type.Field("iceCreators", &Freezer::iceCreators).Field("layerMask", &Freezer::layerMask);
}

void Freezer::Installer(ShopManager* shopManager) {
  _shopManager = shopManager;
  if (_shopManager) _shopManager->OnItemEquipped.Subscribe(*this, [this] { OnItemEquipped(); });
}

engine::LineRenderer* Freezer::LineRenderer() const {
  const IceCreator* c = _selectedIceCreator.Get();
  return c ? c->LineRenderer() : nullptr;
}

engine::Transform* Freezer::EndPoint() const {
  const IceCreator* c = _selectedIceCreator.Get();
  return c ? c->EndPoint() : nullptr;
}

void Freezer::Freeze(engine::Transform& hittedTransform, engine::Transform& colliderTransform, const engine::Vec3& hitPoint) {
  engine::GameObject& hitted = hittedTransform.GetGameObject();
  // Freezing comes before the layer test, so a hittable off the mask is frozen but gets no shard.
  if (IHittable* hittable = hitted.GetComponent<IHittable>()) hittable->Freeze();
  const bool sticks = hitted.GetComponent<IFreezePieceStickable>() != nullptr;
  // Layer names are resolved at the first touch and kept, so later edits to layerMask have no
  // effect.
  if (!_maskResolved) {
    _layerMask = MaskOfLayers(layerMask);
    _maskResolved = true;
  }
  if (!_layerMask.Contains(hitted.Layer())) return;
  IceCreator* creator = _selectedIceCreator.Get();
  if (!creator) return;
  IcePiece* piece = creator->CreateIce(hitPoint);
  if (!piece) return;
  piece->SetColor(_selectedIceColor);
  if (sticks)
    piece->GetTransform().SetParent(&colliderTransform, true);  // rides along with the frozen projectile
  else
    piece->MeltIt(kMeltSeconds);
}

void Freezer::SwitchIceCreator() {
  const ShopData* skin = _shopManager ? _shopManager->GetEquippedItem(ShopItemType::Ice) : nullptr;
  // No shop or no equipped skin (a preview, a broken catalogue): wear look 0 and keep the tint.
  const std::int32_t laserId = skin ? skin->IceLaserId : 0;
  if (skin) _selectedIceColor = skin->IceFreezeColor;
  // Each look is switched off first and the chosen one switched on after the loop, so at most one
  // stays active, and the previous look comes back when no id matches.
  for (const engine::Handle<IceCreator>& h : iceCreators) {
    IceCreator* c = h.Get();
    if (!c) continue;
    c->GetGameObject().SetActive(false);
    if (c->ID() == laserId) _selectedIceCreator = h;
  }
  if (IceCreator* selected = _selectedIceCreator.Get()) selected->GetGameObject().SetActive(true);
}

}  // namespace coldsnap
