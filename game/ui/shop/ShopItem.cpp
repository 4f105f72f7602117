/*
 * Shows one catalogue entry in a shop cell, as an icon plus marks for its state. Installer stores
 * the manager from which ownership is read, so it has to come before Initialize, or a bought skin
 * shows as locked. Initialize redraws the icon for a new entry and then the marks; Select and
 * Deselect redraw the marks alone. A click just raises the cell's event, and the subscriber
 * decides what gets selected.
 */
#include "game/ui/shop/ShopItem.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/economy/ShopData.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/ui/MenuGlyphs.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/shop/ShopItemSprite.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopItem);

namespace coldsnap {

void ShopItemSprite::Describe(engine::TypeBuilder<ShopItemSprite>& type) {
  type.Field("Glyph", &ShopItemSprite::Glyph)
      .Field("GlyphColor", &ShopItemSprite::GlyphColor)
      .Field("DiscTop", &ShopItemSprite::DiscTop)
      .Field("DiscBottom", &ShopItemSprite::DiscBottom);
}

void ShopItem::Installer(ShopManager* shopManager) {
  _shopManager = shopManager;
  // Installer may run again with another manager; a second subscription would raise the event
  // twice per click.
  if (_wired) return;
  _wired = true;
  if (engine::Button* b = _button.Get()) b->OnClick().Subscribe(*this, [this] { OnShopItemSelected.Invoke(*this); });
}

void ShopItem::Initialize(std::int32_t id, const ShopData* shopData, bool isHighlighted) {
  ID = id;
  // Addresses are compared, not contents, so refilling a grid with the same entries loads no
  // pictures again.
  const bool changed = shopData != _shopData;
  _shopData = shopData;
  _isHighlighted = isHighlighted;
  GetGameObject().SetActive(shopData != nullptr);  // a cell beyond the catalogue stays hidden
  if (changed) ApplyIcon();
  InitializeStatus();
}

void ShopItem::ApplyIcon() {
  if (!_shopData) return;
  const bool ice = _shopData->ItemType == ShopItemType::Ice;
  // A missing picture is reported by the asset store; the cell then shows its hand's plain glyph.
  ShopItemSprite sprite;
  sprite.Glyph = ice ? ui_style::kSnowflake : ui_style::kFireFlame;
  sprite.DiscTop = ice ? ui_style::kIce : ui_style::kFire;
  // Equal ends give the fallback disc a flat colour.
  sprite.DiscBottom = sprite.DiscTop;
  if (auto* assets = GetRuntime().Find<engine::Assets>(); assets && !_shopData->ItemSprite.empty())
    if (auto loaded = assets->Load<ShopItemSprite>(_shopData->ItemSprite)) sprite = **loaded;
  if (engine::Image* disc = _imgIcon.Get()) {
    disc->SetSprite(engine::Sprite::Circle().WithOutline(6, ui_style::kInk).WithGradient(sprite.DiscTop, sprite.DiscBottom));
    disc->SetColor(engine::Color::White());
  }
  if (engine::Text* glyph = _txtIcon.Get()) {
    glyph->SetText(sprite.Glyph);
    glyph->SetColor(sprite.GlyphColor);
  }
}

void ShopItem::InitializeStatus() {
  // Fire is just a filler when there is no entry: both lookups below are then skipped.
  const ShopItemType type = _shopData ? _shopData->ItemType : ShopItemType::Fire;
  const bool bought = _shopManager && _shopData && _shopManager->HasItemBought(type, ID);
  const bool equipped = _shopManager && _shopData && _shopManager->HasItemEquipped(type, ID);
  auto show = [](const engine::Handle<engine::Image>& image, bool on) {
    if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(on);
  };
  // Locked stands for not bought, so an unowned skin shows it whatever the player's gold.
  show(_imgLocked, !bought);
  show(_imgRV, !bought && _shopData && _shopData->IsRVType);
  show(_imgHighlighted, _isHighlighted);
  show(_imgEquipped, equipped);
}

void ShopItem::Select() {
  _isHighlighted = true;
  InitializeStatus();
}

void ShopItem::Deselect() {
  _isHighlighted = false;
  InitializeStatus();
}

}  // namespace coldsnap
