/*
 * Runs ground enemies through a started level and checks how freezing changes their speed, pose,
 * attack and path walk, and how pausing, freezing solid and shattering end or suspend them. Parts
 * are frozen directly by a fraction, then frames are run so that the animator and movement can
 * follow. The order of these steps matters: limbs frozen before the pose is decided count towards
 * it, and those frozen later do not. Tests with a table of cases build a separate local fixture
 * per case when the enemy's state cannot be reused.
 */
#include "game/enemies/EnemyHandler.hpp"

#include <gtest/gtest.h>

#include "tests/game/enemies/EnemyHandlerFixture.hpp"

namespace coldsnap::test {
namespace {

using BP = BodyPartEnum;

// Derives from both classes so that single-enemy tests can use the level helpers and counters
// directly.
class EnemyHandlerTest : public ::testing::Test, public EnemyHandlerFixture {
 protected:
  engine::Animator& AnimatorOf(EnemyHandler& e) { return *e.GetComponent<engine::Animator>(); }
  // Runs until the enemy has started its attack (at most `seconds`).
  void RunUntilAttack(EnemyHandler& e, float seconds = 5) {
    // Stops at the first frame on which the attack has begun, so time run afterwards counts from
    // the start of the attack.
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !e.HasAttacked(); ++i) Frame();
    ASSERT_TRUE(e.HasAttacked());
  }
};

TEST_F(EnemyHandlerTest, SpeedFallsLinearlyWithTheAverageFreeze) {
  // Base 3.0 at 25 % gives 0.3 + 0.75 × 2.7 = 2.325, and base 2.5 at 90 % gives 0.3 + 0.1 × 2.2 =
  // 0.52. At full freeze the formula would leave 0.3.
  struct Case {
    float base, percent, speed;
  };
  // 0.3 + (100 - average) / 100 × (base - 0.3)
  const Case cases[] = {{3.7f, 50, 2.0f}, {3.7f, 0, 3.7f}, {3.0f, 25, 2.325f}, {2.5f, 90, 0.52f}};
  auto enemies = StartLevelWith({{}});
  EnemyHandler& e = *enemies[0];
  for (const Case& c : cases) {
    e.SetInitialMovementSpeed(c.base);
    for (BP which : {BP::Head, BP::Right_Arm, BP::Left_Arm, BP::Upper_Body, BP::Right_Leg, BP::Left_Leg})
      PartOf(e, which).CurrentFreezeAmount = kFreezeSeconds * c.percent / 100;
    // The amounts above were written straight into the fields, in seconds of freezing, so the
    // speed has to be recomputed by hand.
    e.UpdateMovementSpeed();
    EXPECT_NEAR(e.MovementSpeed, c.speed, 1e-5f) << c.base << " at " << c.percent << " %";
  }
  // The stage gave the single enemy 3.7; every part frozen: the average is 100.
  e.FreezeAllImmediately();
  EXPECT_FLOAT_EQ(e.GetAverageFreezedPercentage(), 100);
}

TEST_F(EnemyHandlerTest, StiffnessIsDecidedOnceWhenAPartPassesHalf) {
  struct Case {
    const char* name;
    std::vector<BP> stiff;  // pre-frozen to 20 % before the decision
    bool boss;
    bool crawl;
    int layer;  // weighted to 1 by the decision; 0: none
  };
  // Two stiff legs mean crawling and take precedence over a stiff arm, so no layer is weighted in
  // those cases. Otherwise the stiff limbs select one layer, and a boss gets neither.
  const Case cases[] = {
      {"both legs", {BP::Left_Leg, BP::Right_Leg}, false, true, 0},
      {"both legs, arms too", {BP::Left_Leg, BP::Right_Leg, BP::Left_Arm}, false, true, 0},
      {"right leg", {BP::Right_Leg}, false, false, EnemyHandler::LAYER_RIGHT_LEG_INDEX},
      {"left arm", {BP::Left_Arm}, false, false, EnemyHandler::LAYER_LEFT_ARM_INDEX},
      {"both arms", {BP::Left_Arm, BP::Right_Arm}, false, false, EnemyHandler::LAYER_BOTH_ARM_INDEX},
      {"boss", {BP::Left_Leg, BP::Right_Leg}, true, false, 0},
      {"a limb at 14 %", {}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The decision is made once per enemy, so each case needs a new one.
    EnemyHandlerFixture f;
    GroundEnemySpec def;
    // Far enough that no attack interferes: even at 3.7 units a second, the 1.3 s run below cover
    // less than 5 of the 40 units.
    def.position = {0, 0, 40};
    def.boss = c.boss;
    EnemyHandler& e = *f.StartLevelWith({def})[0];
    f.RunFor(0.1f);
    for (BP which : c.stiff) PartOf(e, which).FreezeImmediatelyBy(0.2f);
    // 14 % is too little for a limb to count as stiff, while the 20 % used in the other cases is
    // enough.
    if (c.stiff.empty()) PartOf(e, BP::Left_Leg).FreezeImmediatelyBy(0.14f);
    EXPECT_FALSE(e.IsWeightSet());  // nothing is past half yet
    // The head reaching exactly half triggers the decision. It is not a limb, so it adds nothing
    // to the pose itself.
    PartOf(e, BP::Head).FreezeImmediatelyBy(0.5f);
    EXPECT_EQ(e.IsWeightSet(), !c.boss);
    // Gives the animator time to bring the chosen layer to its full weight and to enter the crawl
    // state.
    f.RunFor(0.6f);
    auto& anim = *e.GetComponent<engine::Animator>();
    EXPECT_EQ(e.IsCrawling(), c.crawl);
    if (c.crawl) {
      EXPECT_EQ(anim.CurrentStateName(0), "Crawl");
    }
    for (int layer = 1; layer <= 5; ++layer) EXPECT_FLOAT_EQ(anim.GetLayerWeight(layer), layer == c.layer ? 1 : 0) << layer;

    // Limbs freezing later change nothing.
    PartOf(e, BP::Left_Leg).FreezeImmediatelyBy(0.6f);
    PartOf(e, BP::Right_Arm).FreezeImmediatelyBy(0.6f);
    f.RunFor(0.6f);
    EXPECT_EQ(e.IsCrawling(), c.crawl);
    for (int layer = 1; layer <= 5; ++layer) EXPECT_FLOAT_EQ(anim.GetLayerWeight(layer), layer == c.layer ? 1 : 0) << layer;
  }
}

TEST_F(EnemyHandlerTest, AttackIsChosenByWeaponClassAndKillsAtTheHitFrame) {
  struct Case {
    WeaponClassEnum weapon;
    bool boss;
    const char* state;
  };
  // The last case shows that being a boss outweighs the weapon class: a light weapon still gives
  // the heavy attack.
  const Case cases[] = {{WeaponClassEnum::Heavy, false, "AttackHeavy"},
                        {WeaponClassEnum::Medium, false, "AttackMedium"},
                        {WeaponClassEnum::Light, false, "AttackLight"},
                        {WeaponClassEnum::Light, true, "AttackHeavy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EnemyHandlerFixture f;
    GroundEnemySpec def;
    def.position = {0, 0, 3};
    def.weapon = c.weapon;
    def.boss = c.boss;
    EnemyHandler& e = *f.StartLevelWith({def})[0];
    // The 300 frames are only an upper bound, so an enemy that never attacks fails the assertion
    // instead of looping for ever.
    for (int i = 0; i < 300 && !e.HasAttacked(); ++i) f.Frame();
    ASSERT_TRUE(e.HasAttacked());
    EXPECT_LE(engine::Distance(e.GetTransform().Position(), f.player->GetTransform().Position()), def.stoppingDistance);
    EXPECT_EQ(f.deaths, 0);  // not before the hit frame
    const engine::Vec3 standing = e.GetTransform().Position();
    // The state name is read a little after the attack starts, to let the animator move into it.
    f.RunFor(0.3f);
    EXPECT_EQ(e.GetComponent<engine::Animator>()->CurrentStateName(0), c.state);
    f.RunFor(1.5f);
    EXPECT_EQ(f.deaths, 1);
    EXPECT_EQ(e.GetTransform().Position(), standing);  // one attack, no more running
  }
}

TEST_F(EnemyHandlerTest, AnAttackUnderWayKillsUnlessShatteredOrFrozenSolid) {
  enum class After { Nothing, PartlyFrozen, Shattered, FrozenSolid };
  struct Case {
    const char* name;
    After after;
    int deaths;
  };
  const Case cases[] = {{"left alone", After::Nothing, 1},
                        {"partly frozen", After::PartlyFrozen, 1},
                        {"shattered", After::Shattered, 0},
                        {"frozen solid", After::FrozenSolid, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyHandlerFixture f;
    GroundEnemySpec def;
    def.position = {0, 0, 3};
    EnemyHandler& e = *f.StartLevelWith({def})[0];
    for (int i = 0; i < 300 && !e.HasAttacked(); ++i) f.Frame();
    ASSERT_TRUE(e.HasAttacked());
    // A short way into the swing and before its hit frame, so there is still time for the case's
    // action to stop the kill.
    f.RunFor(0.1f);
    switch (c.after) {
      case After::Nothing: break;
      case After::PartlyFrozen:
        // Before an attack these amounts would be enough for crawling: both legs above the
        // stiffness limit and the head past half. Once the attack has begun they must change
        // nothing.
        PartOf(e, BP::Left_Leg).FreezeImmediatelyBy(0.3f);
        PartOf(e, BP::Right_Leg).FreezeImmediatelyBy(0.3f);
        PartOf(e, BP::Head).FreezeImmediatelyBy(0.6f);
        EXPECT_FALSE(e.IsWeightSet());  // the pose no longer changes
        break;
      case After::Shattered: e.Hit(e.GetTransform().Position()); break;
      case After::FrozenSolid: e.FreezeAllImmediately(); break;
    }
    // Long enough for the hit frame to pass, as the case left alone shows with its one death. A
    // count of 0 therefore means that the attack was called off.
    f.RunFor(2.5f);
    EXPECT_EQ(f.deaths, c.deaths);
    EXPECT_FALSE(e.IsCrawling());
  }
}

TEST_F(EnemyHandlerTest, CrawlingEnemyAttacksWithTheArmThatIsNotStiff) {
  for (bool rightArmStiff : {false, true}) {
    EnemyHandlerFixture f;
    GroundEnemySpec def;
    def.position = {0, 0, 6};
    EnemyHandler& e = *f.StartLevelWith({def})[0];
    f.RunFor(0.1f);
    PartOf(e, BP::Left_Leg).FreezeImmediatelyBy(0.2f);
    PartOf(e, BP::Right_Leg).FreezeImmediatelyBy(0.2f);
    // The arm has to be frozen before the upper body, because the next line triggers the decision
    // and a limb frozen after it would not count.
    if (rightArmStiff) PartOf(e, BP::Right_Arm).FreezeImmediatelyBy(0.2f);
    PartOf(e, BP::Upper_Body).FreezeImmediatelyBy(0.5f);
    ASSERT_TRUE(e.IsCrawling());
    for (int i = 0; i < 600 && !e.HasAttacked(); ++i) f.Frame();
    ASSERT_TRUE(e.HasAttacked());
    f.RunFor(0.3f);
    EXPECT_EQ(e.GetComponent<engine::Animator>()->CurrentStateName(0),
              rightArmStiff ? "Crawl_Left_Attack" : "Crawl_Right_Attack");
    f.RunFor(2.0f);
    EXPECT_EQ(f.deaths, 1);
  }
}

TEST_F(EnemyHandlerTest, FrozenRightArmHidesTheWeaponAndAStiffOneStrikesLeftHanded) {
  GroundEnemySpec def;
  def.position = {0, 0, 8};
  EnemyHandler& e = *StartLevelWith({def})[0];
  RunFor(0.1f);
  WeaponClass* weapon = e.WeaponSelector()->SelectedWeapon();
  ASSERT_NE(weapon, nullptr);
  // 30 % makes the arm stiff without freezing it through, so the weapon stays visible until the
  // part is frozen completely.
  PartOf(e, BP::Right_Arm).FreezeImmediatelyBy(0.3f);
  PartOf(e, BP::Head).FreezeImmediatelyBy(0.5f);  // decision: right arm stiff
  EXPECT_TRUE(weapon->GetGameObject().ActiveSelf());
  PartOf(e, BP::Right_Arm).FreezeImmediately();
  EXPECT_FALSE(weapon->GetGameObject().ActiveSelf());
  EXPECT_EQ(e.WeaponSelector()->SelectedWeapon(), weapon);  // hidden, still selected
  RunUntilAttack(e);
  RunFor(0.3f);
  EXPECT_EQ(AnimatorOf(e).CurrentStateName(0), "Left_Hand_Attack");
  EXPECT_FLOAT_EQ(AnimatorOf(e).GetLayerWeight(EnemyHandler::LAYER_RIGHT_ARM_INDEX), 0);  // reset for the attack
}

TEST_F(EnemyHandlerTest, PathWalkSlowsWithFreezeAndEndsAtFullFreeze) {
  GroundEnemySpec def;
  def.position = {0, 0, 30};
  // The first waypoint is the enemy's own position, so the walk starts without a jump. The path is
  // 20 units long, more than 5 s at 3.7, so the enemy is still on it throughout the test.
  def.path = {{0, 0, 30}, {0, 0, 10}};
  def.startDelay = 0.25f;
  EnemyHandler& e = *StartLevelWith({def})[0];
  auto z = [&] { return e.GetTransform().Position().z; };
  RunFor(0.25f);
  EXPECT_FLOAT_EQ(z(), 30);  // still waiting out the start delay
  RunFor(1);
  // The distance walked in one second without freeze, used below as the measure for the slowed
  // walk.
  const float unfrozen = 30 - z();
  EXPECT_NEAR(unfrozen, 3.7f, 0.1f);  // the stage's speed for a single enemy
  EXPECT_FALSE(e.IsEnabled());        // the chase starts only at the path's end

  e.FreezeAllImmediatelyBy(0.5f);
  // With every part at half, the speed is 0.3 + 0.5 × 3.4 = 2.0, so the ratio is about 0.54 and
  // the next second should cover about 2 units.
  const float ratio = e.MovementSpeed / e.BaseVelocity();
  EXPECT_LT(ratio, 0.7f);
  float before = z();
  RunFor(1);
  EXPECT_NEAR(before - z(), unfrozen * ratio, 0.1f);

  e.FreezeAllImmediately();
  EXPECT_FALSE(e.PathAnimation().IsActive());
  before = z();
  RunFor(1);
  EXPECT_FLOAT_EQ(z(), before);
  EXPECT_FALSE(e.IsEnabled());
  EXPECT_EQ(freezeReports, 1);
}

TEST_F(EnemyHandlerTest, PathWalkEndsInTheChase) {
  GroundEnemySpec def;
  def.position = {0, 0, 20};
  // The path is about 4.47 units long, roughly 1.2 s at 3.7, so 1.5 s of frames reaches its end
  // and the chase takes over.
  def.path = {{0, 0, 20}, {2, 0, 16}};
  EnemyHandler& e = *StartLevelWith({def})[0];
  RunFor(1.5f);
  EXPECT_TRUE(e.IsEnabled());
  RunUntilAttack(e);
}

TEST_F(EnemyHandlerTest, PauseStopsTheChaseAndUnpauseResumesEvenBeforeTheStart) {
  GroundEnemySpec def;
  def.position = {0, 0, 20};
  // Longer than the time run before the unpause, so the enemy is still waiting when it is paused.
  def.startDelay = 5;
  EnemyHandler& e = *StartLevelWith({def})[0];
  RunFor(0.5f);
  EXPECT_FALSE(e.IsEnabled());
  e.PauseHittable(true);
  EXPECT_FLOAT_EQ(AnimatorOf(e).Speed(), 0);
  e.PauseHittable(false);
  EXPECT_TRUE(e.IsEnabled());  // unpausing starts a waiting enemy
  const float z = e.GetTransform().Position().z;
  RunFor(0.5f);
  EXPECT_LT(e.GetTransform().Position().z, z);
  e.PauseHittable(true);
  const engine::Vec3 paused = e.GetTransform().Position();
  RunFor(0.5f);
  EXPECT_EQ(e.GetTransform().Position(), paused);

  e.FreezeAllImmediately();
  e.PauseHittable(false);
  // Unpausing enables even a frozen enemy, and it takes one more frame for it to switch itself
  // off.
  EXPECT_TRUE(e.IsEnabled());
  Frame();
  EXPECT_FALSE(e.IsEnabled());  // a statue disables itself again
}

TEST_F(EnemyHandlerTest, StatueIsReportedOnceAndShatteredOnce) {
  GroundEnemySpec def;
  def.position = {0, 0, 30};
  EnemyHandler& e = *StartLevelWith({def})[0];
  RunFor(0.1f);
  e.FreezeAllImmediately();
  // The repeated freeze must not raise a second report, which the count below checks.
  e.FreezeAllImmediately();
  EXPECT_TRUE(e.HasCompletelyFreezed());
  EXPECT_EQ(freezeReports, 1);
  EXPECT_FALSE(e.SkinSelector()->FatSkins()[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(e.WeaponSelector()->AllWeapons()[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(e._frozenObject->Enabled());
  EXPECT_FALSE(e._frozenObjectMeshRenderer->GetGameObject().ActiveSelf());
  e.Hit(e.GetTransform().Position());
  // Neither this second hit nor the DestroyEnemy call after it may report the destruction again.
  e.Hit(e.GetTransform().Position());
  e.DestroyEnemy();
  EXPECT_TRUE(e.IsDead);
  EXPECT_EQ(destroyReports, 1);
  EXPECT_FALSE(e.GetGameObject().ActiveSelf());
}

TEST_F(EnemyHandlerTest, HiddenAndShownAgainItHearsEachPartOnce) {
  GroundEnemySpec def;
  def.position = {0, 0, 30};
  EnemyHandler& e = *StartLevelWith({def})[0];
  int health = 0;
  e.onHealthChanged.Subscribe([&](float) { ++health; });
  // Hiding and showing the enemy goes through its disabling and enabling. If that left a second
  // subscription to the parts, the one freeze below would be counted twice.
  e.GetGameObject().SetActive(false);
  e.ActivateHitiable();
  PartOf(e, BP::Head).FreezeImmediatelyBy(0.1f);
  EXPECT_EQ(health, 1);
}

}  // namespace
}  // namespace coldsnap::test
