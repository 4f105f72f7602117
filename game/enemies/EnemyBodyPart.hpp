#pragma once
// One freezable part of an enemy (head, arms, upper body, legs) with its own ice shells.
//
// Freeze: the beam calls Freeze() every frame it touches the part; the part's own Update then adds
// that one frame's duration, however many calls came in the frame. Completion (BodyPartFreezed and
// the snow) happens once; the freezing and amount events go on every frame the beam stays.
// Shells scale linearly with CurrentFreezeAmount / MaxFreezeAmount.
//
// Lifecycle: Installer hands it the ParticleManager (none: no snow); Awake resets the freeze; Start finds the enemy on this
// object or its nearest ancestor, initialises the shells and sizes them (zero) for the current
// freeze. Start does not recolour the ice (the enemy's own start does).
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/IHittable.hpp"

namespace coldsnap {

class BodyIce;
class ParticleManager;
class UpgradeManager;

class EnemyBodyPart : public IHittable {
 public:
  static void Describe(engine::TypeBuilder<EnemyBodyPart>& type);
  void Installer(ShopManager* shopManager, UpgradeManager* upgradeManager, ParticleManager* particleManager);

  engine::Event<EnemyBodyPart&> BodyPartFreezed;     // once, when completely frozen
  engine::Event<EnemyBodyPart&> BodyPartFreezing;    // whenever freeze is applied
  engine::Event<EnemyBodyPart&> FreezeAmountChanged; // after CurrentFreezeAmount changed

  coldsnap::BodyPartEnum BodyPartEnum() const { return bodyPartEnum; }

  // Requests freeze for this frame; nothing else.
  void Freeze() override { _isFreezing = true; }
  // At most once in the part's life, and only to a ground enemy above it.
  void Hit(const engine::Vec3& hitPoint) override;
  void EnableHittable() override {}
  void DisableHittable() override {}

  // MaxFreezeAmount from the upgrade manager (which answers the duration unchanged); the duration
  // itself without one.
  void SetFreezingDuration(float freezingDuration);
  void FreezeImmediately();
  // Adds MaxFreezeAmount × percentage, with no upper clamp.
  void FreezeImmediatelyBy(float percentage);
  // Throws every own shell from `hitPoint` (once).
  void Explode(const engine::Vec3& hitPoint);
  // Lets every own shell fall (once; shares the flag with Explode).
  void Release();
  bool ContainsBodyIce(const BodyIce& bodyIce) const;
  // Activates every own shell and scales it to amount / MaxFreezeAmount (when that is positive).
  void SetIceScales(float amount);

  void Awake() override;
  void Start() override;
  void Update() override;

  bool IsExploded = false;

  // Authored.
  std::vector<engine::Handle<BodyIce>> bodyIces;  // this part's own shells
  coldsnap::BodyPartEnum bodyPartEnum = coldsnap::BodyPartEnum::Head;

 private:
  void CompleteIfFull();
  void PlaySnow();

  engine::Handle<ParticleManager> _particleManager;
  bool _isFreezing = false;
  UpgradeManager* _upgradeManager = nullptr;
};

}  // namespace coldsnap
