#pragma once
// Shows the ad service's cross promotion in `_crossPromoRect` while the main menu is up, and hides
// it whenever play, the shop, the settings or the consent screen take the screen. The game manager
// shows it when it opens a main menu (never on a boss level).
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RectTransform.hpp"

namespace coldsnap {

class GameEvents;
class Level;
class UiManager;

class CrossPromoController : public engine::Behaviour {
 public:
  void Installer(UiManager& uiManager, GameEvents& gameEvents);
  void OnDestroy() override;

  void ShowCrossPromo();
  void HideCrossPromo();
  void OnLevelStarted(Level& level);
  void OnConsentScreenVisibilityChanged(bool value);

  // Where the promotion is drawn; set by the layout.
  engine::Handle<engine::RectTransform> _crossPromoRect;

 private:
  engine::Handle<UiManager> _uiManager;
  GameEvents* _gameEvents = nullptr;
};

}  // namespace coldsnap
