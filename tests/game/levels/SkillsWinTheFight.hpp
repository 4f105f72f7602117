#pragma once
// For flow tests that need a level won but are not about the fight: while it lives, every ground
// enemy of the active scene freezes as soon as its stage shows it, and every statue shatters once the
// fire hand is up, as the ice and fire master skills do (EnemyBase::FreezeAllImmediately, Explode).
// The fight itself is played through the pointer in tests/e2e/PlayerLevelTest and the level check.
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerHandler.hpp"

namespace coldsnap::test {

class SkillsWinTheFight {
 public:
  explicit SkillsWinTheFight(engine::Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.AddHook(engine::Phase::Input, [this] { Step(); }, 100);
  }
  ~SkillsWinTheFight() { runtime_.RemoveHook(hook_); }
  SkillsWinTheFight(const SkillsWinTheFight&) = delete;
  SkillsWinTheFight& operator=(const SkillsWinTheFight&) = delete;

 private:
  void Step() {
    engine::Scene& scene = runtime_.ActiveScene();
    const PlayerHandler* player = scene.FindFirst<PlayerHandler>();
    const bool destroyPhase = player && player->HandFire() && player->HandFire()->IsEnabled();
    for (EnemyHandler* e : scene.FindAll<EnemyHandler>()) {
      if (e->IsDead || !e->IsActive()) continue;
      if (!e->HasCompletelyFreezed()) e->FreezeAllImmediately();
      else if (destroyPhase) e->Explode();
    }
  }
  engine::Runtime& runtime_;
  int hook_ = 0;
};

}  // namespace coldsnap::test
