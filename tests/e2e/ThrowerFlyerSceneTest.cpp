// The bomb thrower, its bombs and the jet-pack flyer from their real templates, on the headless
// rooftop of EnemyScene: what they do to an idle player, what the beam (its per-frame Freeze calls)
// does to them, and what the stage waits for.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/RangedProjectile.hpp"
#include "tests/e2e/EnemyScene.hpp"

namespace coldsnap::test {
namespace {

constexpr float kDt = FreezeFixture::kDt;

int Frames(float seconds) { return static_cast<int>(seconds / kDt + 0.5f); }

std::vector<RangedProjectile*> Bombs(EnemyScene& s) {
  std::vector<RangedProjectile*> out;
  for (RangedProjectile* b : s.Scene().FindAll<RangedProjectile>()) out.push_back(b);
  return out;
}

// The beam held on `bomb` for `seconds`: one Freeze call a frame, as the ice hand makes them.
void Beam(EnemyScene& s, RangedProjectile& bomb, float seconds) {
  for (int i = 0; i < Frames(seconds); ++i) {
    bomb.Freeze();
    s.Frame();
  }
}

void FreezeSolid(EnemyBase& e) { e.FreezeAllImmediately(); }

struct Thrower {
  RangedEnemyHandler* enemy;
  Stage* stage;
};

Thrower StartThrower(EnemyScene& s, engine::Vec3 at, float startDelay = 0, float cooldown = 3.5f) {
  auto placed = s.StartLevelWithKinds({{"Enemies/RangedEnemy", at}}, false);
  auto* e = placed[0]->GetComponent<RangedEnemyHandler>();
  e->_startDelay = startDelay;
  e->_attackCooldown = cooldown;
  s.levelManager->StartLevel();
  return {e, s.levelManager->GetCurrentLevel()->GetCurrentStage()};
}

TEST(ThrowerScene, ThrowsAtMostOncePerCooldownFromTheEndOfItsStartDelayAndEveryBombJoinsTheStage) {
  EnemyScene s;
  Thrower t = StartThrower(s, {0, 0, 14}, 0.5f, 1.0f);
  std::vector<double> shots;
  t.enemy->onShootProjectile.Subscribe([&](RangedProjectile&) { shots.push_back(s.rt.GetTime().GameTime()); });
  for (int i = 0; i < Frames(3.6f); ++i) s.Frame();
  // Enabled at 0.5 s; a shot in the first frame more than 1 s later, then each more than 1 s apart.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_GT(shots[0], 1.5);
  EXPECT_LE(shots[0], 1.5 + kDt + 1e-6);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GT(shots[i] - shots[i - 1], 1.0);
    EXPECT_LE(shots[i] - shots[i - 1], 1.0 + kDt + 1e-6);
  }
  EXPECT_EQ(Bombs(s).size(), 3u);
  EXPECT_EQ(t.stage->GetNormalEnemies().size(), 4u) << "the thrower and its three bombs";

  // Pausing the level stops a ground enemy, not a thrower.
  s.levelManager->PauseLevel(true);
  for (int i = 0; i < Frames(1.1f); ++i) s.Frame();
  EXPECT_EQ(shots.size(), 4u);
}

TEST(ThrowerScene, AnUnfrozenBombFlysItsArcIntoThePlayerAndKills) {
  EnemyScene s;
  Thrower t = StartThrower(s, {2, 0, 14});
  RangedProjectile* bomb = nullptr;
  t.enemy->onShootProjectile.Subscribe([&](RangedProjectile& b) { bomb = &b; });
  for (int i = 0; i < Frames(3.6f) && !bomb; ++i) s.Frame();
  ASSERT_NE(bomb, nullptr);
  const engine::Vec3 launch = bomb->GetTransform().Position();
  // The planned flight: the straight line to the chest at the template's 5 m/s.
  EXPECT_NEAR(bomb->FlyTime(), engine::Distance(launch, s.chest->Position()) / bomb->bulletSpeed, 1e-4);
  float highest = launch.y;
  int frames = 0;
  for (; frames < Frames(8) && s.deaths == 0; ++frames) {
    s.Frame();
    if (bomb->IsDead) break;
    highest = std::max(highest, bomb->GetTransform().Position().y);
  }
  EXPECT_EQ(s.deaths, 1);
  EXPECT_TRUE(s.player->IsDead());
  EXPECT_GT(highest, launch.y + 1.5f) << "lobbed, not thrown flat";
  EXPECT_NEAR(static_cast<float>(frames) * kDt, bomb->FlyTime(), 0.35f) << "it struck as its flight ended";
  EXPECT_FALSE(bomb->IsFrozen());
}

TEST(ThrowerScene, ABombFrozenInFlightDropsHarmlesslyAndNoLongerHoldsTheStage) {
  EnemyScene s;
  Thrower t = StartThrower(s, {0, 0, 16});
  RangedProjectile* bomb = nullptr;
  t.enemy->onShootProjectile.Subscribe([&](RangedProjectile& b) { bomb = &b; });
  for (int i = 0; i < Frames(3.6f) && !bomb; ++i) s.Frame();
  ASSERT_NE(bomb, nullptr);
  // Its colliders come on 1 s after the throw; the beam then needs 0.4 s to reach 0.8.
  for (int i = 0; i < Frames(1.0f) + 1; ++i) s.Frame();
  ASSERT_TRUE(bomb->IsArmed());
  const int reportsBefore = s.freezeReports;
  Beam(s, *bomb, 0.375f);
  EXPECT_FALSE(bomb->IsFrozen());
  Beam(s, *bomb, 1.0f / 32);
  EXPECT_TRUE(bomb->IsFrozen()) << "0.4 s of beam";
  EXPECT_EQ(s.freezeReports, reportsBefore + 1);
  BodyIce* shell = bomb->BodyIces().front().Get();
  EXPECT_GE(bomb->FreezeAmount(), RangedProjectile::kKilledAt);
  EXPECT_NEAR(shell->GetTransform().LocalScale().x, shell->FinalScale().x * 2.5f * bomb->FreezeAmount(), 1e-4)
      << "about twice its scale as it stops";
  Beam(s, *bomb, 0.2f);
  EXPECT_NEAR(shell->GetTransform().LocalScale().x, shell->FinalScale().x * 2.5f, 1e-3) << "the ice goes on growing to 2.5";
  EXPECT_EQ(s.freezeReports, reportsBefore + 1) << "killed once";

  // It falls onto the roof short of the player, and nobody dies.
  FreezeSolid(*t.enemy);
  for (int i = 0; i < Frames(4); ++i) s.Frame();
  EXPECT_EQ(s.deaths, 0);
  EXPECT_LT(bomb->GetTransform().Position().y, 0.5f);
  EXPECT_GT(bomb->GetTransform().Position().y, -0.5f) << "on the roof, not through it";
  EXPECT_GT(bomb->GetTransform().Position().z, 2.0f);
  EXPECT_TRUE(t.stage->GetNormalEnemies().empty());
}

TEST(ThrowerScene, ABombInTheAirKeepsTheStageOpenUntilFrozenOrTimedOut) {
  struct Case {
    const char* name;
    bool freezeBomb;
  };
  for (const Case c : {Case{"frozen", true}, Case{"timed out", false}}) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    Thrower t = StartThrower(s, {0, 0, 24});
    int completed = 0;
    s.events.OnStageCompleted.Subscribe([&](Stage&) { ++completed; });
    RangedProjectile* bomb = nullptr;
    t.enemy->onShootProjectile.Subscribe([&](RangedProjectile& b) { bomb = &b; });
    for (int i = 0; i < Frames(3.6f) && !bomb; ++i) s.Frame();
    ASSERT_NE(bomb, nullptr);
    s.player->SetDiePossible(false);  // the timed-out bomb would pass through the player
    FreezeSolid(*t.enemy);
    s.Frame();
    EXPECT_EQ(completed, 0) << "the thrower is a statue, its bomb still flies";
    EXPECT_EQ(t.stage->GetNormalEnemies().size(), 1u);
    const double thrown = s.rt.GetTime().GameTime();
    if (c.freezeBomb) {
      for (int i = 0; i < Frames(1.0f); ++i) s.Frame();
      Beam(s, *bomb, 0.45f);
    } else {
      const float timeOut = bomb->FlyTime() + RangedProjectile::kTimeOutAfter;
      while (!bomb->IsDead && s.rt.GetTime().GameTime() - thrown < timeOut + 1) s.Frame();
      EXPECT_NEAR(s.rt.GetTime().GameTime() - thrown, timeOut, 0.05) << "killed 3 s after its planned flight";
    }
    EXPECT_EQ(completed, 1);
  }
}

TEST(ThrowerScene, FrozenSolidItStopsThrowingAndShattersIntoBodyAndBag) {
  EnemyScene s;
  Thrower t = StartThrower(s, {0, 0, 14});
  s.player->SetDiePossible(false);  // its bombs fly on while the beam works
  int throwerReports = 0;
  s.events.OnEnemyFreezed.Subscribe([&](IHittable& h) { throwerReports += &h == t.enemy; });
  for (int i = 0; i < Frames(1); ++i) s.Frame();
  EXPECT_FLOAT_EQ(t.enemy->MaxFreezeAmount, 6 * 3.0f);
  // The beam on the torso: once a part is solid the freeze spreads to the next part by part.
  EnemyBodyPart* torso = nullptr;
  for (const auto& p : t.enemy->EnemyBodyParts())
    if (p->BodyPartEnum() == BodyPartEnum::Upper_Body) torso = p.Get();
  ASSERT_NE(torso, nullptr);
  int frames = 0;
  for (; frames < Frames(30) && !t.enemy->HasCompletelyFreezed(); ++frames) {
    torso->Freeze();
    s.Frame();
  }
  ASSERT_TRUE(t.enemy->HasCompletelyFreezed());
  EXPECT_NEAR(static_cast<float>(frames) * kDt, 6 * 3.0f, 0.2f) << "one part after the other";
  EXPECT_EQ(throwerReports, 1);
  EXPECT_FALSE(t.enemy->IsEnabled());
  EXPECT_FALSE(t.enemy->_weaponObj->ActiveSelf());
  int thrownAfter = 0;
  t.enemy->onShootProjectile.Subscribe([&](RangedProjectile&) { ++thrownAfter; });
  for (int i = 0; i < Frames(8); ++i) s.Frame();
  EXPECT_EQ(thrownAfter, 0) << "no bomb after the freeze";

  t.enemy->Hit(t.enemy->GetTransform().Position() + engine::Vec3(0, 1.2f, -0.5f));
  EXPECT_EQ(s.destroyReports, 1);
  EXPECT_FALSE(t.enemy->GetGameObject().ActiveSelf());
  EXPECT_EQ(s.Scene().FindAll<BodyParticle>().size(), 2u) << "the body and the bag";
  t.enemy->Hit(engine::Vec3(0));
  EXPECT_EQ(s.destroyReports, 1);
}

// ---- the flyer ----------------------------------------------------------------------------------

struct Flyer {
  FlyingEnemyHandler* enemy;
  Stage* stage;
};

// A flyer at `horizontal` (its height is the template's first rise height).
Flyer StartFlyer(EnemyScene& s, engine::Vec3 horizontal, float startDelay = 0) {
  auto placed = s.StartLevelWithKinds({{"Enemies/FlyingEnemy", horizontal}}, false);
  auto* e = placed[0]->GetComponent<FlyingEnemyHandler>();
  e->GetTransform().SetPosition({horizontal.x, e->_moveToUpGraph.Evaluate(0), horizontal.z});
  e->_startDelay = startDelay;
  s.levelManager->StartLevel();
  return {e, s.levelManager->GetCurrentLevel()->GetCurrentStage()};
}

TEST(FlyerScene, RisesAlongItsCurveThenSwaysFacingThePlayer) {
  EnemyScene s;
  Flyer f = StartFlyer(s, {9, 0, 14}, 0.25f);
  FlyingEnemyHandler& e = *f.enemy;
  EXPECT_FLOAT_EQ(e.BaseVelocity(), 3.7f);
  const float x0 = e.GetTransform().Position().x;
  for (int i = 0; i < Frames(0.25f); ++i) s.Frame();
  EXPECT_FLOAT_EQ(e.RiseTimer(), 0) << "waiting out its start delay";
  float swayFrom = -1;
  while (e.RiseTimer() <= 1.0f && !e.HasAttacked()) {
    const float timer = e.RiseTimer();
    s.Frame();
    if (e.HasAttacked()) break;
    EXPECT_NEAR(e.GetTransform().LocalPosition().y, e._moveToUpGraph.Evaluate(timer), 1e-4);
    if (swayFrom < 0 && std::abs(e.GetTransform().Position().x - x0) > 1e-3f) swayFrom = timer;
  }
  ASSERT_GT(swayFrom, 0);
  EXPECT_NEAR(swayFrom, FlyingEnemyHandler::kSwayFromTimer, e._moveToUpSpeed * kDt + 1e-4f);
  // Facing the player (horizontally) after the rise.
  for (int i = 0; i < Frames(1); ++i) s.Frame();
  engine::Vec3 toPlayer = -e.GetTransform().Position();
  toPlayer.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(toPlayer), e.GetTransform().Forward()), 0.95f);
}

TEST(FlyerScene, WithinReachItKillsHalfASecondLaterUnlessItBurstFirst) {
  struct Case {
    const char* name;
    float freezeAfterAttack;  // < 0: never
    int deaths;
  };
  for (const Case c : {Case{"left alone", -1, 1}, Case{"frozen 0.3 s after its attack", 0.3f, 0}}) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    Flyer f = StartFlyer(s, {7, 0, 9});
    FlyingEnemyHandler& e = *f.enemy;
    for (int i = 0; i < Frames(8) && !e.HasAttacked(); ++i) s.Frame();
    ASSERT_TRUE(e.HasAttacked());
    EXPECT_LE(engine::Distance(e.GetTransform().Position(), s.player->GetTransform().Position()), e.stoppingDistance);
    const engine::Vec3 at = e.GetTransform().Position();
    for (int i = 0; i < Frames(0.5f) - 2; ++i) {
      if (c.freezeAfterAttack >= 0 && i == Frames(c.freezeAfterAttack)) FreezeSolid(e);
      s.Frame();
    }
    EXPECT_EQ(s.deaths, 0) << "not before half a second";
    for (int i = 0; i < 4; ++i) s.Frame();
    EXPECT_EQ(s.deaths, c.deaths);
    if (c.deaths) {
      EXPECT_EQ(e.GetTransform().Position(), at) << "it attacks where it is, once";
    }
  }
}

TEST(FlyerScene, FrozenItReportsOnceAndBurstsOnePhysicsStepLaterAndFireDoesNothing) {
  EnemyScene s;
  Flyer f = StartFlyer(s, {9, 0, 16});
  FlyingEnemyHandler& e = *f.enemy;
  for (int i = 0; i < Frames(2); ++i) s.Frame();
  // Fire before the freeze: the shells and the parts pass the hit to a flyer that ignores it.
  e.EnemyBodyParts()[3]->bodyIces.front()->Hit(e.GetTransform().Position());
  EXPECT_FALSE(e.IsDead);
  EXPECT_TRUE(e.GetGameObject().ActiveSelf());

  // Half frozen: the sway narrows with the speed, set at each report from the average freeze.
  e.FreezeAllImmediatelyBy(0.5f);
  e.EnemyBodyParts()[0]->FreezeImmediatelyBy(0);  // a report at 50 %
  EXPECT_NEAR(e.MovementSpeed, 0.3f + 0.5f * (3.7f - 0.3f), 1e-4);

  int fixedSteps = 0, deadAtStep = -1;
  s.rt.AddHook(engine::Phase::PhysicsStep, [&] {
    ++fixedSteps;
    if (e.IsDead && deadAtStep < 0) deadAtStep = fixedSteps;
  });
  e.FreezeAllImmediately();
  EXPECT_EQ(s.freezeReports, 1);
  EXPECT_TRUE(e.BurstPending());
  EXPECT_FALSE(e.IsDead) << "reported frozen, not yet burst";
  EXPECT_FALSE(e._jetPackObj->ActiveSelf());
  const int stepsAtReport = fixedSteps;
  while (!e.IsDead && fixedSteps < stepsAtReport + 3) s.Frame();
  EXPECT_TRUE(e.IsDead);
  EXPECT_EQ(deadAtStep, stepsAtReport + 1) << "burst in the first physics step after the report";
  for (const auto& part : e.EnemyBodyParts()) {
    EXPECT_TRUE(part->IsExploded);
    for (const auto& ice : part->bodyIces) EXPECT_TRUE(ice->IsDead) << "every shell thrown out";
  }
  EXPECT_EQ(s.destroyReports, 0) << "a burst is no destruction";
  EXPECT_TRUE(f.stage->GetNormalEnemies().empty());
  // Loose shells fly out and fall away from where it hovered.
  const float y = e.EnemyBodyParts()[0]->bodyIces.front()->GetTransform().Position().y;
  for (int i = 0; i < Frames(2.0f); ++i) s.Frame();
  EXPECT_LT(e.EnemyBodyParts()[0]->bodyIces.front()->GetTransform().Position().y, y - 1.0f);
}

// It hovers where its rise brought it, swaying from side to side about that point, so it stays as
// far from the player as the level placed it: one at the edge of its reach neither drifts out of it
// nor in. Stepping along its own right axis every frame carried it slowly outwards (12.81 to 13.01 m
// in 40 s), so a flyer placed at the edge could hover out of reach for good.
TEST(FlyerScene, SwaysAboutAFixedHoverPointAtAnyFrameRate) {
  for (const float dt : {kDt, 1.0f / 10}) {
    SCOPED_TRACE(dt);
    EnemyScene s;
    Flyer f = StartFlyer(s, {-8.62f, 0, 9.48f});  // 12.81 m from the player, as level 28 has one
    FlyingEnemyHandler& e = *f.enemy;
    e.stoppingDistance = 0;  // never in reach: it only hovers
    auto flat = [&] {
      engine::Vec3 p = e.GetTransform().Position();
      p.y = 0;
      return p;
    };
    const float placed = glm::length(flat());
    while (e.RiseTimer() <= 1) s.rt.Frame(dt);
    const engine::Vec3 side = glm::normalize(glm::cross(engine::Vec3(0, 1, 0), flat()));
    float farthestOff = 0;  // from the placed distance, over the whole hover
    // The middle of each sway (the mean over one period of 2.4 s), first and last.
    auto swayMiddle = [&] {
      engine::Vec3 sum(0);
      int n = 0;
      float least = 1e9f, most = -1e9f;
      for (float t = 0; t < 2.4f - dt / 2; t += dt, ++n) {
        s.rt.Frame(dt);
        sum += flat();
        least = std::min(least, glm::dot(flat(), side));
        most = std::max(most, glm::dot(flat(), side));
        farthestOff = std::max(farthestOff, std::abs(glm::length(flat()) - placed));
      }
      EXPECT_GT(most - least, 0.4f) << "it sways";
      return sum / static_cast<float>(n);
    };
    const engine::Vec3 first = swayMiddle();
    for (float t = 0; t < 40; t += dt) {
      s.rt.Frame(dt);
      farthestOff = std::max(farthestOff, std::abs(glm::length(flat()) - placed));
    }
    const engine::Vec3 last = swayMiddle();
    EXPECT_LT(farthestOff, 0.03f) << "its distance to the player stays as placed";
    EXPECT_LT(engine::Distance(first, last), 0.05f) << "the sway's middle stays put";
    EXPECT_FALSE(e.HasAttacked());
  }
}

// ---- the stage's lists ----------------------------------------------------------------------------

TEST(StageLists, TheBossIsFoundBehindAFlyerAndTheLastFightStageKeepsItsBarrelUntilTheLevelFails) {
  EnemyScene s;
  auto placed = s.StartLevelWithKinds({{"Enemies/FlyingEnemy", {9, 7, 16}}, {"Enemies/Boss", {0, 0, 30}},
                                       {"Props/Barrel", {3, 0, 8}}, {"Props/PushableCrate", {-3, 0, 8}}});
  Stage& stage = *s.levelManager->GetCurrentLevel()->GetCurrentStage();
  ASSERT_EQ(stage.Enemies().size(), 2u);  // the flyer and the boss; the crate is not important
  EXPECT_EQ(stage.Enemies()[0].Get(), placed[0]->GetComponent<IHittable>());
  EXPECT_EQ(stage.GetBossHandler(), placed[1]->GetComponent<EnemyHandler>());
  EXPECT_EQ(s.levelManager->GetCurrentLevel()->GetBossHandler(), stage.GetBossHandler());
  ASSERT_EQ(stage.Barrels().size(), 1u);
  ASSERT_EQ(stage.PushableObjects().size(), 1u);

  // Frozen, the stage ends into the destroy phase: its barrel stays for the fire hand.
  for (engine::GameObject* g : placed)
    if (auto* e = g->GetComponent<EnemyBase>()) e->FreezeAllImmediately();  // each reports itself
  s.Frame();
  EXPECT_TRUE(s.levelManager->GetCurrentLevel()->IsItEndStage());
  EXPECT_TRUE(placed[2]->ActiveSelf());
  // A failed level ends every fight stage: the barrel goes then.
  s.levelManager->LevelFail();
  EXPECT_FALSE(placed[2]->ActiveSelf());
}

}  // namespace
}  // namespace coldsnap::test
