#pragma once
// The screen between levels: the level number, a pulsing tap-to-start prompt, the shop button that
// slides in on every opening with its mark when something can be bought, and the settings button.
// A tap anywhere starts the level and hands over to the gameplay panel. MainMenuPanel_B differs
// only in the size of the pulse.
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"

namespace coldsnap {

class Level;
class LevelManager;
class ShopManager;
class UiManager;

class MainMenuPanel : public PanelBase {
 public:
  void Installer(LevelManager& levelManager, UiManager& uiManager, ShopManager* shopManager);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void OnEnable() override;

  void OnTapToStart();
  void OnSettingsButton();
  void OnShopButton();

  virtual float PulseScale() const { return 1.4f; }

  const engine::Text* LevelIdText() const { return _levelId.Get(); }
  bool ShopMarkShown() const;

 private:
  friend class MainMenuLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<engine::Button> _tapToStartButton;
  engine::Handle<engine::Text> _levelId;
  engine::Handle<engine::Button> _settingsButton;
  engine::Handle<engine::RectTransform> _shopButtonRectTransform;
  engine::Handle<engine::Button> _shopButton;
  // The mark on the shop button: its component and its object are switched together.
  engine::Handle<engine::Behaviour> _shopNotificationIndicator;
  engine::Handle<engine::RectTransform> _taptoStartText;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<UiManager> _uiManager;
  ShopManager* _shopManager = nullptr;
  engine::Handle<Level> _currentLevel;
  bool _wired = false;
  void SetShopMark(bool on);
};

}  // namespace coldsnap
