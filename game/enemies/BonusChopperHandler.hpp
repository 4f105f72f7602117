#pragma once
// A helicopter of the bonus level: one of several looks, flying straight ahead until a fire hit on
// any of its parts breaks it apart. It ignores the ice beam and direct hits.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyBase.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace coldsnap {

class BonusChopperParts;
class GameEvents;

class BonusChopperHandler : public EnemyBase {
 public:
  static void Describe(engine::TypeBuilder<BonusChopperHandler>& type);

  engine::Event<> OnChopperDestruct;

  // Finds the hub in the scene's container, picks a look at random and shows it.
  void Enable();
  void Show();
  void Hide();
  // Once: the look's pieces fly apart, the air drop falls, the explosion plays, then
  // OnChopperDestruct and the hub's OnEnemyDestroyed are raised.
  void Destruct();

  bool IsEnabled() const { return _isEnabled; }
  int SelectedChopperTypeIndex() const { return _selectedChopperTypeIndex; }

  void Update() override;

  // Authored.
  std::vector<engine::Handle<engine::GameObject>> _chopperTypes;
  engine::Handle<engine::Rigidbody> _airDropRb;
  std::vector<engine::Handle<BonusChopperParts>> _bonusChopperParts;  // one per look, same order
  float _explosionForceAmount = 100;
  float _movementSpeed = 10;  // m/s along its own forward
  engine::Handle<engine::ParticleSystem> _vfxExplosion;

 private:
  bool _isEnabled = false;
  int _selectedChopperTypeIndex = 0;
  GameEvents* _gameEvents = nullptr;
};

}  // namespace coldsnap
