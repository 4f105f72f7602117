/*
 * Pins down how body parts freeze, how their ice shells grow, and how parts and shells break off.
 * A freeze request is gathered during a frame and applied when the frame runs, while the immediate
 * variants take effect inside the call; either way the amount drives the shell scale and the
 * completion event. Each test builds enemies through FreezeFixture, runs one frame so that they
 * start, and then acts on them. Frames last 1/64 s, which lets accumulated times be compared for
 * exact equality.
 */
#include <gtest/gtest.h>

#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

// Counts a part's events from the moment of construction, so building it late leaves earlier
// events out. The handlers capture `this`, so the object must stay where it was built for as long
// as the part can raise events.
struct PartEvents {
  int freezed = 0, freezing = 0, changed = 0;
  explicit PartEvents(EnemyBodyPart& p) {
    p.BodyPartFreezed.Subscribe([this](EnemyBodyPart&) { ++freezed; });
    p.BodyPartFreezing.Subscribe([this](EnemyBodyPart&) { ++freezing; });
    p.FreezeAmountChanged.Subscribe([this](EnemyBodyPart&) { ++changed; });
  }
};

TEST(FreezeModel, ShellsStartActiveAtZeroScale) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head});
  f.Frame();
  for (const auto& ice : FreezeFixture::Part(enemy, 0).bodyIces) {
    EXPECT_TRUE(ice->GetGameObject().ActiveSelf());
    EXPECT_EQ(ice->GetTransform().LocalScale(), engine::Vec3(0.0f));
  }
}

TEST(FreezeModel, BeamHeldForTheFullDurationCompletesOnTheFrameThatReachesIt) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head}, 2, 0.5f);
  auto& part = FreezeFixture::Part(enemy, 0);
  PartEvents ev(part);
  // This frame lets the part start without a request, so pass 1 of the loop is the first to add
  // freezing time.
  f.Frame();  // start
  const int frames = static_cast<int>(0.5f / FreezeFixture::kDt);  // 32
  int completedOn = -1;
  // Five frames beyond completion show that further requests raise no second completion.
  for (int i = 1; i <= frames + 5; ++i) {
    part.Freeze();
    f.Frame();
    if (completedOn < 0 && ev.freezed == 1) completedOn = i;
  }
  // After pass i the amount is i/64, so 32/64 reaches 0.5 on pass 32 exactly. A frame length that
  // is not exact in binary could land one frame off.
  EXPECT_EQ(completedOn, frames);
  EXPECT_EQ(ev.freezed, 1);
  EXPECT_TRUE(part.HasCompletelyFreezed());
  EXPECT_EQ(part.CurrentFreezeAmount, part.MaxFreezeAmount);
  // Two shells give two flakes, and the five extra frames add none.
  EXPECT_EQ(f.SnowCount(), 2) << "snow once per shell";
  // The beam stays on the frozen part: freezing and amount events go on, the amount stays.
  EXPECT_EQ(ev.freezing, frames + 5);
  EXPECT_EQ(ev.changed, frames + 5);
  EXPECT_FLOAT_EQ(part.FreezedPercentage(), 100);
  const auto& ice = part.bodyIces[0];
  EXPECT_EQ(ice->GetTransform().LocalScale(), ice->FinalScale());
}

TEST(FreezeModel, ManyRequestsInOneFrameAddOneFrameAndNoRequestAddsNothing) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f);
  auto& part = FreezeFixture::Part(enemy, 0);
  f.Frame();
  // Freeze only records a request: five calls still add a single 1/64. The second frame, run
  // without a call, shows that the request does not carry over.
  for (int i = 0; i < 5; ++i) part.Freeze();
  f.Frame();
  EXPECT_EQ(part.CurrentFreezeAmount, FreezeFixture::kDt);
  f.Frame();
  EXPECT_EQ(part.CurrentFreezeAmount, FreezeFixture::kDt);
  // Shells grow linearly with the fraction.
  const auto& ice = part.bodyIces[0];
  const float fraction = FreezeFixture::kDt / 0.5f;
  // One frame is (1/64) / 0.5 = 1/32 of the duration, so the shell stands at 0.03125 of its final
  // height.
  EXPECT_NEAR(ice->GetTransform().LocalScale().y, ice->FinalScale().y * fraction, 1e-6f);
}

TEST(FreezeModel, FreezeImmediatelyByOvershootsTheMaximum) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f);
  auto& part = FreezeFixture::Part(enemy, 0);
  PartEvents ev(part);
  f.Frame();
  // The argument is a fraction of the maximum, not seconds: 0.8 leaves the part unfinished, and
  // 0.4 more brings it to 1.2. Nothing clamps the sum, so the shell also grows to 1.2 times its
  // final scale. No frame is needed in between.
  part.FreezeImmediatelyBy(0.8f);
  EXPECT_FALSE(part.HasCompletelyFreezed());
  part.FreezeImmediatelyBy(0.4f);
  EXPECT_NEAR(part.FreezedPercentage(), 120, 1e-3);
  EXPECT_TRUE(part.HasCompletelyFreezed());
  EXPECT_EQ(ev.freezed, 1);
  const auto& ice = part.bodyIces[0];
  EXPECT_NEAR(ice->GetTransform().LocalScale().z, ice->FinalScale().z * 1.2f, 1e-5f);
}

TEST(FreezeModel, FreezeAllImmediatelySkipsFrozenPartsAndAddsToTheRest) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head, BodyPartEnum::Upper_Body, BodyPartEnum::Left_Leg}, 1, 0.5f);
  f.Frame();
  FreezeFixture::Part(enemy, 0).FreezeImmediately();
  // The counters are attached after the head has frozen, so its own completion is not counted and
  // a later one would show up as 1.
  PartEvents head(FreezeFixture::Part(enemy, 0)), body(FreezeFixture::Part(enemy, 1));
  enemy.FreezeAllImmediatelyBy(0.4f);
  EXPECT_EQ(head.freezing, 0);
  EXPECT_NEAR(FreezeFixture::Part(enemy, 1).FreezedPercentage(), 40, 1e-3);
  enemy.FreezeAllImmediately();
  EXPECT_EQ(head.freezed, 0) << "no second completion for a part already frozen";
  EXPECT_EQ(body.freezed, 1);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(FreezeFixture::Part(enemy, i).HasCompletelyFreezed());
}

TEST(FreezeModel, ExplodeThrowsEveryShellOutwardAndDestroysOnce) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head, BodyPartEnum::Right_Arm, BodyPartEnum::Upper_Body}, 2, 0.5f,
                             engine::Vec3(3, 0, 5));
  f.Frame();
  enemy.FreezeAllImmediately();
  enemy.Explode();
  // The repeated call must change nothing: the enemy is already dead, so its destruction is
  // counted once.
  enemy.Explode();
  EXPECT_EQ(enemy.destroyed, 1);
  EXPECT_TRUE(enemy.IsDead);
  f.Frame();
  for (const auto& part : enemy._enemyBodyParts) {
    EXPECT_TRUE(part->IsExploded);
    for (const auto& ice : part->bodyIces) {
      EXPECT_TRUE(ice->IsDead);
      auto* rb = ice->GetComponent<engine::Rigidbody>();
      // The shells were built kinematic and without gravity; exploding has to undo both before
      // they can fly and fall.
      EXPECT_FALSE(rb->IsKinematic());
      EXPECT_TRUE(rb->UseGravity());
      // The enemy stands at (3, 0, 5) so that the direction must be taken from the enemy and not
      // from the world origin. A shell at x 2.8 has to fly towards -x, whereas a throw away from
      // the origin would send it towards +x.
      const engine::Vec3 away = ice->GetTransform().Position() - enemy.GetTransform().Position();
      EXPECT_GT(glm::dot(engine::Vec3(rb->Velocity().x, 0, rb->Velocity().z), engine::Vec3(away.x, 0, away.z)), 0)
          << "thrown away from the enemy";
    }
  }
}

TEST(FreezeModel, BodyPartForwardsOneHitAndOnlyToAnEnemyThatTakesThem) {
  FreezeFixture f;
  auto& ground = f.BuildEnemy({BodyPartEnum::Head});
  ground.TakeBodyPartHits();
  auto& flyer = f.BuildEnemy({BodyPartEnum::Head});
  f.Frame();
  FreezeFixture::Part(ground, 0).Hit(engine::Vec3(1, 2, 3));
  // The first hit kills the part, so the same hit again is not forwarded.
  FreezeFixture::Part(ground, 0).Hit(engine::Vec3(1, 2, 3));
  FreezeFixture::Part(flyer, 0).Hit(engine::Vec3(1, 2, 3));
  EXPECT_EQ(ground.hits, 1);
  EXPECT_EQ(ground.lastHit, engine::Vec3(1, 2, 3));
  EXPECT_EQ(flyer.hits, 0);
  // The part dies even when its enemy does not take the hit.
  EXPECT_TRUE(FreezeFixture::Part(flyer, 0).IsDead);
}

TEST(FreezeModel, AttachedShellPassesTheHitOnAndALooseShellIsOnlyPushed) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Upper_Body}, 1);
  f.Frame();
  BodyIce& ice = *FreezeFixture::Part(enemy, 0).bodyIces[0];
  ice.Hit(engine::Vec3(0, 0, -5));
  // TakeBodyPartHits was not called here, so a hit on an attached shell reaches the enemy without
  // depending on that flag.
  EXPECT_EQ(enemy.hits, 1);
  ice.Release();
  EXPECT_EQ(enemy.destroyed, 0) << "a release destroys nothing";
  // The hit point lies one unit to the -x side of the shell, so the push runs along +x.
  ice.Hit(ice.GetTransform().Position() + engine::Vec3(-1, 0, 0));
  EXPECT_EQ(enemy.hits, 1);
  EXPECT_NEAR(ice.GetComponent<engine::Rigidbody>()->Velocity().x, 10, 1e-3) << "pushed at _throwForceAmount";
}

TEST(FreezeModel, ExplodeBodyPartByWhichPartWasHit) {
  FreezeFixture f;
  auto& enemy = f.BuildEnemy({BodyPartEnum::Upper_Body, BodyPartEnum::Head, BodyPartEnum::Left_Arm,
                              BodyPartEnum::Right_Leg});
  f.Frame();
  // The head comes first because hitting the upper body afterwards blows it off, which would hide
  // a wrong reaction here.
  enemy.ExplodeBodyPart(FreezeFixture::Part(enemy, 1), engine::Vec3(0.0f));  // head: nothing
  EXPECT_FALSE(FreezeFixture::Part(enemy, 1).IsExploded);
  // A hit on the upper body throws off the head and the arm but leaves the body itself and the leg
  // in place.
  enemy.ExplodeBodyPart(FreezeFixture::Part(enemy, 0), engine::Vec3(0.0f));  // upper body
  EXPECT_FALSE(FreezeFixture::Part(enemy, 0).IsExploded);
  EXPECT_TRUE(FreezeFixture::Part(enemy, 1).IsExploded);
  EXPECT_TRUE(FreezeFixture::Part(enemy, 2).IsExploded);
  EXPECT_FALSE(FreezeFixture::Part(enemy, 3).IsExploded);
  EXPECT_EQ(enemy.destroyed, 1) << "thrown shells destroy the enemy, once";
  // The enemy is already destroyed by now, yet a leg hit still releases the parts that were left,
  // the upper body included.
  enemy.ExplodeBodyPart(FreezeFixture::Part(enemy, 3), engine::Vec3(0.0f));  // a leg: every part lets go
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(FreezeFixture::Part(enemy, i).IsExploded);
}

TEST(FreezeModel, IceTakesTheEquippedIceSkinsColourAndFollowsEquips) {
  FreezeFixture f;
  auto& a = f.BuildEnemy({BodyPartEnum::Head});
  auto& b = f.BuildEnemy({BodyPartEnum::Head});
  f.Frame();  // starts: colour of entry 0
  const auto& skins = f.shop->GetAllIceShopData();
  ASSERT_GE(skins.size(), 2u);
  auto light = [](EnemyBase& e) {
    return e._enemyBodyParts[0]->bodyIces[0]->GetComponent<engine::MeshRenderer>()->GetMaterial().GetColor("_Light");
  };
  EXPECT_EQ(light(a), skins[0].IceFreezeColor);
  f.shop->RVItem(skins[1], 1);  // only an owned skin can be worn
  f.shop->EquipItem(skins[1], 1);
  // No frame runs after the equip, so the new colour has to reach enemies that have already
  // started within the call itself.
  EXPECT_EQ(a.FreezeColor(), skins[1].IceFreezeColor);
  EXPECT_EQ(light(a), skins[1].IceFreezeColor);
  EXPECT_EQ(light(b), skins[1].IceFreezeColor);
  // Every shell is built from this one material, so each renderer must tint its own instance.
  EXPECT_EQ(f.iceMaterial->GetColor("_Light"), engine::Color::White()) << "shared material untouched";
}

}  // namespace
}  // namespace coldsnap::test
