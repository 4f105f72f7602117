#include "game/ui/hud/UIGoldPanel.hpp"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/UserDataManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UIGoldPanel);

namespace coldsnap {

void UIGoldPanel::Installer(UserDataManager& userDataManager) { _userDataManager = &userDataManager; }

void UIGoldPanel::OnEnable() {
  Initialize();
  if (!_subscribed && _userDataManager) {
    _subscribed = true;
    _subscription = _userDataManager->OnUserGoldChanged.Subscribe(*this, [this](std::int32_t g) { OnUserGoldChanged(g); });
  }
}

void UIGoldPanel::OnDestroy() {
  // The user record outlives the scene; its event must not call into a destroyed counter.
  if (_subscribed && _userDataManager) _userDataManager->OnUserGoldChanged.Unsubscribe(_subscription);
  _subscribed = false;
}

// The layout around the counter follows the text: the UI system rebuilds layout groups every frame.
void UIGoldPanel::Initialize() {
  _tempGold = _userDataManager ? _userDataManager->GetGold() : 0;
  _targetGold = _tempGold;
  _lastFrom = _tempGold;
  _tween.Kill();
  if (engine::Text* t = _goldText.Get()) t->SetText(std::to_string(_tempGold));
  if (engine::Text* gain = _gainText.Get()) gain->GetGameObject().SetActive(false);
}

void UIGoldPanel::OnUserGoldChanged(std::int32_t goldAmount) {
  if (!_goldText) return;
  ShowGain(goldAmount - _targetGold);
  _lastFrom = _targetGold;
  _targetGold = goldAmount;
  _tween.Kill();
  _tween = GetRuntime()
               .GetTweens()
               .Value(static_cast<float>(_tempGold), static_cast<float>(goldAmount), kCountSeconds,
                      [this](float v) {
                        _tempGold = static_cast<std::int32_t>(std::nearbyint(v));  // ties to even
                        if (engine::Text* t = _goldText.Get()) t->SetText(std::to_string(_tempGold));
                      })
               .SetTarget(*this);
}

void UIGoldPanel::RecountLastChange() {
  const std::int32_t to = _targetGold;
  if (!_goldText || _lastFrom == to) return;
  _tempGold = _lastFrom;
  _targetGold = _lastFrom;
  OnUserGoldChanged(to);
}

// The change, named beside the number while it counts; it fades half a second after the count.
void UIGoldPanel::ShowGain(std::int32_t change) {
  engine::Text* gain = _gainText.Get();
  if (!gain || change == 0) return;
  gain->SetText((change > 0 ? "+" : "-") + std::to_string(change > 0 ? change : -static_cast<std::int64_t>(change)));
  gain->GetGameObject().SetActive(true);
  GetRuntime().GetTweens().Kill(*gain);
  gain->SetAlpha(1);
  engine::UiTweens::Fade(*gain, 0, 0.3f).SetDelay(kCountSeconds + 0.5f);
}

}  // namespace coldsnap
