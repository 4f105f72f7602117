#pragma once
// The reward multiplier screen: 10 gold per destroyed enemy, an arrow swinging over a dial of
// multiplier zones (x2 at the edges up to x5 in the middle). Claim stops the arrow and, after a
// rewarded advertisement, pays the earnings times the zone under it; continue (shown 2 s later)
// pays the plain earnings.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace coldsnap {

class AudioManager;
class DestroyEnemyManager;
class InterstitialController;
class LevelManager;
class UserDataManager;

class DynamicRewardsHandler : public engine::Behaviour {
 public:
  static constexpr std::int32_t kGoldPerEnemy = 10;

  void Installer(UserDataManager& userDataManager, InterstitialController& interstitialController,
                 LevelManager& levelManager, DestroyEnemyManager* destroyEnemyManager,
                 AudioManager* audioManager = nullptr);
  void Open();
  void Hide();
  void Close();
  std::int32_t GetEarnings() const;
  // The earnings of the level played in `scene`: 10 per destroyed helicopter on the bonus level,
  // else 10 per destroyed enemy.
  static std::int32_t EarningsIn(const engine::Scene& scene);
  void StartDynamicArrow();
  void StopDynamicArrow();
  void OnContinueButtonClicked();
  void OnDynamicClaimButtonClicked();
  void Update() override;

  // The zone under an arrow at `z` degrees (read back in [0, 360)); an angle in a gap between
  // zones keeps `previous`.
  static std::int32_t MultiplierFor(float z, std::int32_t previous);

  engine::Event<> OnDynamicRewardsClosed;
  std::int32_t FinalMultiplier() const { return _finalMultiplier; }
  bool IsOpen() const;

 protected:
  // The differences of the B variant.
  virtual bool HasNextButton() const { return true; }
  virtual bool ShowsButtonsOnOpen() const { return true; }
  virtual bool AsksInterstitialTest() const { return true; }

 private:
  friend class RewardScreensLayout;
  friend struct ViewProbe;  // tests read the authored references
  void LogBalance();
  void SetArrow(float z);

  engine::Handle<engine::Button> _dynamicClaimButton;
  engine::Handle<engine::Button> _nextButton;
  engine::Handle<engine::Button> _continueButton;
  engine::Handle<engine::Text> _txtOr;
  engine::Handle<engine::RectTransform> _parentRectTransform;
  engine::Handle<engine::Text> _txtRewardAmount;
  engine::Handle<engine::Text> _txtBrokenAmount;
  engine::Handle<engine::Text> _txtFinalDynamicRewardAmount;
  engine::Handle<engine::RectTransform> _dynamicArrowPivot;
  engine::Handle<engine::RectTransform> _rewardsRectTransform;
  engine::TweenRef _dynamicArrowTween;
  bool _isEnabled = false;
  std::int32_t _finalMultiplier = 0;
  engine::Vec3 _minimumScale{0.0001f};
  engine::TweenRef _rewardAmountTextTween;
  UserDataManager* _userDataManager = nullptr;
  InterstitialController* _interstitialController = nullptr;
  engine::Handle<LevelManager> _levelManager;
  DestroyEnemyManager* _destroyEnemyManager = nullptr;
  engine::Handle<AudioManager> _audioManager;
  bool _wired = false;
};

}  // namespace coldsnap
