/*
 * Picks a scene's opening view from plain values. Choose tests the offer, then the skill popup,
 * and leaves the rest to MainMenu, whose answer is not checked against isRegistered.
 */
#include "game/core/FirstView.hpp"

namespace coldsnap {

FirstView FirstViewRule::MainMenu(bool isBossLevel, std::int32_t abMainMenuId) {
  if (isBossLevel) return FirstView::GameplayPanel;
  if (abMainMenuId == 1) return FirstView::MainMenuPanel_B;
  if (abMainMenuId == 0) return FirstView::MainMenuPanel;
  return FirstView::None;
}

FirstView FirstViewRule::Choose(std::int32_t abShopId, std::int32_t levelIndex, bool firstLevelCompleted,
                                bool isBossLevel, std::int32_t abMainMenuId,
                                const std::function<bool(FirstView)>& isRegistered) {
  // An empty function counts every view as registered.
  auto registered = [&](FirstView v) { return !isRegistered || isRegistered(v); };
  if (abShopId == 3) {
    // Index 11 passes (11 % 5 is 1), index 1 does not. If the offer is not registered at 11, the
    // popup stays excluded too.
    if (levelIndex > 5 && levelIndex % 5 == 1 && registered(FirstView::PremiumOfferPanel))
      return FirstView::PremiumOfferPanel;
    // The master skill popup is not offered in a scene that opened (or would open) the upgrade
    // offer.
    if (!(levelIndex > 5 && levelIndex % 5 == 1) && firstLevelCompleted && levelIndex > 2 &&
        registered(FirstView::MasterSkillPopup))
      return FirstView::MasterSkillPopup;
  }
  return MainMenu(isBossLevel, abMainMenuId);
}

}  // namespace coldsnap
