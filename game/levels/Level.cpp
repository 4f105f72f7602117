#include "game/levels/Level.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/Debris.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/PlayerCameraHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::Level);

namespace coldsnap {

void Level::Describe(engine::TypeBuilder<Level>& type) {
  type.Field("_isBonusLevel", &Level::_isBonusLevel)
      .Field("_isBossLevel", &Level::_isBossLevel)
      .Field("_isFlyingEnemyLevel", &Level::_isFlyingEnemyLevel);
}

void Level::Installer(GameEvents& gameEvents, PlayerCameraHandler* playerCameraHandler) {
  _gameEvents = &gameEvents;
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
}

void Level::InitializeLevel() {
  // Below the roofs there is nothing: what falls off them past the lowest scenery (about 25 m down)
  // falls for ever, so the world stops it well out of sight.
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetRuntime());
  world.SetFallLimit(kFallLimit);
  debris::SetUpCollisions(world);
  // The player's trigger body ("Ignore Raycast") is there for bombs, whose own trigger is on the
  // enemies' layer; an ice shell entering it means nothing, and it was the commonest pair of a fight.
  constexpr int kPlayerBody = 2, kShells = 11;
  if (!world.GetIgnoreLayerCollision(kPlayerBody, kShells)) world.IgnoreLayerCollision(kPlayerBody, kShells);
  _stages.clear();
  for (Stage* s : GetGameObject().GetComponentsInChildren<Stage>(false)) _stages.emplace_back(s);
  _currentStageIndex = 0;
}

Stage* Level::GetCurrentStage() const { return GetStage(_currentStageIndex); }

Stage* Level::GetStage(int index) const {
  if (index < 0 || index >= static_cast<int>(_stages.size())) return nullptr;
  return _stages[static_cast<std::size_t>(index)].Get();
}

EnemyHandler* Level::GetBossHandler() const {
  const Stage* s = GetCurrentStage();
  return s ? s->GetBossHandler() : nullptr;
}

bool Level::IsItEndStage() const {
  const Stage* s = GetCurrentStage();
  return s && s->IsItEndStage();
}

StartStagePoint* Level::GetCurrentStageStartPointPosition() const {
  const Stage* s = GetCurrentStage();
  return s ? s->GetStartStagePoint() : nullptr;
}

std::vector<engine::Handle<IHittable>>* Level::GetAllEnemies() const {
  Stage* s = GetCurrentStage();
  return s ? &s->GetNormalEnemies() : nullptr;
}

void Level::EnableStage() {
  Stage* stage = GetCurrentStage();
  if (!stage || stage->IsItEndStage()) return;
  if (PlayerCameraHandler* camera = _playerCameraHandler.Get()) camera->Enable();
  stage->EnableStage();
  if (_gameEvents) _gameEvents->OnStageStarted.Invoke(*stage);
}

void Level::DisableStage(std::function<void()> stageCompleteEvent) {
  Stage* stage = GetCurrentStage();
  if (!stage) return;
  // The stage before the end stage ends into the destroy phase: its barrels stay to be set off.
  const Stage* next = GetStage(_currentStageIndex + 1);
  stage->DisableStage(next && next->IsItEndStage());
  if (_gameEvents) _gameEvents->OnStageCompleted.Invoke(*stage);
  if (stage->IsItEndStage()) return;
  ++_currentStageIndex;
  if (stageCompleteEvent) stageCompleteEvent();
}

}  // namespace coldsnap
