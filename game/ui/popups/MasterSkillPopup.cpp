/*
 * Runs one round of reward cards. Open locks the cards, animates the popup in and fills _skills
 * with the skills on offer; the free pick takes one out, and the other cards draw from what
 * remains. Since each draw removes its entry, no entry lands on two cards. Rewards, free or earned
 * by advertisement, go through Collect into _collectedSkills, which Continue hands to the
 * listeners. Installer has to come before Open, as it supplies the managers and the source of the
 * skills.
 */
#include "game/ui/popups/MasterSkillPopup.hpp"

#include <algorithm>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/KemUtils.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/skills/MasterSkillController.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/popups/MasterSkillButton.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MasterSkillPopup);

namespace coldsnap {

void MasterSkillPopup::Installer(MasterSkillController& masterSkillController, UserDataManager& userDataManager,
                                 LevelManager& levelManager, InterstitialController* interstitialController) {
  _masterSkillController = &masterSkillController;
  _userDataManager = &userDataManager;
  _levelManager = engine::Handle<LevelManager>(&levelManager);
  _interstitialController = interstitialController;
  _collectedSkills.clear();
}

// Leaves out handles that no longer resolve, so callers need no null check. The pointers are meant
// for immediate use; delayed work takes a handle instead.
std::vector<MasterSkillButton*> MasterSkillPopup::Cards() const {
  std::vector<MasterSkillButton*> cards;
  for (const auto& h : _skillButtons)
    if (MasterSkillButton* b = h.Get()) cards.push_back(b);
  return cards;
}

void MasterSkillPopup::Initialize() {
  // Open calls this as well, and a second subscription would make one press continue twice.
  if (_initialized) return;
  _initialized = true;
  if (engine::Button* b = _continueButton.Get()) {
    // The button starts invisible and disabled; the free pick is what brings it in.
    if (engine::Graphic* g = b->TargetGraphic()) g->SetAlpha(0);
    b->SetEnabled(false);
    b->OnClick().Subscribe(*this, [this] { Continue(); });
  }
}

void MasterSkillPopup::Continue() {
  Close();
  // Listeners get a copy, so the list they are reading stays unchanged even if one of them causes
  // _collectedSkills to be cleared or extended.
  const std::vector<SkillDataAsset> collected = _collectedSkills;
  OnCloseCallback.Invoke(collected);
}

void MasterSkillPopup::Open(Callback /*onOpenCallback*/) {
  Initialize();
  LevelManager* levels = _levelManager.Get();
  const Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  // Leaves before anything is shown, logged or drawn from the controller.
  if (level && level->IsBonusLevel()) {
    engine::Handle<MasterSkillPopup> self(this);
    // The popup's own object stays hidden, so the delay runs on the level manager.
    levels->Invoke(kBonusCloseDelay, [self] {
      if (MasterSkillPopup* p = self.Get()) p->OnCloseCallback.Invoke(std::vector<SkillDataAsset>{});
    });
    return;
  }
  if (levels) Halvex::Analytics::LogEvent(Strings::REWARD_CARDS, {{Strings::LEVEL_ID, levels->GetLevelIdForCurrentLevel()}});
  engine::Image* background = _backgroundImage.Get();
  // The starting alpha and scales are set before PopupBase::Open, so the popup does not appear at
  // full size before its tweens begin.
  if (background) background->SetAlpha(0);
  if (engine::RectTransform* t = _title.Get()) t->GetTransform().SetLocalScale(engine::Vec3(0));
  if (engine::RectTransform* a = _interactionArea.Get()) a->GetTransform().SetLocalScale(engine::Vec3(0));
  for (MasterSkillButton* card : Cards()) card->Lock();
  PopupBase::Open();
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  if (background) engine::UiTweens::Fade(*background, 1, 0.2f);
  if (engine::RectTransform* a = _interactionArea.Get()) {
    engine::Handle<engine::RectTransform> title = _title;
    // The title waits for the cards: they grow for 0.25 s, then it grows for 0.2 s, so the
    // entrance ends after 0.45 s.
    tweens.Scale(a->GetTransform(), 1.0f, 0.25f).SetEase(engine::Ease::Linear).OnComplete([title] {
      if (engine::RectTransform* t = title.Get()) t->GetRuntime().GetTweens().Scale(t->GetTransform(), 1.0f, 0.2f);
    });
  }
  // Refilled on each opening. Null entries are dropped here, which lets the later code dereference
  // whatever it draws.
  _skills.clear();
  if (_masterSkillController)
    for (const SkillDataAsset* s : _masterSkillController->GetRandomSkills())
      if (s) _skills.push_back(s);
  for (MasterSkillButton* card : Cards()) {
    // The popup may open more than once; removing its earlier subscription keeps a click from
    // being handled twice.
    card->OnButtonClick.UnsubscribeAll(*this);
    card->OnButtonClick.Subscribe(*this, [this](MasterSkillButton& b, bool isFree) { OnSkillButtonClicked(b, isFree); });
  }
}

// Gold is added before the event is sent, so the logged balance already includes this reward.
// Other skill types are only recorded for the listeners.
void MasterSkillPopup::Collect(const SkillDataAsset& skill) {
  if (skill.SkillType == SkillType::Gold && _userDataManager) {
    _userDataManager->AddGold(skill.Amount);
    SendSkillEvent(skill);
  }
  _collectedSkills.push_back(skill);
}

void MasterSkillPopup::OnSkillButtonClicked(MasterSkillButton& button, bool isFree) {
  if (isFree) {
    Halvex::AdManager& ads = Halvex::AdManager::Instance();
    // With no advertisement ready the click is ignored, and the card stays on offer for another
    // try.
    if (!button.SkillData() || !ads.IsRewardedAdAvailable()) return;
    // The result arrives later, when the popup or the card may be gone, so both are held by
    // handle.
    engine::Handle<MasterSkillPopup> self(this);
    engine::Handle<MasterSkillButton> card(&button);
    ads.ShowRewardedAd(Strings::MASTER_SKILL_BUTTON_RW, [self, card](bool earned) {
      MasterSkillPopup* p = self.Get();
      MasterSkillButton* b = card.Get();
      // An advertisement that did not earn the reward changes nothing. Otherwise the reward is
      // collected first, and EnableSkill then removes the claim button, which ends the offer.
      if (!earned || !p || !b || !b->SkillData()) return;
      if (p->_interstitialController) p->_interstitialController->RewardedAdCompleted();
      p->Collect(*b->SkillData());
      b->EnableSkill();
    });
    return;
  }
  if (_skills.empty()) return;
  // Disabled before a skill is chosen, so a second tap cannot take another free pick.
  for (MasterSkillButton* card : Cards()) card->DisableButton();
  const SkillDataAsset* chosen = nullptr;
  // The flag is set only if a combat skill was found. Without one, the random draw below decides
  // and the preference still applies to a later pick.
  if (_userDataManager && !_userDataManager->HasFirstSkillCollected()) {
    // The first free pick of an install is always a real master skill.
    auto it = std::find_if(_skills.begin(), _skills.end(), [](const SkillDataAsset* s) { return s->IsCombat(); });
    if (it != _skills.end()) {
      // The pointer is read before the erase, which invalidates the iterator.
      chosen = *it;
      _skills.erase(it);
      _userDataManager->FirstSkillCollected();
    }
  }
  if (!chosen) chosen = KemUtils::RandomRemoveElement(_skills);
  if (!chosen) return;
  // The card needs its data before EnableSkill below, because Turn gives up without it.
  button.SetSkillData(*chosen);
  Collect(*chosen);
  if (engine::Button* cont = _continueButton.Get()) {
    engine::Handle<engine::Button> handle(cont);
    if (engine::Graphic* g = cont->TargetGraphic())
      engine::UiTweens::Fade(*g, 1, kContinueFade).SetDelay(kContinueDelay).OnComplete([handle] {
        if (engine::Button* b = handle.Get()) b->SetEnabled(true);
      });
  }
  button.EnableSkill();
  engine::Handle<MasterSkillPopup> self(this);
  for (MasterSkillButton* other : Cards()) {
    if (other == &button) continue;
    engine::Handle<MasterSkillButton> card(other);
    Invoke(kOthersTurnDelay, [self, card] {
      MasterSkillPopup* p = self.Get();
      MasterSkillButton* b = card.Get();
      // Three skills on three cards leave two for the other two after the free pick. If fewer were
      // on offer, a card that finds the list empty stays face down with its buttons disabled.
      if (!p || !b || p->_skills.empty()) return;
      b->SetSkillData(*KemUtils::RandomRemoveElement(p->_skills));
      b->EnableFreeUnlock();
    });
  }
}

void MasterSkillPopup::SendSkillEvent(const SkillDataAsset& skillData) {
  // Repeats the check made in Collect because this method is public and can be called directly.
  if (skillData.SkillType != SkillType::Gold || !_userDataManager) return;
  LevelManager* levels = _levelManager.Get();
  Halvex::Analytics::LogEvent(Strings::GOLD_SKILL, {{Strings::LEVEL_ID, static_cast<std::int64_t>(levels ? levels->LevelIndex() : 0)},
                                                    {Strings::BALANCE, static_cast<std::int64_t>(_userDataManager->GetGold())}});
}

}  // namespace coldsnap
