#pragma once
// The skin progress screen: a three-step bar, one step per won level that is not a bonus level.
// When the bar is full it offers the next glove of one hand: for gold, for a rewarded
// advertisement, or skipped (the Ice2 glove is simply claimed for free).
//
// The glove previews are the preview objects of each hand, switched on and off.
#include <optional>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/UpgradeData.hpp"
#include "game/ui/panels/GlovePreview.hpp"

namespace coldsnap {

class InterstitialController;
class LevelManager;
class UpgradeManager;
class UserDataManager;

class RewardedSkinProgress : public engine::Behaviour {
 public:
  static constexpr float kStepPercent = 33.3f;
  static constexpr float kStepFill = 0.33f;

  void Installer(UserDataManager& userDataManager, UpgradeManager* upgradeManager,
                 InterstitialController& interstitialController, LevelManager& levelManager);
  virtual void Initialize(bool isProgressCompleted, const UpgradeData* nextUpgradeData);
  void Hide();
  virtual void Close();

  void OnBuyPrice();
  void OnBuyFree();
  void OnClaimFree();
  void OnSkip();

  engine::Event<> OnRewardedSkinProgressClosed;
  bool IsShown() const;

 protected:
  void ChoosePreview(const UpgradeData& data);
  void RunProgress();
  void UpgradeHand();
  static void Show(const engine::Handle<engine::GameObject>& g, bool shown);
  static void Show(const engine::Handle<engine::Button>& b, bool shown);
  void PopIn(engine::Transform& t, float duration, float delay, engine::Ease ease = engine::Ease::InOutBack);

  engine::Handle<engine::RectTransform> _parentRectTransform;
  engine::Handle<engine::Button> _btnBuyPrice;
  engine::Handle<engine::Text> _txtBuyPrice;
  engine::Handle<engine::Button> _btnBuyFree;
  engine::Handle<engine::Text> _txtOr;
  engine::Handle<engine::Button> _btnSkip;
  engine::Handle<engine::Button> _btnClaimFree;
  engine::Handle<engine::GameObject> _awardLightObj, _freeIcon;
  engine::Handle<engine::GameObject> _iceBgObj, _fireBgObj;
  engine::Handle<engine::RectTransform> _barRectTransform;
  engine::Handle<engine::Image> _imgBarFill;
  engine::Handle<engine::Text> _txtBarPercentage;
  engine::Handle<engine::RectTransform> _gloveRectParent, _gloveRectTransform;
  engine::Handle<engine::GameObject> _fireHandGlove, _iceHandGlove;
  engine::Handle<GlovePreview> _glovePreview;
  engine::Handle<engine::Text> _txtMessage;
  engine::Vec3 _minimumScale{0.0001f};
  UserDataManager* _userDataManager = nullptr;
  UpgradeManager* _upgradeManager = nullptr;
  InterstitialController* _interstitialController = nullptr;
  engine::Handle<LevelManager> _levelManager;
  std::optional<UpgradeData> _data;
  bool _wired = false;

 private:
  friend class RewardScreensLayout;
  friend struct ViewProbe;  // tests read the authored references
  void WireOffer();
  void ShowOffer();
};

}  // namespace coldsnap
