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
#include "game/player/PointerPress.hpp"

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
  bool IsInputDown() const { return _press.IsDown(); }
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

  // The attack switch both hands share: the animator's "Attack" bool when the hand has a controller,
  // else a mirror of it, so a hand without an animator still works. True when it changed.
  bool SwitchAttack(bool on);
  bool AttackOn() const;
  void SetAnimBool(const char* name, bool value);

  // The pivot the hand hangs from (its parent, taken at injection) and the pose it rests in, to
  // which ReturnPivot turns it back when the hand is put away.
  void TakePivot();
  engine::Transform* Pivot() const { return _pivot.Get(); }
  void ReturnPivot();

 private:
  engine::Handle<engine::Animator> _handAnimator;
  bool _isEnabled = false;
  PointerPress _press;
  bool _attack = false;
  engine::Handle<engine::Transform> _pivot;
  engine::Vec3 _startLocalEuler{0.0f};
  engine::Handle<engine::GraphicRaycaster> _graphicRaycaster;
  engine::Handle<PlayerInputHandler> _playerInputHandler;
};

}  // namespace coldsnap
