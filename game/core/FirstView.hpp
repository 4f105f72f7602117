#pragma once
// The views the start of a gameplay scene may open first, and the rule that picks one.
#include <cstdint>
#include <functional>

namespace coldsnap {

enum class FirstView { None, PremiumOfferPanel, MasterSkillPopup, GameplayPanel, MainMenuPanel, MainMenuPanel_B };

struct FirstViewRule {
  // The view a scene opens first. The upgrade offer opens on indices 6, 11, 16, …; after a won
  // level from index 3 on the master skill popup; else the main menu rule (the gameplay panel on
  // boss levels). A view that is not registered falls back to the main menu rule. Only the rule of
  // `abShopId` 3 exists; any other value goes straight to the main menu rule.
  static FirstView Choose(std::int32_t abShopId, std::int32_t levelIndex, bool firstLevelCompleted, bool isBossLevel,
                          std::int32_t abMainMenuId, const std::function<bool(FirstView)>& isRegistered);
  // The main menu rule alone: the gameplay panel on boss levels, else the menu variant of
  // `abMainMenuId` (1: MainMenuPanel_B, 0: MainMenuPanel, other values: none).
  static FirstView MainMenu(bool isBossLevel, std::int32_t abMainMenuId);
};

}  // namespace coldsnap
