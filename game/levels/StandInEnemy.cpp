/*
 * Plays a target's life by timer: EnableHittable starts the freeze countdown, Update reports the
 * freeze to the level manager, and the hub's freeze-completed event starts the second countdown,
 * which ends in Shatter. Both countdowns share _elapsed, so each start sets it to zero.
 */
#include "game/levels/StandInEnemy.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"
#include "game/core/GameEvents.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::StandInEnemy);

namespace coldsnap {

void StandInEnemy::Describe(engine::TypeBuilder<StandInEnemy>& type) {
  type.Inherit<IHittable>()
      .Field("_freezeSeconds", &StandInEnemy::_freezeSeconds)
      .Field("_shatterSeconds", &StandInEnemy::_shatterSeconds);
}

void StandInEnemy::Installer(LevelManager& levelManager, GameEvents& gameEvents) {
  _levelManager = &levelManager;
  gameEvents.OnLevelFreezeCompleted.Subscribe(*this, [this](Stage&) {
    // A target that is not frozen yet, or already dead, takes no part in the destroy phase.
    if (!HasCompletelyFreezed() || IsDead) return;
    _destroyPhase = true;
    _elapsed = 0;
  });
}

void StandInEnemy::EnableHittable() {
  GetGameObject().SetActive(true);
  _running = true;
  _elapsed = 0;
}

void StandInEnemy::Hit(const engine::Vec3& /*hitPoint*/) {
  // Hits before the freeze are ignored; afterwards one hit shatters it without waiting for the
  // timer.
  if (HasCompletelyFreezed()) Shatter();
}

void StandInEnemy::Update() {
  if (_paused || IsDead) return;
  const float dt = GetTime().DeltaTime();
  if (_running && !HasCompletelyFreezed()) {
    _elapsed += dt;
    CurrentFreezeAmount = _elapsed;
    MaxFreezeAmount = _freezeSeconds;
    if (_elapsed >= _freezeSeconds) {
      SetHasCompletelyFreezed(true);
      _running = false;
      if (_levelManager) _levelManager->EnemyFreezed(*this);
    }
  } else if (_destroyPhase) {
    _elapsed += dt;
    if (_elapsed >= _shatterSeconds) Shatter();
  }
}

void StandInEnemy::Shatter() {
  if (IsDead) return;
  // Marked dead before the manager is told, so a Shatter call made from there returns at once.
  IsDead = true;
  _destroyPhase = false;
  if (_levelManager) _levelManager->EnemyDestroyed(*this);
  GetScene().Destroy(GetGameObject());
}

}  // namespace coldsnap
