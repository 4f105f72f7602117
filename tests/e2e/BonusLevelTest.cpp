// The bonus level played headless from the splash on, through the pointer a finger drives: the
// fire hand is the hand from the start, the finger follows choppers across the sky with the fire
// held until three have come down, then lets go; when the timer runs out the level succeeds and the
// reward screen's continue button pays 10 gold per chopper.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/Template.hpp"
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
#include "engine/scene/Scene.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/levels/BonusLevelStage.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/attack/FireBulletBase.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap {
namespace {

constexpr int kBonusLevelIndex = 5;  // every fifth index of the cycle but 0 loads the bonus level

class BonusLevelTest : public test::GameUiTest {
 protected:
  void SetUp() override { Boot(kBonusLevelIndex); }
  void Frame() { runtime->Frame(kFrame); }
  engine::Vec2 Screen() const { return runtime->Find<engine::Input>()->ScreenSize(); }

  std::vector<FireBulletBase*> FlyingBullets() {
    std::vector<FireBulletBase*> out;
    runtime->ActiveScene().Visit(false, [&](engine::GameObject& g) {
      if (auto* b = g.GetComponent<FireBulletBase>(); b && b->ProjectileObject() && !g.IsDestroying()) out.push_back(b);
      return true;
    });
    return out;
  }
};

TEST_F(BonusLevelTest, TheFireHandShootsDownThreeChoppersAndTheLevelEndPaysThirtyGold) {
  Frame();
  LevelManager* levels = Resolve<LevelManager>();
  PlayerHandler* player = Resolve<PlayerHandler>();
  engine::Camera* camera = Resolve<engine::Camera>();
  UserDataManager* user = Resolve<UserDataManager>();
  ASSERT_TRUE(levels && player && camera && user);
  Level* level = levels->GetCurrentLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->IsBonusLevel()) << "index " << kBonusLevelIndex << " loads the bonus level";
  // The stage binds itself when it starts, a frame or two after the level copy is spawned.
  RunUntil([&] { return Resolve<BonusLevelStage>() != nullptr; }, 1);
  BonusLevelStage* bonus = Resolve<BonusLevelStage>();
  ASSERT_NE(bonus, nullptr) << "the bonus stage bound itself in the scene container";
  const int goldBefore = user->GetGold();

  TapAt(Screen() * 0.5f);  // a tap starts the level
  FireHand* fire = dynamic_cast<FireHand*>(player->HandFire());
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->IsEnabled()) << "a bonus stage starts with the fire hand";
  EXPECT_FALSE(player->HandIce()->IsEnabled());
  ASSERT_TRUE(bonus->IsSpawning());

  // The speed the fire skin's bullet is authored with, read from a resting copy.
  ASSERT_NE(fire->BulletTemplate(), nullptr);
  engine::GameObject& resting = fire->BulletTemplate()->Spawn(runtime->ActiveScene());
  const float authoredSpeed = resting.GetComponent<FireBulletBase>()->BulletSpeed();
  runtime->ActiveScene().Destroy(resting);

  // The finger goes down and stays down; it follows the chopper nearest the middle of the view,
  // steering by where the shots go (the tracer from the fire point) rather than the crosshair, and
  // leads the chopper by its flight over the bullet's travel time, as a player learns to.
  engine::Vec2 finger = Screen() * 0.5f;
  pointer->PressAt(finger);
  Frame();
  float measuredSpeed = 0;
  int framesPressed = 0;
  for (int i = 0; i < 60 * 25 && bonus->DestroyedChopperAmount < 3 && bonus->IsSpawning(); ++i) {
    if (measuredSpeed == 0) {
      std::vector<FireBulletBase*> flying = FlyingBullets();
      if (!flying.empty()) {
        FireBulletBase& b = *flying.front();
        engine::Handle<FireBulletBase> h(&b);
        const engine::Vec3 from = b.GetTransform().Position();
        Frame();
        ++framesPressed;
        if (h) measuredSpeed = glm::distance(h->GetTransform().Position(), from) / kFrame;
        continue;
      }
    }
    BonusChopperHandler* target = nullptr;
    float best = 1e9f;
    for (const auto& c : bonus->BonusChoppers) {
      if (!c || !c->GetGameObject().ActiveInHierarchy()) continue;
      const engine::Vec3 vp = camera->WorldToViewportPoint(c->GetTransform().Position());
      const float d = vp.z > 0 ? glm::length(engine::Vec2(vp) - engine::Vec2(0.5f)) : 1e9f;
      if (d < best) best = d, target = c.Get();
    }
    if (target && fire->GetFirePoint()) {
      const engine::Transform& fp = *fire->GetFirePoint();
      const engine::Vec3 chopper = target->GetTransform().Position();
      const float range = glm::distance(fp.Position(), chopper);
      const float travel = range / (3 * authoredSpeed);
      const engine::Vec3 lead = chopper + target->GetTransform().Forward() * 6.0f * travel;
      const engine::Vec3 aimed = fp.Position() + fp.Forward() * range;
      const engine::Vec3 want = camera->WorldToViewportPoint(lead);
      const engine::Vec3 have = camera->WorldToViewportPoint(aimed);
      const engine::Vec2 off((want.x - have.x) * Screen().x, (want.y - have.y) * Screen().y);
      finger = glm::clamp(finger + off * 0.25f, engine::Vec2(0), Screen());
      pointer->MoveTo(finger);
    }
    Frame();
    ++framesPressed;
    EXPECT_TRUE(fire->IsEnabled());
  }
  pointer->Release();
  Frame();
  EXPECT_EQ(bonus->DestroyedChopperAmount, 3) << "after " << framesPressed << " pressed frames";
  EXPECT_NEAR(measuredSpeed, 3 * authoredSpeed, 0.01f * authoredSpeed) << "bullets fly three times as fast";
  EXPECT_FALSE(player->HandIce()->IsEnabled()) << "the ice hand never comes on a bonus level";

  // Hands off until the timer runs out; the success panel opens with the rewards.
  RunUntil([&] { return !bonus->IsSpawning(); }, 31);
  EXPECT_FALSE(bonus->IsSpawning()) << "the stage's 30 s ran out";
  EXPECT_EQ(bonus->DestroyedChopperAmount, 3);
  auto successShown = [&] {
    UiManager* ui = Resolve<UiManager>();
    LevelSuccessPanel* panel = ui ? ui->GetView<LevelSuccessPanel>() : nullptr;
    return panel && panel->GetGameObject().ActiveInHierarchy() ? panel : nullptr;
  };
  RunUntil([&] { return successShown() != nullptr; }, 10);
  LevelSuccessPanel* success = successShown();
  ASSERT_NE(success, nullptr) << "the success panel opens when the bonus level ends";
  RunUntil([] { return false; }, 2.5f);  // the continue button pops in after 2 s
  DynamicRewardsHandler& rewards = ViewProbe::Rewards(*success);
  EXPECT_EQ(ViewProbe::RewardAmount(rewards).GetText(), "+30");
  EXPECT_FALSE(ViewProbe::ShatterBonus(*success).GetGameObject().ActiveInHierarchy())
      << "choppers shot down earn no quick-shatter bonus";
  UIGoldPanel& counter = ViewProbe::Balance(*success);
  EXPECT_EQ(counter.ShownGold(), goldBefore) << "nothing else was credited";
  Tap(ViewProbe::Continue(rewards));
  EXPECT_EQ(user->GetGold(), goldBefore + 30) << "10 gold per chopper";
  // The panel stays until its counter shows what the record now holds.
  engine::Handle<UIGoldPanel> live(&counter);
  int lastShown = -1;
  RunUntil([&] {
    if (live) lastShown = Figure(ViewProbe::Gold(*live));
    return gameplayLoads >= 2;
  }, 5);
  EXPECT_EQ(lastShown, goldBefore + 30);
  EXPECT_EQ(runtime->Find<engine::Preferences>()->GetInt("_levelIndex"), kBonusLevelIndex + 1);
  EXPECT_FALSE(log.Contains("[E]"));
}

}  // namespace
}  // namespace coldsnap
