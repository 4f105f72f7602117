#include "game/ui/hud/UIGoldPanel.hpp"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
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
  if (engine::Text* t = _goldText.Get()) t->SetText(std::to_string(_tempGold));
}

void UIGoldPanel::OnUserGoldChanged(std::int32_t goldAmount) {
  if (!_goldText) return;
  _tween.Kill();
  _tween = GetRuntime()
               .GetTweens()
               .Value(static_cast<float>(_tempGold), static_cast<float>(goldAmount), 0.7f,
                      [this](float v) {
                        _tempGold = static_cast<std::int32_t>(std::nearbyint(v));  // ties to even
                        if (engine::Text* t = _goldText.Get()) t->SetText(std::to_string(_tempGold));
                      })
               .SetTarget(*this);
}

}  // namespace coldsnap
