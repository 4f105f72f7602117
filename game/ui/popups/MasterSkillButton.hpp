#pragma once
// One face-down reward card of the master skill popup. A click on the card asks for the free pick
// (or, once the card is offered, for the claim by advertisement); the claim button under a turned
// card always asks for the claim. Turning takes 0.6 s: 0.3 s to edge-on, where the face changes,
// and 0.3 s on.
#include <optional>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/skills/SkillDataAsset.hpp"

namespace coldsnap {

class MasterSkillButton : public engine::Behaviour {
 public:
  static constexpr float kHalfTurn = 0.3f;  // seconds

  // The card, and whether the click claims it by advertisement.
  engine::Event<MasterSkillButton&, bool> OnButtonClick;

  void Start() override;
  // Face down: the lock face, no panels, no claim button.
  void Lock();
  // Turns the card over as collected.
  void EnableSkill();
  // Turns the card over as offered for an advertisement; the claim button shows once it has turned.
  void EnableFreeUnlock();
  void DisableButton();

  // What the card holds (its own copy); none while face down.
  const std::optional<SkillDataAsset>& SkillData() const { return _skillData; }
  void SetSkillData(const SkillDataAsset& data) { _skillData = data; }

  engine::Button* CardButton() const { return _skillButton.Get(); }
  engine::Button* FreeButton() const { return _freeButton.Get(); }
  engine::Text* NameLabel() const { return _skillName.Get(); }
  bool IsTurned() const { return _turned; }

 private:
  friend struct MasterSkillPopupLayout;
  void Turn(bool offered);

  engine::Handle<engine::Image> _backgroundImage;
  engine::Handle<engine::Button> _skillButton;
  engine::Handle<engine::Button> _freeButton;
  engine::Handle<engine::Text> _skillName;
  engine::Handle<engine::Text> _goldAmountText;
  engine::Handle<engine::Text> _skillIcon;  // an icon glyph
  engine::Handle<engine::GameObject> _skinInfoPanel;
  engine::Handle<engine::GameObject> _coinPanel;
  engine::Handle<engine::GameObject> _lockMark;  // the face-down mark, hidden once turned
  engine::Sprite _lockBgSprite, _iceBgSprite, _fireBgSprite, _coinBgSprite;
  engine::Color _lockColor = engine::Color::White(), _iceColor = engine::Color::White(),
                _fireColor = engine::Color::White(), _coinColor = engine::Color::White();

  std::optional<SkillDataAsset> _skillData;
  engine::TweenRef _backgroundScaleAnimation;
  bool _turned = false;
};

}  // namespace coldsnap
