/*
 * Reads the pointer once per Update and passes the press on, first to the subclass's virtual
 * handler and then to the event listeners. The attack switch and the pivot's rest pose live here
 * as tools for the subclasses. ReturnPivot turns nothing until TakePivot has found a parent.
 */
#include "game/player/IHand.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/player/PlayerInputHandler.hpp"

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
  _press.Reset();
  OnInputStarted.Invoke();
}

void IHand::Disable() {
  _isEnabled = false;
  _press.Reset();
  OnInputStopped.Invoke();
}

// A controller's own bool wins over the mirror, so a change made straight on the animator is seen
// here too.
bool IHand::AttackOn() const {
  const engine::Animator* a = HandAnimator();
  return a && a->Controller() ? a->GetBool("Attack") : _attack;
}

// Asking for the state already held returns false and writes nothing, so a caller can tie one-time
// effects to a true result.
bool IHand::SwitchAttack(bool on) {
  if (AttackOn() == on) return false;
  _attack = on;
  SetAnimBool("Attack", on);
  return true;
}

void IHand::SetAnimBool(const char* name, bool value) {
  if (engine::Animator* a = HandAnimator()) a->SetBool(name, value);
}

void IHand::TakePivot() {
  if (engine::Transform* parent = GetTransform().Parent()) {
    _pivot = engine::Handle<engine::Transform>(parent);
    _startLocalEuler = parent->LocalEulerAngles();
  }
}

void IHand::ReturnPivot() {
  constexpr float kReturnSeconds = 0.2f;  // back to the rest pose when the hand is put away
  if (engine::Transform* pivot = _pivot.Get()) GetRuntime().GetTweens().RotateLocal(*pivot, engine::Euler(_startLocalEuler), kReturnSeconds);
}

void IHand::Update() {
  if (!_isEnabled) return;
  const PointerPress::Frame f = _press.Read(GetRuntime(), _graphicRaycaster.Get());
  if (f.began) {
    OnInputDown(f.input);
    OnInputStarted.Invoke();
  }
  if (f.held) OnInputContinue(f.input);
  // A hand put away during the frame (Disable resets the press) has already stopped.
  if (f.ended && _isEnabled) {
    // The handler runs before the event, so listeners hear of the stop after the subclass has
    // dealt with it.
    OnInputUp(f.input);
    OnInputStopped.Invoke();
  }
}

}  // namespace coldsnap
