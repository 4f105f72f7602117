#pragma once
// The button that fires the master skill collected before the level. When the reward cards close
// it arms the first fire or ice skill of the collected list (gold is paid already) and spawns its
// hidden template; an ice skill is offered at every stage start, a fire skill once the last stage
// is frozen; one tap uses it, and a skill is used at most once. All enemies destroyed hides it.
#include <optional>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/skills/SkillBase.hpp"
#include "game/player/skills/SkillDataAsset.hpp"

namespace coldsnap {

class GameEvents;
class UiManager;

class SkillButton : public engine::Behaviour {
 public:
  void Installer(GameEvents& gameEvents, UiManager* uiManager = nullptr);

  // Arms the first fire or ice skill of `collectedSkills`, if any.
  void Arm(const std::vector<SkillDataAsset>& collectedSkills);
  // Shows the button for the armed skill (nothing without one).
  void InitializeSkillButton();
  void OnClick();

  const std::optional<SkillDataAsset>& ArmedSkill() const { return _skillData; }
  SkillBase* Skill() const { return _skill.Get(); }
  engine::Button* GetButton() const { return _button.Get(); }
  bool IsShown() const;

 private:
  friend struct GameplayHudLayout;
  void Hide();

  engine::Handle<engine::Text> _skillIcon;  // an icon glyph
  engine::Handle<engine::Image> _backgroundImage;
  engine::Handle<engine::Button> _button;
  engine::Sprite _fireSkillBg, _iceSkillBg;
  engine::Color _fireSkillColor = engine::Color::White(), _iceSkillColor = engine::Color::White();

  std::optional<SkillDataAsset> _skillData;
  engine::Handle<SkillBase> _skill;
  GameEvents* _gameEvents = nullptr;  // the scene's hub
};

}  // namespace coldsnap
