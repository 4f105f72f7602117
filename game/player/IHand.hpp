#pragma once
// The base of both hands: turns the primary pointer into OnInputDown / OnInputContinue / OnInputUp
// and tells listeners when a press starts and stops.
//
// Per frame, while enabled: a press begins only on a frame where no UI element lies under the
// pointer; while the finger stays on a button nothing begins, and if it slides off, the press begins
// on that frame. Enable raises OnInputStarted and Disable OnInputStopped (glove glows follow them).
// Disable during a press ends it without OnInputUp; the subclass stops its attack itself.
//
// `input` is the pointer position divided by the screen size (x, y in 0..1, z 0).
//
// Subclasses: override Update and call IHand::Update(); declare their own Installer and call
// IHand::Installer(playerInputHandler) from it; list the base fields with type.Inherit<IHand>().
// Aiming the hand pivots along the drag: HandAim.
#include "engine/anim/Animator.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "game/player/HandType.hpp"

namespace engine {
}  // namespace engine

namespace coldsnap {

class PlayerInputHandler;

class IHand : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<IHand>& type);
  void Installer(PlayerInputHandler& playerInputHandler);

  engine::Event<> OnInputStarted;
  engine::Event<> OnInputStopped;

  HandType GetHandType() const { return handType; }
  bool IsEnabled() const { return _isEnabled; }
  bool IsInputDown() const { return _isInputDown; }
  // The reach of the active hand (0 before injection).
  float Distance() const;

  engine::Animator* HandAnimator() const { return _handAnimator.Get(); }
  void SetHandAnimator(engine::Animator* animator) { _handAnimator = engine::Handle<engine::Animator>(animator); }

  virtual void Enable();
  virtual void Disable();
  virtual void OnInputDown(const engine::Vec3& input) { (void)input; }
  virtual void OnInputContinue(const engine::Vec3& input) { (void)input; }
  virtual void OnInputUp(const engine::Vec3& input) { (void)input; }
  virtual void PlayAttack() = 0;
  virtual void StopAttack() = 0;

  // The input sampling; subclasses that override call it.
  void Update() override;

  HandType handType = HandType::Ice;

 protected:
  PlayerInputHandler* InputHandler() const { return _playerInputHandler.Get(); }
  // Whether a UI element lies under `screenPoint`: the authored ray caster when set, else every
  // canvas the UI system knows.
  bool IsOverUi(engine::Vec2 screenPoint) const;

 private:
  engine::Handle<engine::Animator> _handAnimator;
  bool _isEnabled = false;
  bool _isInputDown = false;
  engine::Handle<engine::GraphicRaycaster> _graphicRaycaster;
  engine::Handle<PlayerInputHandler> _playerInputHandler;
};

}  // namespace coldsnap
