#include "game/player/IHand.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/UiPointerQuery.hpp"

namespace coldsnap {

void IHand::Describe(engine::TypeBuilder<IHand>& type) {
  type.Field("handType", &IHand::handType).Field("_graphicRaycaster", &IHand::_graphicRaycaster);
}

void IHand::Installer(PlayerInputHandler& playerInputHandler) {
  _playerInputHandler = engine::Handle<PlayerInputHandler>(&playerInputHandler);
}

float IHand::Distance() const {
  const PlayerInputHandler* input = _playerInputHandler.Get();
  return input ? input->Distance() : 0.0f;
}

void IHand::Enable() {
  _isEnabled = true;
  _isInputDown = false;
  OnInputStarted.Invoke();
}

void IHand::Disable() {
  _isEnabled = false;
  _isInputDown = false;
  OnInputStopped.Invoke();
}

bool IHand::IsOverUi(engine::Vec2 screenPoint) const {
  return UiPointerQuery::IsOverUi(_graphicRaycaster.Get(), GetRuntime(), screenPoint);
}

void IHand::Update() {
  if (!_isEnabled) return;
  const engine::Input* in = GetRuntime().Find<engine::Input>();
  if (!in) return;
  const engine::Vec2 screen = in->ScreenSize();
  const engine::Vec2 p = in->PointerPosition();
  const engine::Vec3 input(screen.x > 0 ? p.x / screen.x : 0.0f, screen.y > 0 ? p.y / screen.y : 0.0f, 0.0f);
  if (in->PointerHeld()) {
    if (!_isInputDown) {
      // Tried again every frame while the finger stays down on the UI element.
      if (IsOverUi(p)) return;
      OnInputDown(input);
      _isInputDown = true;
      OnInputStarted.Invoke();
    }
    OnInputContinue(input);
  }
  if (in->PointerReleased() && _isInputDown) {
    OnInputUp(input);
    _isInputDown = false;
    OnInputStopped.Invoke();
  }
}

}  // namespace coldsnap
