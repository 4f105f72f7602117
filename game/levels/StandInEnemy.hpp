#pragma once
// A placeholder hittable for level templates until the real enemies exist: once its stage is
// enabled it counts as frozen after `_freezeSeconds`, reports itself to the level manager, and
// after the destroy phase has begun it shatters itself after `_shatterSeconds`. It lets the level
// flow run headless from start to success.
#include "engine/assets/Reflect.hpp"
#include "game/enemies/IHittable.hpp"

namespace coldsnap {

class GameEvents;
class LevelManager;
class Stage;

class StandInEnemy : public IHittable {
 public:
  static void Describe(engine::TypeBuilder<StandInEnemy>& type);
  void Installer(LevelManager& levelManager, GameEvents& gameEvents);

  void Hit(const engine::Vec3& hitPoint) override;
  void Freeze() override {}
  void EnableHittable() override;
  void DisableHittable() override { _running = false; }
  void PauseHittable(bool value) override { _paused = value; }

  void Update() override;

  // Authored.
  float _freezeSeconds = 1;   // from the stage's start until frozen
  float _shatterSeconds = 1;  // from the start of the destroy phase until shattered

 private:
  void Shatter();

  LevelManager* _levelManager = nullptr;
  bool _running = false;
  bool _paused = false;
  bool _destroyPhase = false;
  float _elapsed = 0;
};

}  // namespace coldsnap
