/*
 * Keeps at most one skill in `_skillData`, and that value gates the rest: Arm fills it only when
 * empty, the stage events show the button only when it holds the matching type, and a tap empties
 * it. The component shows and hides its own object, so the event subscriptions made in Installer
 * have to work while that object is inactive.
 */
#include "game/ui/hud/SkillButton.hpp"

#include "engine/assets/Template.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameEvents.hpp"
#include "game/player/skills/SkillBase.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/popups/MasterSkillPopup.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SkillButton);

namespace coldsnap {

void SkillButton::Installer(GameEvents& gameEvents, UiManager* uiManager) {
  _gameEvents = &gameEvents;
  if (uiManager)
    if (MasterSkillPopup* popup = uiManager->GetView<MasterSkillPopup>())
      popup->OnCloseCallback.Subscribe(*this, [this](const std::vector<SkillDataAsset>& s) { Arm(s); });
  gameEvents.OnStageStarted.Subscribe(*this, [this](Stage&) {
    if (_skillData && _skillData->SkillType == SkillType::Ice) InitializeSkillButton();
  });
  gameEvents.OnLevelFreezeCompleted.Subscribe(*this, [this](Stage&) {
    if (_skillData && _skillData->SkillType == SkillType::Fire) InitializeSkillButton();
  });
  gameEvents.OnAllEnemiesDestroyed.Subscribe(*this, [this] { Hide(); });
  if (engine::Button* b = _button.Get()) b->OnClick().Subscribe(*this, [this] { OnClick(); });
}

void SkillButton::Arm(const std::vector<SkillDataAsset>& collectedSkills) {
  if (_skillData) return;  // one combat skill per level
  // The first combat skill wins: from gold, fire, ice the fire skill is armed and the ice skill is
  // ignored.
  for (const SkillDataAsset& s : collectedSkills) {
    if (!s.IsCombat()) continue;
    _skillData = s;
    // A skill without a template is still armed and offered; the tap then has no SkillBase to
    // enable.
    if (s.Prefab) {
      engine::GameObject& spawned = s.Prefab->Spawn(GetScene());
      if (SkillBase* skill = spawned.GetComponent<SkillBase>()) {
        _skill = engine::Handle<SkillBase>(skill);
        skill->Initialize();
      } else {
        // A template without a SkillBase can't be used, so its instance is switched off.
        spawned.SetActive(false);
      }
    }
    return;
  }
}

bool SkillButton::IsShown() const { return GetGameObject().ActiveSelf(); }

void SkillButton::InitializeSkillButton() {
  if (!_skillData) return;
  if (engine::Text* icon = _skillIcon.Get()) {
    icon->SetText(_skillData->SkillIcon);
    icon->SetColor(_skillData->IconColor);
  }
  const bool fire = _skillData->SkillType == SkillType::Fire;
  if (engine::Image* bg = _backgroundImage.Get()) {
    bg->SetSprite(fire ? _fireSkillBg : _iceSkillBg);
    bg->SetColor(fire ? _fireSkillColor : _iceSkillColor);
  }
  GetGameObject().SetActive(true);
}

void SkillButton::OnClick() {
  GetGameObject().SetActive(false);
  if (SkillBase* skill = _skill.Get()) skill->EnableSkill();
  // Clearing the data turns later stage events into no-ops, which keeps the skill to one use.
  _skillData.reset();
  _skill = {};
}

// Only hides: the skill stays armed, so a later matching event can offer it again.
void SkillButton::Hide() { GetGameObject().SetActive(false); }

}  // namespace coldsnap
