#pragma once
// Shown over the gameplay panel when a level is won: the cleared level, the gold balance and the
// reward screens (skin progress, then the multiplier), then the loading screen and the next level.
// It starts loading the next scene as soon as every enemy is destroyed.
//
// Every credit of the level end shows here: the quick-shatter bonus as a row of its own when it is
// paid, the reward on the multiplier screen. The balance is a counter that starts at the gold the
// player had and counts each credit as it is made; the next level waits until it has counted the
// reward, so what was shown adds up to what the counter ends at.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"

namespace coldsnap {

class DynamicRewardsHandler;
class EnemyGoldEarningManager;
class DynamicRewardsHandler_B;
class GameEvents;
class LevelManager;
class LoadingScreen;
class RewardedSkinProgress;
class RewardedSkinProgress_B;
class SceneLoader;
class UIGoldPanel;
class UiManager;
class UpgradeManager;
class UserDataManager;

class LevelSuccessPanel : public PanelBase {
 public:
  void Installer(UserDataManager& userDataManager, LoadingScreen* loadingScreen, LevelManager& levelManager,
                 SceneLoader& sceneLoader, UpgradeManager* upgradeManager, GameEvents& gameEvents,
                 UiManager& uiManager, EnemyGoldEarningManager* enemyGoldEarningManager = nullptr);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void UpdateBalanceText();
  void OnRewardedSkinProgressClosed();
  void OnDynamicRewardsClosed();
  void NextLevel();
  // The quick-shatter row: `enemies` shattered in time earned `gold`.
  void ShowShatterBonus(std::int32_t gold, std::int32_t enemies);

  // How long the panel stays after the reward screen closed, once the counter has a reward to count.
  static constexpr float kHoldForCount = 1.0f;

  std::int32_t ab_ui_flow_id = 1;

 private:
  friend class LevelSuccessLayout;
  friend struct ViewProbe;  // tests read the authored references
  bool FlowA() const { return ab_ui_flow_id != 2; }
  RewardedSkinProgress* ActiveSkinProgress() const;
  DynamicRewardsHandler* ActiveRewards() const;
  void OpenRewards(DynamicRewardsHandler& rewards);

  engine::Handle<engine::RectTransform> _AB_UI_FLOW_A, _AB_UI_FLOW_B;
  engine::Handle<RewardedSkinProgress> _rewardedSkinProgress;
  engine::Handle<RewardedSkinProgress_B> _rewardedSkinProgress_B;
  engine::Handle<DynamicRewardsHandler> _dynamicRewardsHandler;
  engine::Handle<DynamicRewardsHandler_B> _dynamicRewardsHandler_B;
  engine::Handle<engine::RectTransform> _levelClearedRectTransform;
  engine::Handle<engine::Image> _imgOverlay;
  engine::Handle<engine::Text> _levelText;
  engine::Handle<engine::Text> _balanceText;
  engine::Handle<UIGoldPanel> _balanceCounter;
  engine::Handle<engine::RectTransform> _shatterBonus;
  engine::Handle<engine::Text> _txtShatterCount, _txtShatterGold;
  bool _leaving = false;
  std::int32_t _goldBeforeReward = 0;  // the gold when the multiplier screen opened
  std::int32_t _loadedLevelIndex = 0;
  engine::Vec3 _minimumScale{0.0001f};
  UserDataManager* _userDataManager = nullptr;
  engine::Handle<LevelManager> _levelManager;
  SceneLoader* _sceneLoader = nullptr;
  UpgradeManager* _upgradeManager = nullptr;
  GameEvents* _gameEvents = nullptr;
  engine::Handle<LoadingScreen> _loadingScreen;
  engine::Handle<UiManager> _uiManager;
};

}  // namespace coldsnap
