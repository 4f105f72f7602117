#pragma once
// Abstract base of everything the player can freeze or hit. Freeze is measured in seconds of beam
// exposure and never decreases. The stage and the level flow only use this interface; the enemy
// kinds, body parts and props derive from it.
//
// Virtual operations, in slot order: HasCompletelyFreezed (read, write), Initialize,
// GetIndicatorTransform, SetInitialMovementSpeed, GetMovementSpeed, Hit, Freeze, EnableHittable,
// DisableHittable, ActivateHitiable, PauseHittable.
//
// Injection: subclasses that need more collaborators declare their own Installer and call
// IHittable::Installer(shopManager) from it (the container calls only the most derived one).
// Start: recolours the ice from the equipped ice skin; a subclass overriding Start calls
// IHittable::Start() unless its own start replaces the recolouring (body parts, pushable props).
#include <cstdint>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"

namespace coldsnap {

class BodyIce;
class ShopManager;

enum class HittableType : std::int32_t { SelfDestroyed = 0, NeedDestroyed = 1 };

enum class BodyPartEnum : std::int32_t {
  Head = 0,
  Right_Arm = 1,
  Left_Arm = 2,
  Upper_Body = 3,
  Right_Leg = 4,
  Left_Leg = 5,
};

class IHittable : public engine::Behaviour {
 public:
  // Subclasses list these with `type.Inherit<IHittable>()`.
  static void Describe(engine::TypeBuilder<IHittable>& type) {
    type.Field("_isImportantForStage", &IHittable::_isImportantForStage).Field("_hittableType", &IHittable::_hittableType);
  }
  bool IsImportantForStage() const { return _isImportantForStage; }
  coldsnap::HittableType HittableType() const { return _hittableType; }

  float CurrentFreezeAmount = 0;  // seconds of beam exposure taken so far
  float MaxFreezeAmount = 0;      // seconds needed to freeze completely
  float MovementSpeed = 0;        // units per second
  bool IsDead = false;

  // 0 while MaxFreezeAmount is not positive.
  float FreezedPercentage() const { return MaxFreezeAmount > 0 ? CurrentFreezeAmount / MaxFreezeAmount * 100 : 0; }
  const engine::Color& FreezeColor() const { return _freezeColor; }
  // Every BodyIce on this object and its descendants, inactive included; gathered on first read and
  // never refreshed. Shells destroyed since read as empty handles.
  const std::vector<engine::Handle<BodyIce>>& BodyIces();

  virtual bool HasCompletelyFreezed() const { return _hasCompletelyFreezed; }
  virtual void SetHasCompletelyFreezed(bool value) { _hasCompletelyFreezed = value; }
  virtual void Initialize() {}
  virtual engine::Transform& GetIndicatorTransform() { return GetTransform(); }
  virtual void SetInitialMovementSpeed(float velocity) { MovementSpeed = velocity; }
  virtual float GetMovementSpeed() const { return MovementSpeed; }
  virtual void Hit(const engine::Vec3& hitPoint) = 0;
  virtual void Freeze() = 0;
  virtual void EnableHittable() = 0;
  virtual void DisableHittable() = 0;
  virtual void ActivateHitiable() { GetGameObject().SetActive(true); }
  virtual void PauseHittable(bool /*value*/) {}

  // Takes the shop manager (nullptr when the scene has none) and follows its OnItemEquipped.
  void Installer(ShopManager* shopManager);
  // FreezeColor from the equipped ice skin, then "_Light" of every shell's own material. Looks the
  // shop manager up in the scene's container when none was injected; without one the colour stays.
  void UpdateBodyIceFreezeColor();

  void Start() override { UpdateBodyIceFreezeColor(); }

  // Authored fields (templates set them).
  bool _isImportantForStage = false;
  coldsnap::HittableType _hittableType = coldsnap::HittableType::NeedDestroyed;

 protected:
  ShopManager* _shopManager = nullptr;  // lives with the scene container, longer than any hittable

 private:
  void FollowShop(ShopManager& shopManager);

  bool _hasCompletelyFreezed = false;
  engine::Color _freezeColor = engine::Color::White();
  std::vector<engine::Handle<BodyIce>> _bodyIces;
  bool _bodyIcesRead = false;
  bool _followingShop = false;
};

}  // namespace coldsnap
