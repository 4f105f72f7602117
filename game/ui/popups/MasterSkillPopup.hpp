#pragma once
// The reward cards between levels: three face-down cards; the player turns one for free, the
// others then turn by themselves and can each be claimed as well with a rewarded advertisement.
// The continue button fades in from 1 s after the free pick and can be pressed from 2 s; it closes
// the popup and hands everything collected to OnCloseCallback (the game manager opens the main
// menu, the skill button arms the master skill). Gold rewards are paid at once.
//
// On a bonus level nothing is shown: the listeners hear an empty list 0.5 s after Open.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "game/player/skills/SkillDataAsset.hpp"
#include "game/ui/PopupBase.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace coldsnap {

class InterstitialController;
class LevelManager;
class MasterSkillButton;
class MasterSkillController;
class UserDataManager;

class MasterSkillPopup : public PopupBase {
 public:
  static constexpr float kBonusCloseDelay = 0.5f;    // seconds
  static constexpr float kContinueDelay = 1.0f;      // seconds before the continue button fades in
  static constexpr float kContinueFade = 1.0f;       // seconds of the fade; usable once it ends
  static constexpr float kOthersTurnDelay = 0.5f;    // seconds after the free pick

  void Installer(MasterSkillController& masterSkillController, UserDataManager& userDataManager,
                 LevelManager& levelManager, InterstitialController* interstitialController = nullptr);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void OnSkillButtonClicked(MasterSkillButton& button, bool isFree);
  void SendSkillEvent(const SkillDataAsset& skillData);

  engine::Event<const std::vector<SkillDataAsset>&> OnCloseCallback;

  const std::vector<SkillDataAsset>& CollectedSkills() const { return _collectedSkills; }
  std::vector<MasterSkillButton*> Cards() const;
  engine::Button* ContinueButton() const { return _continueButton.Get(); }

 private:
  friend struct MasterSkillPopupLayout;
  void Continue();
  void Collect(const SkillDataAsset& skill);

  std::vector<engine::Handle<MasterSkillButton>> _skillButtons;
  engine::Handle<engine::Button> _continueButton;
  engine::Handle<engine::Image> _backgroundImage;
  engine::Handle<engine::RectTransform> _title;
  engine::Handle<engine::RectTransform> _interactionArea;

  std::vector<const SkillDataAsset*> _skills;
  std::vector<SkillDataAsset> _collectedSkills;
  engine::Handle<MasterSkillController> _masterSkillController;
  InterstitialController* _interstitialController = nullptr;  // project-level: outlives the scene
  UserDataManager* _userDataManager = nullptr;                // project-level: outlives the scene
  engine::Handle<LevelManager> _levelManager;
  bool _initialized = false;
};

}  // namespace coldsnap
