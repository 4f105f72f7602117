#pragma once
// An explosive barrel. A fire hit sets off six blasts over 0.9 s at its explosion points (in the
// order 0, 1, 2, 0, 1, 2) and shatters every frozen enemy still to destroy within its range.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/Damageable.hpp"

namespace engine {
class Transform;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class DestroyEnemyManager;
class ParticleManager;

class Barrel : public Damageable {
 public:
  struct Blast {
    float delaySeconds;
    int position;  // index into explosionPositions
  };
  static constexpr Blast kBlasts[6] = {{0, 0}, {0.2f, 1}, {0.3f, 2}, {0.6f, 0}, {0.8f, 1}, {0.9f, 2}};

  static void Describe(engine::TypeBuilder<Barrel>& type);
  void Installer(DestroyEnemyManager* destroyEnemyManager, ParticleManager* particleManager);

  void Hit(const engine::Vec3& hitPoint) override;
  // Its stage ended: the barrel goes.
  void DisableHittable() { GetGameObject().SetActive(false); }

  void Awake() override;

  // Authored.
  std::vector<engine::Handle<engine::Transform>> explosionPositions;  // at least three
  float _range = 6;  // metres; an enemy exactly this far is caught

 private:
  engine::Handle<ParticleManager> _particleManager;
  bool _enabled = false;
  DestroyEnemyManager* _destroyEnemyManager = nullptr;
};

}  // namespace coldsnap
