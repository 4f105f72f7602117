/*
 * Runs a flying target from launch to break-up: Enable picks a look and starts the flight, Update
 * carries it on and Destruct ends it. _isEnabled gates the last two, so nothing moves before
 * Enable and a repeated Destruct has no effect. _selectedChopperTypeIndex ties the visible look to
 * the parts that blow apart.
 */
#include "game/enemies/BonusChopperHandler.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/Container.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/GameEvents.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/BonusChopperParts.hpp"
#include "game/enemies/Debris.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(BonusChopperHandler);

void BonusChopperHandler::Describe(engine::TypeBuilder<BonusChopperHandler>& type) {
  type.Inherit<EnemyBase>()
      .Field("_chopperTypes", &BonusChopperHandler::_chopperTypes)
      .Field("_airDropRb", &BonusChopperHandler::_airDropRb)
      .Field("_bonusChopperParts", &BonusChopperHandler::_bonusChopperParts)
      .Field("_explosionForceAmount", &BonusChopperHandler::_explosionForceAmount)
      .Field("_movementSpeed", &BonusChopperHandler::_movementSpeed)
      .Field("_vfxExplosion", &BonusChopperHandler::_vfxExplosion);
}

void BonusChopperHandler::Enable() {
  // Without a container _gameEvents keeps its value, null at first, and Destruct then raises only
  // the chopper's own event.
  if (engine::Container* c = engine::Container::ForScene(GetScene())) _gameEvents = c->Resolve<GameEvents>();
  _isEnabled = true;
  _selectedChopperTypeIndex = engine::Random::Range(0, static_cast<int>(_chopperTypes.size()));
  // Must follow the pick, since Show reads the index.
  Show();
}

void BonusChopperHandler::Show() {
  // Goes through every look, so one left on by an earlier pick is switched off: index 1 of three
  // gives off, on, off.
  for (std::size_t i = 0; i < _chopperTypes.size(); ++i)
    if (_chopperTypes[i]) _chopperTypes[i]->SetActive(static_cast<int>(i) == _selectedChopperTypeIndex);
  if (_airDropRb) _airDropRb->GetGameObject().SetActive(true);
}

void BonusChopperHandler::Hide() {
  for (const auto& look : _chopperTypes)
    if (look) look->SetActive(false);
  if (_airDropRb) _airDropRb->GetGameObject().SetActive(false);
}

void BonusChopperHandler::Update() {
  if (!_isEnabled) return;
  // At 10 m/s, a frame of 0.02 s moves it 0.2 m.
  GetTransform().Translate(engine::Vec3(0, 0, 1) * _movementSpeed * GetTime().DeltaTime(), engine::Space::Self);
}

void BonusChopperHandler::Destruct() {
  if (!_isEnabled) return;
  const auto index = static_cast<std::size_t>(_selectedChopperTypeIndex);
  // A look with no matching parts only skips this step; the drop, the effect and the events still
  // follow. The default force of 100 is passed on as 400.
  if (index < _bonusChopperParts.size() && _bonusChopperParts[index])
    _bonusChopperParts[index]->Explode(_explosionForceAmount * 4);
  if (engine::Rigidbody* drop = _airDropRb.Get()) {
    debris::Loosen(drop->GetGameObject());
    drop->SetIsKinematic(false);
    drop->SetUseGravity(true);
    drop->AddForce(engine::Vec3(0, -5, 0), engine::ForceMode::VelocityChange);
  }
  // Cleared before the events are raised, so a listener that calls Destruct again returns at once.
  _isEnabled = false;
  if (engine::ParticleSystem* vfx = _vfxExplosion.Get()) vfx->Play();
  OnChopperDestruct.Invoke();
  if (_gameEvents) _gameEvents->OnEnemyDestroyed.Invoke(*this);
}

}  // namespace coldsnap
