#pragma once
// A prop the ice beam freezes (every beam call counts, at 1 / freezingDuration per second) and a
// fire hit shatters into its ready-made pieces, whatever its freeze. It reacts only while its stage
// runs (EnableHittable .. DisableHittable).
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/IHittable.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace coldsnap {

class BodyParticle;
class ParticleManager;

class PushableObject : public IHittable {
 public:
  static void Describe(engine::TypeBuilder<PushableObject>& type);

  engine::Event<> PushableFreezed;  // once, when the freeze first reaches 0.8
  static constexpr float MAXFREEZEAMOUNT = 1.0f;
  static constexpr float kFreezedAt = 0.8f;
  static constexpr float kIceGrowth = 2.5f;  // shell scale at full freeze, in final scales

  void Installer(ShopManager* shopManager, ParticleManager* particleManager);

  void EnableHittable() override { _enabled = true; }
  void DisableHittable() override { _enabled = false; }
  void Freeze() override;
  void Hit(const engine::Vec3& hitPoint) override;
  void EnablePushableObject() {}
  void DisablePushableObject() {}

  float FreezeAmount() const { return _freezeAmount; }
  bool IsFreezed() const { return _freezedBodyPart; }

  void Awake() override;
  void Start() override;  // sizes the ice; the ice colour follows equips only

  // Authored.
  engine::Handle<BodyParticle> bodyParticle;  // inactive under the prop: its shattered form
  float freezingDuration = 0.5f;              // seconds of beam to full freeze

 private:
  void SetIceScales();

  engine::Handle<ParticleManager> _particleManager;
  std::vector<engine::Handle<BodyIce>> _ices;
  float _freezeAmount = 0;
  bool _freezedBodyPart = false;
  bool _enabled = false;
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Collider> _collider;
};

}  // namespace coldsnap
