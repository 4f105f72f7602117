/*
 * Gives tests static accessors to the underscored members of the shop panel, its items and the
 * settings panel, so they can tap the real buttons and read what is shown. Calls chain: Ice or
 * Fire picks an item, then Cell or one of the mark readers takes that item. Members are named
 * directly, so renaming one in a panel means changing it here.
 */
#pragma once
// Test access to the shop's and the settings' authored references.
#include "game/ui/panels/SettingsPanel.hpp"
#include "game/ui/shop/ShopPanel.hpp"

namespace coldsnap {

struct ShopProbe {
  static engine::Button& Back(ShopPanel& s) { return *s._backButton; }
  static engine::Button& Buy(ShopPanel& s) { return *s._buyButton; }
  static engine::Button& RV(ShopPanel& s) { return *s._rvButton; }
  static engine::Button& Equip(ShopPanel& s) { return *s._equipButton; }
  static engine::Button& Equipped(ShopPanel& s) { return *s._equippedButton; }
  static engine::Button& IceTab(ShopPanel& s) { return *s._iceTabButton; }
  static engine::Button& FireTab(ShopPanel& s) { return *s._fireTabButton; }
  // Counts from 0. The cast turns a negative i into a huge size_t, so at() refuses -1 as well
  // instead of reading before the first item.
  static ShopItem& Ice(ShopPanel& s, int i) { return *s._iceShopItems.at(static_cast<std::size_t>(i)); }
  static ShopItem& Fire(ShopPanel& s, int i) { return *s._fireShopItems.at(static_cast<std::size_t>(i)); }
  static engine::Button& Cell(ShopItem& c) { return *c._button; }
  // The mark readers report the picture object's own flag, which does not tell whether the shop
  // around it is showing.
  static bool Locked(ShopItem& c) { return c._imgLocked->GetGameObject().ActiveSelf(); }
  static bool EquippedMark(ShopItem& c) { return c._imgEquipped->GetGameObject().ActiveSelf(); }
  static bool RVMark(ShopItem& c) { return c._imgRV->GetGameObject().ActiveSelf(); }
  static bool Highlighted(ShopItem& c) { return c._imgHighlighted->GetGameObject().ActiveSelf(); }
  static engine::Text& Price(ShopPanel& s) { return *s._txtItemPrice; }
  static const std::vector<engine::Handle<ShopIcePreview>>& IcePreviews(ShopPanel& s) { return s._shopIcePreviews; }

  static engine::Button& Back(SettingsPanel& s) { return *s._backButton; }
  static engine::Button& Sound(SettingsPanel& s) { return *s._soundButton; }
  static engine::Button& Haptic(SettingsPanel& s) { return *s._hapticButton; }
  static engine::Button& Privacy(SettingsPanel& s) { return *s._privacyPolicyButton; }
  static engine::Button& Web(SettingsPanel& s) { return *s._webButton; }
  static engine::Button& Twitter(SettingsPanel& s) { return *s._twitterButton; }
  // The glyph the toggle shows now.
  static std::string Glyph(engine::Button& toggle) {
    for (engine::Text* t : toggle.GetGameObject().GetComponentsInChildren<engine::Text>(true))
      if (t->GetGameObject().Name() == "Icon") return t->GetText();
    // A toggle without an "Icon" text gives an empty string, so a renamed child shows up as a
    // failed comparison.
    return {};
  }
};

}  // namespace coldsnap
