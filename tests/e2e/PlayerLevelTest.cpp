// A real level played headless from the splash on, through the pointer a finger drives: the
// finger drags the view onto each ground enemy running at the player and holds there until it
// freezes (before it can strike), the player walks on to
// the next stage, and after the last one the frozen enemies shatter (the player turned towards each
// stage behind once the one in front is cleared), the player climbs the helicopter's ladder and
// flies off, the success panel's counter ends at the gold the panel showed, and the stored level
// index advances.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/HeliStage.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/IceHand.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap {
namespace {

class PlayerLevelTest : public test::GameUiTest {
 protected:
  void SetUp() override { Boot(13); }  // level 14: two fight stages and the helicopter exit
  void Frame() { runtime->Frame(kFrame); }
  engine::Vec2 Screen() const { return runtime->Find<engine::Input>()->ScreenSize(); }

  // Where a player puts the beam: a ground enemy's torso (it follows the running and crawling pose).
  static engine::Vec3 AimPoint(const IHittable& h) {
    if (auto* enemy = dynamic_cast<const EnemyHandler*>(&h))
      if (EnemyBodyPart* torso = enemy->GetBodyPart(BodyPartEnum::Upper_Body)) return torso->GetTransform().Position();
    return h.GetTransform().Position() + engine::Vec3(0, 1, 0);
  }

  // Drags the view onto `enemy` as a player does: the finger goes down mid-screen, then follows
  // the enemy's place on the screen until the hand's beam (or bullets) cross it, and holds there
  // until `done`. The hand fires from beside the view, so the finger steers by where the enabled
  // hand's fire point points, as a player watching the beam does. True when it was on target at
  // least once.
  bool DragOntoAndHold(IHittable& enemy, engine::Camera& camera, PlayerHandler& player,
                       const std::function<bool(const IHittable&)>& done) {
    engine::Handle<IHittable> target(&enemy);
    engine::Vec2 finger = Screen() * 0.5f;
    pointer->PressAt(finger);
    Frame();
    bool centred = false;
    for (int i = 0; i < 60 * 20 && target && !done(*target); ++i) {
      const engine::Vec3 aim = AimPoint(*target);
      const engine::Vec3 vp = camera.WorldToViewportPoint(aim);
      engine::Vec3 beam = camera.WorldToViewportPoint(camera.GetTransform().Position() +
                                                      camera.GetTransform().Forward() * glm::distance(camera.GetTransform().Position(), aim));
      engine::Transform* fp = nullptr;
      if (auto* ice = dynamic_cast<IceHand*>(player.HandIce()); ice && ice->IsEnabled()) fp = ice->firePoint.Get();
      if (auto* fire = dynamic_cast<FireHand*>(player.HandFire()); fire && fire->IsEnabled()) fp = fire->firePoint.Get();
      if (fp) beam = camera.WorldToViewportPoint(fp->Position() + glm::normalize(fp->Forward()) * glm::distance(fp->Position(), aim));
      const engine::Vec2 off((vp.x - beam.x) * Screen().x, (vp.y - beam.y) * Screen().y);
      if (vp.z > 0 && glm::length(off) < 0.02f * Screen().x) centred = true;
      // Dragging right turns right and dragging up looks up: follow the enemy by a fraction of its
      // offset each frame, as a thumb closes in.
      finger += off * 0.2f;
      finger = glm::clamp(finger, engine::Vec2(0), Screen());
      pointer->MoveTo(finger);
      Frame();
    }
    pointer->Release();
    Frame();
    return centred;
  }
};

TEST_F(PlayerLevelTest, FreezeEveryStageWalkOnShatterAndLeaveByHelicopter) {
  Frame();
  LevelManager* levels = Resolve<LevelManager>();
  PlayerHandler* player = Resolve<PlayerHandler>();
  PlayerCameraHandler* aim = Resolve<PlayerCameraHandler>();
  engine::Camera* camera = Resolve<engine::Camera>();
  ASSERT_TRUE(levels && player && aim && camera);
  Level* level = levels->GetCurrentLevel();
  ASSERT_NE(level, nullptr);

  GameEvents* events = Resolve<GameEvents>();
  ASSERT_NE(events, nullptr);
  int stagesStarted = 0;
  events->OnStageStarted.Subscribe([&](Stage&) { ++stagesStarted; });

  const int goldBefore = User().GetGold();
  // A tap starts the level.
  pointer->PressAt(Screen() * 0.5f);
  Frame();
  pointer->Release();
  Frame();
  ASSERT_TRUE(aim->IsActive());

  const int fights = levels->GetStageCount();
  ASSERT_GE(fights, 2);
  for (int s = 0; s < fights; ++s) {
    Stage* stage = level->GetCurrentStage();
    ASSERT_NE(stage, nullptr);
    const int index = level->GetCurrentStageIndex();
    SCOPED_TRACE("stage " + std::to_string(index + 1));
    RunUntil([&] { return stagesStarted > s; }, 15);  // the walk to this stage is over
    ASSERT_EQ(stagesStarted, s + 1);
    ASSERT_TRUE(aim->IsActive());
    if (StartStagePoint* start = stage->GetStartStagePoint()) {
      EXPECT_LT(glm::distance(player->GetTransform().Position(), start->GetTransform().Position()), 1.01f)
          << "the player stands at the stage's start point";
    }
    std::vector<engine::Handle<IHittable>> enemies = stage->GetNormalEnemies();
    for (auto& e : enemies) {
      if (!e || e->HasCompletelyFreezed()) continue;
      ASSERT_TRUE(player->HandIce() && player->HandIce()->IsEnabled());
      EXPECT_TRUE(DragOntoAndHold(*e, *camera, *player, [](const IHittable& h) { return h.HasCompletelyFreezed(); }))
          << e->Name();
    }
    RunUntil([&] { return level->GetCurrentStageIndex() > index; }, 5);
    ASSERT_FALSE(player->IsDead()) << "an enemy struck before it froze";
    EXPECT_GT(level->GetCurrentStageIndex(), index) << "the stage completes";
    EXPECT_FALSE(player->IsDiePossible()) << "no death between stages";
  }
  ASSERT_TRUE(level->IsItEndStage());

  // The destroy phase: the fire hand takes over and the finger holds on each statue until it
  // shatters.
  RunUntil([&] { return player->HandFire() && player->HandFire()->IsEnabled(); }, 1);
  ASSERT_TRUE(player->HandFire() && player->HandFire()->IsEnabled());
  EXPECT_FALSE(player->HandIce()->IsEnabled());
  std::vector<engine::Handle<IHittable>> statues;
  for (EnemyHandler* h : level->GetGameObject().GetComponentsInChildren<EnemyHandler>())
    if (h->HasCompletelyFreezed() && !h->IsDead) statues.emplace_back(h);
  EXPECT_FALSE(statues.empty());
  // The statues nearest the middle of the view go first; when a stage's statues are gone the
  // player is turned towards the stage before.
  for (int tries = 0; tries < 20 && !level->IsLevelCompleted; ++tries) {
    engine::Handle<IHittable> next;
    float best = 1e9f;
    for (auto& statue : statues) {
      if (!statue || statue->IsDead) continue;
      const engine::Vec3 to = AimPoint(*statue) - camera->GetTransform().Position();
      const float off = 1 - glm::dot(glm::normalize(to), camera->GetTransform().Forward());
      if (off < best) best = off, next = statue;
    }
    if (!next) break;
    DragOntoAndHold(*next, *camera, *player, [](const IHittable& h) { return h.IsDead; });
  }
  for (auto& statue : statues) EXPECT_TRUE(!statue || statue->IsDead) << "every statue shatters";

  // The exit: the player rides the ladder and the helicopter flies off.
  HeliStage* heli = Resolve<HeliStage>();
  ASSERT_NE(heli, nullptr) << "the level's helicopter stage bound itself";
  engine::Handle<HeliStage> heliHandle(heli);
  engine::Handle<PlayerHandler> playerHandle(player);
  bool rodeTheLadder = false;
  float heliStartZ = 0, heliLastZ = 0;
  RunUntil([&] {
    if (!heliHandle || !playerHandle) return true;  // the scene was replaced
    if (!rodeTheLadder && playerHandle->GetTransform().IsChildOf(*heliHandle->Helicopter())) {
      rodeTheLadder = true;
      heliStartZ = heliHandle->Helicopter()->Position().z;
    }
    heliLastZ = heliHandle->Helicopter()->Position().z;
    return false;
  }, 30);
  EXPECT_TRUE(rodeTheLadder);
  EXPECT_LT(heliLastZ, heliStartZ - 0.5f) << "the helicopter left along -Z with the player";
  // The success panel follows; its continue button (tapped like a player) reloads the scene.
  auto successShown = [&] {
    UiManager* ui = Resolve<UiManager>();
    LevelSuccessPanel* panel = ui ? ui->GetView<LevelSuccessPanel>() : nullptr;
    return panel && panel->GetGameObject().ActiveInHierarchy() ? panel : nullptr;
  };
  RunUntil([&] { return successShown() != nullptr; }, 10);
  LevelSuccessPanel* success = successShown();
  ASSERT_NE(success, nullptr) << "the success panel opens after the exit";
  RunUntil([] { return false; }, 2.5f);  // the continue button pops in after 2 s
  // Every credit shows on the panel (the quick-shatter row when statues shattered in time, the
  // reward), and its counter ends at what they add up to, which is what the record keeps.
  const bool quick = ViewProbe::ShatterBonus(*success).GetGameObject().ActiveInHierarchy();
  const int bonus = quick ? Figure(ViewProbe::ShatterGold(*success)) : 0;
  const int reward = Figure(ViewProbe::RewardAmount(ViewProbe::Rewards(*success)));
  EXPECT_EQ(reward, 10 * static_cast<int>(statues.size()));
  const auto corners = ViewProbe::Continue(ViewProbe::Rewards(*success)).Rect().ScreenCorners();
  pointer->PressAt((corners[0] + corners[2]) * 0.5f);
  Frame();
  pointer->Release();
  engine::Handle<UIGoldPanel> counter(&ViewProbe::Balance(*success));
  int lastShown = -1;
  RunUntil([&] {
    if (counter) lastShown = Figure(ViewProbe::Gold(*counter));
    return gameplayLoads >= 2;
  }, 5);
  EXPECT_GE(gameplayLoads, 2) << "the won level reloads the gameplay scene";
  EXPECT_EQ(lastShown, goldBefore + bonus + reward) << (quick ? "with" : "without") << " the quick-shatter bonus";
  EXPECT_EQ(User().GetGold(), lastShown);
  EXPECT_EQ(runtime->Find<engine::Preferences>()->GetInt("_levelIndex"), 14);
  EXPECT_FALSE(log.Contains("[E]"));
}

}  // namespace
}  // namespace coldsnap
