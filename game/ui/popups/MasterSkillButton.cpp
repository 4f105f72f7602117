/*
 * Carries one reward card from face down to face up. Start wires the clicks and the idle pulse,
 * and each click is only passed on through OnButtonClick; what the card holds is decided by the
 * listener. The listener answers with SetSkillData and then EnableSkill or EnableFreeUnlock, which
 * share Turn. The data has to be set first, because Turn reads it at the start and again when the
 * card is edge-on. Lock takes the card back to its starting state.
 */
#include "game/ui/popups/MasterSkillButton.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/player/AudioManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MasterSkillButton);

namespace coldsnap {

namespace {
void Show(const engine::Handle<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.Get()) o->SetActive(shown);
}
// The name sits on the card face, where the lock mark's "TAP!" is: it shows with the face.
void ShowName(const engine::Handle<engine::Text>& name, bool shown) {
  if (engine::Text* t = name.Get()) t->GetGameObject().SetActive(shown);
}
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

void MasterSkillButton::Start() {
  engine::Handle<MasterSkillButton> self(this);
  if (engine::Button* free = _freeButton.Get())
    free->OnClick().Subscribe(*this, [this] { OnButtonClick.Invoke(*this, true); });
  if (engine::Button* card = _skillButton.Get())
    card->OnClick().Subscribe(*this, [this] {
      // Read at the moment of the click, not when subscribing: while the claim button is hidden,
      // as Lock leaves it, the click counts as the free pick.
      engine::Button* free = _freeButton.Get();
      OnButtonClick.Invoke(*this, free && free->GetGameObject().ActiveSelf());
    });
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  // Neighbouring cards start their pulse 0.2 s apart: sibling indices 0, 1 and 2 wait 0, 0.2 and
  // 0.4 s.
  const float stagger = 0.2f * static_cast<float>(GetTransform().SiblingIndex());
  if (engine::Button* free = _freeButton.Get())
    tweens.Scale(free->GetTransform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(stagger);
  // This pulse loops without end, so its reference is kept for Turn to stop it; the claim button's
  // pulse is left running.
  if (engine::Image* face = _backgroundImage.Get())
    _backgroundScaleAnimation =
        tweens.Scale(face->GetTransform(), 1.03f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(stagger);
}

void MasterSkillButton::Lock() {
  // With the data gone, Turn does nothing until SetSkillData is called again.
  _skillData.reset();
  _turned = false;
  if (engine::Image* face = _backgroundImage.Get()) {
    face->SetSprite(_lockBgSprite);
    face->SetColor(_lockColor);
    // A finished turn leaves the face and its content at 180 degrees each, so both have to be set
    // back.
    face->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    if (engine::Transform* content = face->GetTransform().GetChild(0)) content->SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  Show(_coinPanel, false);
  Show(_skinInfoPanel, false);
  ShowName(_skillName, false);
  Show(_lockMark, true);
  if (engine::Button* free = _freeButton.Get()) free->GetGameObject().SetActive(false);
}

// Stops the clicks but leaves visibility alone, so an offered card needs its claim button enabled
// again at the end of its turn.
void MasterSkillButton::DisableButton() {
  if (engine::Button* free = _freeButton.Get()) free->SetEnabled(false);
  if (engine::Button* card = _skillButton.Get()) card->SetEnabled(false);
}

void MasterSkillButton::EnableSkill() {
  DisableButton();
  if (engine::Button* free = _freeButton.Get()) free->GetGameObject().SetActive(false);
  // A card claimed after being offered is face up already and only loses its buttons; a free pick
  // still has to turn.
  if (!_turned) Turn(false);
}

void MasterSkillButton::EnableFreeUnlock() {
  if (engine::Button* card = _skillButton.Get()) card->SetEnabled(false);
  Turn(true);
}

void MasterSkillButton::Turn(bool offered) {
  engine::Image* face = _backgroundImage.Get();
  // Returns before _turned is set, so a call without data does not use up the turn.
  if (!face || !_skillData) return;
  // Set as the turn starts, so IsTurned is already true while the card is still moving.
  _turned = true;
  if (engine::Container* c = ManagerInstaller::MainContainer())
    if (AudioManager* audio = c->Resolve<AudioManager>()) audio->PlayAudio(AudioType::CardFlip, false);
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  // The pulse scales the same transform as the tween below; left alive, it would keep pulling the
  // face away from 1.0.
  _backgroundScaleAnimation.Kill();
  engine::Transform& t = face->GetTransform();
  tweens.Scale(t, 1.0f, 0.2f);
  Show(_skinInfoPanel, false);
  Show(_coinPanel, false);
  if (engine::Text* name = _skillName.Get()) name->SetText(Upper(_skillData->SkillName));
  // The callbacks hold a handle instead of relying on this, since the card may be destroyed while
  // it turns.
  engine::Handle<MasterSkillButton> self(this);
  // Both halves cover 90 degrees in 0.3 s at a linear pace, so the card passes the edge-on point
  // without slowing down.
  tweens.RotateLocalEuler(t, {0, 90, 0}, kHalfTurn)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, offered] {
        MasterSkillButton* card = self.Get();
        engine::Image* img = card ? card->_backgroundImage.Get() : nullptr;
        // Checked again because a Lock during the first half clears the data; the turn then stops
        // here and the face is not changed.
        if (!img || !card->_skillData) return;
        engine::Transform& ft = img->GetTransform();
        // The face ends at 180 degrees, which would mirror its content. Another 180 on the content
        // adds up to 360, so text and icons read normally.
        if (engine::Transform* content = ft.GetChild(0)) content->SetLocalEulerAngles({0, 180, 0});
        const SkillDataAsset& data = *card->_skillData;
        Show(card->_lockMark, false);
        ShowName(card->_skillName, true);
        if (data.SkillType == SkillType::Gold) {
          img->SetSprite(card->_coinBgSprite);
          img->SetColor(card->_coinColor);
          if (engine::Text* amount = card->_goldAmountText.Get()) amount->SetText("+" + std::to_string(data.Amount));
          Show(card->_coinPanel, true);
        } else {
          // Whatever is neither gold nor fire gets the ice look.
          const bool fire = data.SkillType == SkillType::Fire;
          img->SetSprite(fire ? card->_fireBgSprite : card->_iceBgSprite);
          img->SetColor(fire ? card->_fireColor : card->_iceColor);
          if (engine::Text* icon = card->_skillIcon.Get()) {
            icon->SetText(data.SkillIcon);
            icon->SetColor(data.IconColor);
          }
          Show(card->_skinInfoPanel, true);
        }
        card->GetRuntime()
            .GetTweens()
            .RotateLocalEuler(ft, {0, 180, 0}, kHalfTurn)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, offered] {
              MasterSkillButton* c = self.Get();
              // A collected card is finished here; only an offered one gets its claim button.
              if (!c || !offered) return;
              if (engine::Button* free = c->_freeButton.Get()) {
                free->GetGameObject().SetActive(true);
                free->SetEnabled(true);
              }
            });
      });
}

}  // namespace coldsnap
