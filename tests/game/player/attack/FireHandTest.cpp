#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Haptics.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "game/enemies/Debris.hpp"
#include "game/levels/Level.hpp"
#include "tests/game/player/attack/HandsFixture.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec3;

// 16 frames of 1/64 s: the interval is reached exactly.
constexpr float kRate = 16 * FreezeFixture::kDt;

TEST(FireHand, FiresOnTheFirstPressedFrameThenOncePerGatheredIntervalOfPressedTimeOnly) {
  HandsFixture f;
  FireHand& hand = f.BuildFireHand(kRate);
  hand.Enable();
  f.Press();
  f.Frame();
  EXPECT_EQ(f.Count("Bullet"), 1) << "the counter starts full";
  f.Frames(15);
  EXPECT_EQ(f.Count("Bullet"), 1);
  f.Frame();
  EXPECT_EQ(f.Count("Bullet"), 2);
  f.Release();
  f.Frames(100);  // a long pause counts nothing
  EXPECT_EQ(f.Count("Bullet"), 2);
  // Four taps of a quarter interval each add up to one bullet, on the last tapped frame.
  for (int tap = 0; tap < 4; ++tap) {
    f.Press();
    f.Frames(4);
    EXPECT_EQ(f.Count("Bullet"), tap < 3 ? 2 : 3) << "tap " << tap;
    f.Release();
    f.Frames(20);
  }
}

TEST(FireHand, EveryBulletGivesOneLightPulseUnlessHapticsAreOff) {
  HandsFixture f;
  const engine::HapticDevice& haptics = f.run.Haptics();
  FireHand& hand = f.BuildFireHand(kRate);
  hand.Enable();
  f.Press();
  f.Frames(33);  // bullets on frames 1, 17 and 33
  EXPECT_EQ(f.Count("Bullet"), 3);
  EXPECT_EQ(haptics.PulseCount(engine::HapticPulse::Light), 3);
  EXPECT_EQ(haptics.PulseCount(engine::HapticPulse::Medium), 0);
  EXPECT_TRUE(f.log.Contains("Haptics => light impact"));
  engine::Haptics::SetActive(false);
  f.Frames(16);
  EXPECT_EQ(f.Count("Bullet"), 4) << "the switch silences the pulse, not the shot";
  EXPECT_EQ(haptics.PulseCount(engine::HapticPulse::Light), 3);
}

TEST(FireHand, HoldingThroughManyIntervalsInOneLongFrameFiresOneBullet) {
  HandsFixture f;
  FireHand& hand = f.BuildFireHand(0.01f);
  hand.Enable();
  f.Press();
  f.rt.Frame(0.1f);  // ten intervals' worth of time: still one bullet, and the surplus is dropped
  EXPECT_EQ(f.Count("Bullet"), 1);
  EXPECT_EQ(hand.FireCounter(), 0.0f);
}

TEST(FireHand, WearsTheEquippedFireSkinsBullet) {
  HandsFixture f;
  FireHand& hand = f.BuildFireHand(kRate, /*plainBullet=*/false);
  const ShopData* skin = f.shop->GetEquippedItem(ShopItemType::Fire);
  ASSERT_NE(skin, nullptr);
  auto expected = f.assets.LoadTemplate(skin->FireVFXPrefab);
  ASSERT_TRUE(expected);
  EXPECT_EQ(hand.BulletTemplate(), *expected);
}

// A bullet fired from the origin along +Z at a target whose origin is 10 m ahead.
struct Flight {
  bool bonus;
  float hitAfter;  // seconds: distance / speed
};

class FireBulletFlight : public ::testing::TestWithParam<Flight> {};

TEST_P(FireBulletFlight, AppliesItsHitAfterTheTravelTimeToTheTargetsOrigin) {
  HandsFixture f;
  auto& levelObj = f.Scene().CreateObject("Level");
  auto& level = levelObj.AddComponent<Level>();
  level._isBonusLevel = GetParam().bonus;
  f.run.InjectOne(level);
  f.levelManager->InitializeWith(level);
  auto& target = f.Target<ShotTarget>(Vec3(0, 0, 10));
  auto& spawn = f.Scene().CreateObject("Muzzle");
  auto& bullet = f.Bullet();
  bullet.Initialize(f.levelManager, &f.events);
  EXPECT_FLOAT_EQ(bullet.BulletSpeed(), GetParam().bonus ? 30.0f : 10.0f);
  bullet.Fire(spawn.GetTransform());
  const int before = static_cast<int>(GetParam().hitAfter / FreezeFixture::kDt) - 2;
  f.Frames(before);
  EXPECT_EQ(target.hits, 0);
  f.Frames(4);
  EXPECT_EQ(target.hits, 1);
  EXPECT_NEAR(target.at.z, 9.5f, 1e-3f);  // the point the ray met, on the box's face
  f.Frame();
  EXPECT_EQ(f.Count("Bullet"), 0) << "the bullet ends at its first applied hit";
}

INSTANTIATE_TEST_SUITE_P(NormalAndBonus, FireBulletFlight,
                         ::testing::Values(Flight{false, 1.0f}, Flight{true, 1.0f / 3.0f}));

// A statue frozen at arm's length has the muzzle inside its ice: a ray does not meet what it starts
// in, so the bullet strikes it where it is, at once and once.
TEST(FireBullet, StrikesATargetItIsFiredFromInside) {
  HandsFixture f;
  auto& target = f.Target<ShotTarget>(Vec3(0, 0, 0.2f));  // a 1 m box around the muzzle
  auto& spawn = f.Scene().CreateObject("Muzzle");
  auto& bullet = f.Bullet();
  bullet.Initialize(nullptr, nullptr);
  bullet.Fire(spawn.GetTransform());
  f.Frames(2);
  EXPECT_EQ(target.hits, 1);
  EXPECT_LT(target.at.z, 0.4f) << "struck where the bullet was, not on the box's far face";
  f.Frames(10);
  EXPECT_EQ(target.hits, 1);
}

// Loose pieces between the muzzle and a statue are for the look: the bullet flies through them and
// strikes the statue on time; where they are drawn, the one it passes is pushed aside. (The statue
// stands beyond the look-ahead from where the piece is: a bullet ended on the piece never sees it.)
TEST(FireBullet, FliesThroughDebrisAndStrikesWhatIsBehindIt) {
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "nothing drawn");
    HandsFixture f;
    f.rt.SetDrawn(drawn);
    auto& target = f.Target<ShotTarget>(Vec3(0, 0, 20));
    auto& piece = f.Scene().CreateObject("Piece");
    piece.SetActive(false);  // made debris before it wakes, as a shattered set does it
    piece.GetTransform().SetPosition(Vec3(0, 0, 2));
    piece.GetTransform().SetLocalScale(Vec3(0.3f));
    piece.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    piece.AddComponent<engine::BoxCollider>();
    piece.AddComponent<BodyPiece>();
    debris::Loosen(piece);
    piece.SetActive(true);
    auto& spawn = f.Scene().CreateObject("Muzzle");
    auto& bullet = f.Bullet();
    bullet.Initialize(nullptr, nullptr);
    bullet.Fire(spawn.GetTransform());
    f.Frames(static_cast<int>(0.3f / FreezeFixture::kDt));  // 10 m/s: past the piece
    const Vec3 push = piece.GetComponent<engine::Rigidbody>()->Velocity();
    if (drawn)
      EXPECT_GT(push.z, 1.0f) << "pushed on along the shot";
    else
      EXPECT_EQ(push, Vec3(0.0f)) << "no body where nothing is drawn";
    f.Frames(static_cast<int>(1.7f / FreezeFixture::kDt) - 3);
    EXPECT_EQ(target.hits, 0);
    f.Frames(5);
    EXPECT_EQ(target.hits, 1) << "the statue behind is struck after the full flight";
    EXPECT_NEAR(target.at.z, 19.5f, 1e-3f);
  }
}

TEST(FireBullet, SchedulesEachColliderOnceAndEndsAfterFiveSecondsWhenItHitsNothing) {
  HandsFixture f;
  auto& spawn = f.Scene().CreateObject("Muzzle");
  spawn.GetTransform().SetRotation(engine::LookRotation(Vec3(0, 1, 0), Vec3(0, 0, 1)));  // straight up
  auto& bullet = f.Bullet();
  bullet.Initialize(nullptr, nullptr);
  bullet.Fire(spawn.GetTransform());
  bullet.Fire(spawn.GetTransform());  // a bullet fires once
  f.Frames(static_cast<int>(5.0f / FreezeFixture::kDt) - 2);
  EXPECT_EQ(f.Count("Bullet"), 1);
  f.Frames(3);
  EXPECT_EQ(f.Count("Bullet"), 0);
}

}  // namespace
}  // namespace coldsnap::test

namespace coldsnap::test {
namespace {

TEST(AttackTemplates, EveryFireSkinsBulletAndEveryIceSkinsBeamLoadsAndCarriesItsBehaviour) {
  HandsFixture f;
  for (const ShopData& skin : f.shop->GetAllFireShopData()) {
    SCOPED_TRACE(skin.FireVFXPrefab);
    auto t = f.assets.LoadTemplate(skin.FireVFXPrefab);
    ASSERT_TRUE(t);
    auto& b = *(*t)->Spawn(f.Scene()).GetComponent<FireBulletBase>();
    EXPECT_NE(b._projectileEffectPrefab, nullptr);
    EXPECT_NE(b._impactEffectPrefab, nullptr);
  }
  for (const ShopData& skin : f.shop->GetAllIceShopData()) {
    const std::string path = "Beams/IceBeam_" + std::to_string(skin.IceLaserId);
    SCOPED_TRACE(path);
    auto t = f.assets.LoadTemplate(path);
    ASSERT_TRUE(t);
    auto* creator = (*t)->Spawn(f.Scene()).GetComponent<IceCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->ID(), skin.IceLaserId);
    EXPECT_NE(creator->LineRenderer(), nullptr);
    EXPECT_NE(creator->EndPoint(), nullptr);
    EXPECT_EQ(creator->icePiecesPrefab.size(), 3u);
  }
  EXPECT_FALSE(f.log.Contains("assets/resources")) << "no file was refused";
}

}  // namespace
}  // namespace coldsnap::test
