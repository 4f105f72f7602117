/*
 * Runs the menu between levels. Initialize reads the current level, labels the ribbon and connects
 * the buttons, OnEnable restarts the prompt's pulse, and Open refreshes the shop mark and slides
 * the shop button in. Each of the three tap handlers closes the menu, but starting a level waits
 * for the close to finish, while settings and shop are shown before it begins.
 */
#include "game/ui/panels/MainMenuPanel.hpp"

#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/SettingsPanel.hpp"
#include "game/ui/shop/ShopPanel.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MainMenuPanel);
ENGINE_REGISTER_BEHAVIOUR(coldsnap::MainMenuPanel_B);

namespace coldsnap {

void MainMenuPanel::Installer(LevelManager& levelManager, UiManager& uiManager, ShopManager* shopManager) {
  _levelManager = &levelManager;
  _uiManager = &uiManager;
  // May be null; the shop mark then stays off.
  _shopManager = shopManager;
}

void MainMenuPanel::OnEnable() {
  engine::RectTransform* prompt = _taptoStartText.Get();
  if (!prompt) return;
  // Reopening must not stack a second endless pulse on the first.
  auto& tweens = GetRuntime().GetTweens();
  tweens.Kill(prompt->GetTransform());
  // A pulse stopped halfway leaves the prompt enlarged. Starting again from, say, 1.2 would make
  // it swing between 1.2 and 1.4 instead of between 1 and 1.4.
  prompt->GetTransform().SetLocalScale(engine::Vec3(1));
  // Half a second each way gives one full pulse per second, repeated without end. PulseScale is
  // virtual, which is how the other menu changes the size.
  tweens.Scale(prompt->GetTransform(), PulseScale(), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void MainMenuPanel::Initialize() {
  if (!_wired) {
    _wired = true;
    if (auto* b = _settingsButton.Get()) b->OnClick().Subscribe(*this, [this] { OnSettingsButton(); });
    if (auto* b = _shopButton.Get()) b->OnClick().Subscribe(*this, [this] { OnShopButton(); });
  }
  Level* level = _levelManager ? _levelManager->GetCurrentLevel() : nullptr;
  if (engine::Text* t = _levelId.Get()) {
    const std::int32_t index = _levelManager ? _levelManager->LevelIndex() : 0;
    // A bonus level shows no number. Otherwise the index counts from zero, so index 0 reads "LEVEL
    // 1", which is also the text without a level manager.
    t->SetText(level && level->IsBonusLevel() ? "BONUS LEVEL" : "LEVEL " + std::to_string(index + 1));
  }
  // Open looks at this level again to repeat the bonus label; the handle lets it notice if the
  // level is gone by then.
  _currentLevel = engine::Handle<Level>(level);
  // On a boss level the gameplay panel opens instead and the tap target stays unwired.
  if (!(level && level->IsBossLevel()))
    if (auto* b = _tapToStartButton.Get()) b->OnClick().Subscribe(*this, [this] { OnTapToStart(); });
}

void MainMenuPanel::Open(Callback onOpenCallback) {
  PanelBase::Open(std::move(onOpenCallback));
  if (Level* level = _currentLevel.Get(); level && level->IsBonusLevel())
    if (engine::Text* t = _levelId.Get()) t->SetText("BONUS LEVEL");
  Halvex::Analytics::LogEvent(Strings::MAIN_MENU,
                              {{Strings::LEVEL_ID, _levelManager ? _levelManager->GetLevelIdForCurrentLevel() : ""}});
  // Worked out anew on every opening, because purchases may have changed the answer and
  // OnTapToStart switches the mark off.
  SetShopMark(_shopManager && _shopManager->HasAnyBuyableItem());
  if (engine::RectTransform* shop = _shopButtonRectTransform.Get()) {
    // A slide left over from an earlier opening would keep moving the button away from its new
    // starting point.
    GetRuntime().GetTweens().Kill(shop->GetTransform());
    // The start lies 235 units left of the resting place at -115. OutBack carries the button
    // slightly past that place before it settles.
    shop->SetAnchoredPosition({-350, -280});
    engine::UiTweens::AnchorPos(*shop, {-115, -280}, 0.6f).SetEase(engine::Ease::OutBack);
  }
}

void MainMenuPanel::SetShopMark(bool on) {
  if (engine::Behaviour* mark = _shopNotificationIndicator.Get()) {
    mark->SetEnabled(on);
    mark->GetGameObject().SetActive(on);
  }
}

bool MainMenuPanel::ShopMarkShown() const {
  const engine::Behaviour* mark = _shopNotificationIndicator.Get();
  // True only if the component is enabled and its object is active in the scene, so the mark also
  // counts as not shown while the menu itself is inactive.
  return mark && mark->IsActiveAndEnabled();
}

void MainMenuPanel::OnTapToStart() {
  // The mark goes at once, while the level starts only in the callback of Close, followed by the
  // gameplay panel.
  SetShopMark(false);
  // Held by handle: the close tween may outlive either manager.
  Close([levels = _levelManager, ui = _uiManager] {
    if (levels) levels->StartLevel();
    if (ui) ui->ShowView<GameplayPanel>();
  });
}

// The settings and shop panels hand back to the menu through their back buttons. In a scene that
// has no such panel the menu stays open: closing it would leave the player with an empty screen.
void MainMenuPanel::OnSettingsButton() {
  // Logged before the check below, so a tap counts even in a scene without a settings panel.
  Halvex::Analytics::LogEvent(Strings::SETTINGS_BUTTON,
                              {{Strings::LEVEL_ID, _levelManager ? _levelManager->GetLevelIdForCurrentLevel() : ""}});
  if (!_uiManager || !_uiManager->HasView<SettingsPanel>()) return;
  _uiManager->ShowView<SettingsPanel>();
  Close();
}

void MainMenuPanel::OnShopButton() {
  Halvex::Analytics::LogEvent(Strings::SHOP_BUTTON,
                              {{Strings::LEVEL_ID, _levelManager ? _levelManager->GetLevelIdForCurrentLevel() : ""}});
  // The check comes before anything is shown or closed, so without a shop panel the menu stays
  // exactly as it was.
  if (!_uiManager || !_uiManager->HasView<ShopPanel>()) return;
  _uiManager->ShowView<ShopPanel>();
  Close();
}

}  // namespace coldsnap
