// The master skills in the real gameplay scene: the draw of the offers, what the ice and fire skills
// do to the enemies of the level, and the skill button that holds the one collected.
#include "engine/assets/Assets.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/skills/FireBallSkill.hpp"
#include "game/player/skills/IceNovaSkill.hpp"
#include "game/player/skills/MasterSkillController.hpp"
#include "game/ui/hud/SkillButton.hpp"
#include "tests/game/ui/GameUiFixture.hpp"

namespace coldsnap::test {
namespace {

// Boots the real game and reaches into its level, stages and enemies. Tests that need a fight call
// StartLevel first, then Spawn a skill and step time around the moment it should act.
class MasterSkills : public GameUiTest {
 protected:
  void StartLevel(int index) {
    // The index counts from zero: 13 boots level 14.
    Boot(index);
    TapAt({270, 480});  // the main menu's tap to start
    Run(0.2f);
  }
  // Needs a booted level, as the pointer is dereferenced unchecked.
  Level& CurrentLevel() { return *Resolve<LevelManager>()->GetCurrentLevel(); }
  template <class T> T& Spawn(const char* path) {
    // The path must name a template that carries a T. The checks here record a failure but cannot
    // end the test, since a reference has to be returned.
    auto tmpl = runtime->Find<engine::Assets>()->LoadTemplate(path);
    EXPECT_TRUE(tmpl) << path;
    T* skill = (*tmpl)->Spawn(runtime->ActiveScene()).GetComponent<T>();
    EXPECT_NE(skill, nullptr) << path;
    // Initialising is part of spawning, so a test gets a skill that is still hidden and waits for
    // EnableSkill.
    skill->Initialize();
    return *skill;
  }
  static std::vector<EnemyHandler*> EnemiesOf(const Stage& stage) {
    std::vector<EnemyHandler*> out;
    // The cast yields null for an empty handle as well as for another kind of enemy, so both are
    // left out.
    for (const auto& h : stage.Enemies())
      if (auto* e = dynamic_cast<EnemyHandler*>(h.Get())) out.push_back(e);
    return out;
  }
};

TEST_F(MasterSkills, TheDrawOffersOneCombatSkillAndTwoGoldRewards) {
  Boot(0);
  auto* controller = Resolve<MasterSkillController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->FireSkills().size(), 3u);
  EXPECT_EQ(controller->IceSkills().size(), 3u);
  // With a single gold skill the two gold offers would match on each draw, and the count of equal
  // pairs would prove nothing.
  ASSERT_GE(controller->GoldSkills().size(), 2u);
  int fire = 0, ice = 0, sameGold = 0;
  for (int i = 0; i < 400; ++i) {
    const auto draw = controller->GetRandomSkills();
    // Fatal, because the lines below dereference all three offers.
    ASSERT_TRUE(draw[0] && draw[1] && draw[2]);
    ASSERT_TRUE(draw[0]->IsCombat());
    ASSERT_NE(draw[0]->Prefab, nullptr) << draw[0]->SkillName;
    EXPECT_EQ(draw[1]->SkillType, SkillType::Gold);
    EXPECT_EQ(draw[2]->SkillType, SkillType::Gold);
    EXPECT_GT(draw[1]->Amount, 0);
    (draw[0]->SkillType == SkillType::Fire ? fire : ice)++;
    sameGold += draw[1] == draw[2];
  }
  // An even split gives about 200 of 400 with a standard deviation of 10, so 120 lies eight
  // deviations below: chance will not fail this, a clearly lopsided draw will.
  EXPECT_GT(fire, 120);
  EXPECT_GT(ice, 120);
  EXPECT_GT(sameGold, 0);  // the two gold offers are drawn independently
}

TEST_F(MasterSkills, AnIceSkillFreezesTheCurrentStageAfterOneSecondAndNoLaterStage) {
  StartLevel(13);  // level 14: two fight stages
  Level& level = CurrentLevel();
  ASSERT_GE(level.GetStageCount(), 3);
  Stage* first = level.GetCurrentStage();
  Stage* second = level.GetStage(1);
  ASSERT_TRUE(first && second);
  // Both lists are taken before the skill is used, so the same enemies are compared before and
  // after.
  const auto now = EnemiesOf(*first), later = EnemiesOf(*second);
  ASSERT_FALSE(now.empty());
  ASSERT_FALSE(later.empty());
  auto& nova = Spawn<IceNovaSkill>("Skills/Prefabs/IceNova");
  EXPECT_FALSE(nova.GetGameObject().ActiveSelf());  // hidden until used
  nova.EnableSkill();
  EXPECT_TRUE(nova.GetGameObject().ActiveSelf());
  // The two runs bracket the one-second delay: nobody is frozen at 0.9 s, and the whole stage is
  // at 1.1 s.
  Run(0.9f);
  for (EnemyHandler* e : now) EXPECT_FALSE(e->HasCompletelyFreezed());
  Run(0.2f);
  for (EnemyHandler* e : now) EXPECT_TRUE(e->HasCompletelyFreezed());
  // Exactly zero, so even a partial freeze that leaked into the next stage would show.
  for (EnemyHandler* e : later) EXPECT_EQ(e->GetAverageFreezedPercentage(), 0);
}

TEST_F(MasterSkills, AnEnemyBehindCoverGainsFortyPercentOnEachUnfrozenPart) {
  StartLevel(0);
  Stage& stage = *CurrentLevel().GetCurrentStage();
  const auto enemies = EnemiesOf(stage);
  ASSERT_FALSE(enemies.empty());
  EnemyHandler& covered = *enemies.front();
  // A wall between the player and that enemy's head.
  const engine::Vec3 eye = Resolve<PlayerHandler>()->GetTransform().Position();
  const engine::Vec3 head = covered.GetIndicatorTransform().Position();
  engine::GameObject& wall = runtime->ActiveScene().CreateObject("Wall");
  // Halfway along the line of sight and turned along it, the wall sets its 3 by 3 face across the
  // view and its 0.3 thickness along it.
  wall.GetTransform().SetPosition(glm::mix(eye, head, 0.5f));
  wall.GetTransform().SetRotation(engine::LookRotation(head - eye));
  wall.AddComponent<engine::BoxCollider>().SetSize({3, 3, 0.3f});
  // One part already partly frozen by the beam.
  EnemyBodyPart* head0 = covered.GetBodyPart(BodyPartEnum::Head);
  ASSERT_NE(head0, nullptr);
  // A head start on one part tells adding 40 percent apart from raising to 40 percent: this part
  // must end at 0.25 + 0.4 = 0.65.
  head0->FreezeImmediatelyBy(0.25f);
  Run(0.05f);
  auto& nova = Spawn<IceNovaSkill>("Skills/Prefabs/IceNova");
  nova.EnableSkill();
  Run(1.05f);
  EXPECT_FALSE(covered.HasCompletelyFreezed());
  for (const auto& part : covered.EnemyBodyParts()) {
    // The amount is compared as a share of the part's own maximum, so parts with different maxima
    // can use the same expected value.
    const float expected = part.Get() == head0 ? 0.65f : 0.4f;
    EXPECT_NEAR(part->CurrentFreezeAmount / part->MaxFreezeAmount, expected, 0.02f) << static_cast<int>(part->BodyPartEnum());
  }
  // The rest of the stage shows that the skill did act at full strength and that cover counts for
  // each enemy separately.
  for (EnemyHandler* e : enemies)
    if (e != &covered) {
      EXPECT_TRUE(e->HasCompletelyFreezed());  // in the open
    }
}

TEST_F(MasterSkills, AFireSkillOnlyShowsItsEffectUntilStatuesWaitAndThenShattersThemAll) {
  StartLevel(0);
  auto& ball = Spawn<FireBallSkill>("Skills/Prefabs/FireBall");
  ball.EnableSkill();
  // Runs past the one-second mark at which a fire skill shatters statues; nobody is frozen yet, so
  // nobody may die.
  Run(1.2f);
  for (EnemyHandler* e : EnemiesOf(*CurrentLevel().GetCurrentStage())) EXPECT_FALSE(e->IsDead);
  EXPECT_EQ(Resolve<DestroyEnemyManager>()->DestroyedEnemyCount(), 0);
  EXPECT_TRUE(ball.GetGameObject().ActiveSelf());  // still rolling
  int burning = 0;
  // The effect may be spread over several child systems, so their live particles are added up.
  for (auto* ps : ball.GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) burning += ps->ParticleCount();
  EXPECT_GT(burning, 20);
  Run(2.0f);
  EXPECT_FALSE(ball.GetGameObject().ActiveSelf());  // its run over, it hides

  // Now freeze the stage and use a fire skill in the shattering phase.
  const auto enemies = EnemiesOf(*CurrentLevel().GetCurrentStage());
  for (EnemyHandler* e : enemies) e->FreezeAllImmediately();
  // The fire hand being enabled marks the shattering phase. The pointer is tested first because
  // there may be no hand yet.
  RunUntil([&] { IHand* fire = Resolve<PlayerHandler>()->HandFire(); return fire && fire->IsEnabled(); }, 3);
  // A new ball is needed, as the first has already had its run.
  auto& second = Spawn<FireBallSkill>("Skills/Prefabs/FireBall");
  second.EnableSkill();
  // Again the delay is bracketed: the statues stand at 0.9 s and are gone by 1.1 s.
  Run(0.9f);
  for (EnemyHandler* e : enemies) EXPECT_FALSE(e->IsDead);
  Run(0.2f);
  for (EnemyHandler* e : enemies) EXPECT_TRUE(e->IsDead);
  // The count was still 0 after the first ball, so equality means each statue was counted once.
  EXPECT_EQ(Resolve<DestroyEnemyManager>()->DestroyedEnemyCount(), static_cast<int>(enemies.size()));
}

TEST_F(MasterSkills, TheButtonArmsTheFirstCombatSkillOnceAndOffersItAtItsMoment) {
  // The game stays at the main menu while the button is armed; the tap further down starts the
  // level.
  Boot(0);
  SkillButton* button = runtime->ActiveScene().FindFirst<SkillButton>(true);
  ASSERT_NE(button, nullptr);
  auto* assets = runtime->Find<engine::Assets>();
  // Returns the asset by value, and the double dereference presumes that the path loads.
  auto load = [&](const char* path) { return **assets->Load<SkillDataAsset>(path); };
  // Only gold: nothing to arm, the button never shows.
  button->Arm({load("Skills/Gold_50"), load("Skills/Gold_100")});
  EXPECT_FALSE(button->ArmedSkill());
  // Gold, then ice, then fire: the ice skill is the one.
  button->Arm({load("Skills/Gold_50"), load("Skills/IceHand"), load("Skills/FireNova")});
  ASSERT_TRUE(button->ArmedSkill());
  EXPECT_EQ(button->ArmedSkill()->SkillName, "Ice Hand");
  ASSERT_NE(button->Skill(), nullptr);
  // Arming has already created the skill, but both it and the button stay hidden until the level
  // starts.
  EXPECT_FALSE(button->Skill()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(button->IsShown());
  TapAt({270, 480});  // start: the first stage starts, an ice skill is offered
  Run(0.2f);
  ASSERT_TRUE(Shown(button));
  // Kept before the tap, which empties the armed slot, so that the used skill can still be
  // examined.
  SkillBase* skill = button->Skill();
  Tap(*button->GetButton());
  EXPECT_FALSE(button->IsShown());
  EXPECT_TRUE(skill->IsUsed());
  EXPECT_FALSE(button->ArmedSkill());
  // Just past the one-second delay of the ice skill, counted from the tap on the button.
  Run(1.1f);
  for (EnemyHandler* e : EnemiesOf(*CurrentLevel().GetStage(0))) EXPECT_TRUE(e->HasCompletelyFreezed());
}

}  // namespace
}  // namespace coldsnap::test
