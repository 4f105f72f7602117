#pragma once
// The event hub of the gameplay scene. Lives exactly as long as the scene container, so every
// subscription ends with the scene; nothing unsubscribes from it.
#include "engine/core/Event.hpp"

namespace coldsnap {

class Level;
class Stage;
class IHittable;

class GameEvents {
 public:
  engine::Event<Level&> OnLevelStarted;
  engine::Event<Level&, bool> OnLevelCompleted;  // the level, and whether it was won
  engine::Event<Level&> OnLevelPreparing;
  engine::Event<Level&> OnLevelGenerated;
  engine::Event<Stage&> OnStageStarted;
  engine::Event<Stage&> OnLevelFreezeCompleted;  // the end stage
  engine::Event<Stage&> OnStageCompleted;
  engine::Event<> OnAllEnemiesDestroyed;
  engine::Event<IHittable&> OnEnemyFreezed;
  engine::Event<IHittable&> OnEnemyDestroyed;
  engine::Event<> OnBonusLevelStarted;
};

}  // namespace coldsnap
