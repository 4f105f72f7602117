/*
 * Turns game and panel events into show and hide calls on the ad service's cross promotion.
 * Installer does the wiring, and each handler ends in ShowCrossPromo or HideCrossPromo. Neither
 * keeps a record of what is on screen, so the last event decides. The ad manager's consent event
 * is static, which is why OnDestroy drops that subscription by hand.
 */
#include "game/services/CrossPromoController.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/KemUtils.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/SettingsPanel.hpp"
#include "game/ui/shop/ShopPanel.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::CrossPromoController);

namespace coldsnap {

void CrossPromoController::Installer(UiManager& uiManager, GameEvents& gameEvents) {
  _uiManager = &uiManager;
  _gameEvents = &gameEvents;
  gameEvents.OnLevelStarted.Subscribe(*this, [this](Level& level) { OnLevelStarted(level); });
  // A view that GetView does not find is skipped, and the other sources are still wired.
  if (auto* settings = uiManager.GetView<SettingsPanel>()) {
    settings->OnPanelOpened.Subscribe(*this, [this] { HideCrossPromo(); });
    settings->OnPanelClosed.Subscribe(*this, [this] { ShowCrossPromo(); });
  }
  if (auto* shop = uiManager.GetView<ShopPanel>()) {
    shop->OnPanelOpened.Subscribe(*this, [this] { HideCrossPromo(); });
    shop->OnPanelClosed.Subscribe(*this, [this] { ShowCrossPromo(); });
  }
  Halvex::AdManager::OnConsentScreenVisibilityChanged.Subscribe(*this, [this](bool v) { OnConsentScreenVisibilityChanged(v); });
}

// The service's event outlives every scene: the subscription must end with this one.
void CrossPromoController::OnDestroy() { Halvex::AdManager::OnConsentScreenVisibilityChanged.UnsubscribeAll(*this); }

// With no live rect behind the handle the call still goes out, carrying a default-constructed
// Rect.
void CrossPromoController::ShowCrossPromo() {
  KemUtils::Log(*this, "Show cross promo!");
  Halvex::Rect rect;
  if (engine::RectTransform* r = _crossPromoRect.Get()) {
    // Screen pixels, origin bottom-left.
    const auto c = r->ScreenCorners();
    // Taking the least and greatest of all four corners gives the bounding box whatever their
    // order or rotation. Corners (10,20), (10,70), (330,70) and (330,20) give x 10, y 20, width
    // 320 and height 50.
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    rect = {x0, y0, x1 - x0, y1 - y0};
  }
  Halvex::AdManager::Instance().ShowCrossPromo(rect);
}

void CrossPromoController::HideCrossPromo() {
  KemUtils::Log(*this, "Hide cross promo!");
  Halvex::AdManager::Instance().HideCrossPromo();
}

void CrossPromoController::OnLevelStarted(Level& /*level*/) { HideCrossPromo(); }

// The flag is the consent screen's visibility, so true hides the promotion and false brings it
// back.
void CrossPromoController::OnConsentScreenVisibilityChanged(bool value) {
  if (value) HideCrossPromo();
  else ShowCrossPromo();
}

}  // namespace coldsnap
