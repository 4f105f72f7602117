#pragma once
// One cell of a shop tab: the skin's icon and the marks of its state (selection frame, equipped,
// locked, won by a rewarded advertisement). A click raises OnShopItemSelected with the cell.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace coldsnap {

class ShopManager;
struct ShopData;

class ShopItem : public engine::Behaviour {
 public:
  engine::Event<ShopItem&> OnShopItemSelected;

  // Takes the shop manager (none in a scene without one: the marks then show "not owned").
  void Installer(ShopManager* shopManager);
  // The cell shows catalogue entry `shopData` (id `id` in its list); `shopData` must outlive it.
  void Initialize(std::int32_t id, const ShopData* shopData, bool isHighlighted);
  void InitializeStatus();
  void Select();
  void Deselect();

  const ShopData* GetShopData() const { return _shopData; }
  bool IsHighlighted() const { return _isHighlighted; }
  std::int32_t ID = 0;

  // Authored by the layout.
  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Image> _imgHighlighted, _imgEquipped, _imgLocked, _imgRV, _imgIcon;
  engine::Handle<engine::Text> _txtIcon;  // the icon's glyph over its disc

 private:
  void ApplyIcon();
  const ShopData* _shopData = nullptr;
  ShopManager* _shopManager = nullptr;
  bool _isHighlighted = false;
  bool _wired = false;
};

}  // namespace coldsnap
