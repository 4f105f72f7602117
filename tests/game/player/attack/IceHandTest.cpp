#include <gtest/gtest.h>

#include "tests/game/player/attack/HandsFixture.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec3;

TEST(IceHand, BeamRunsToFullReachWhenItTouchesNothingAndHasNoLengthAtReachZero) {
  for (float distance : {6.0f, 0.0f}) {
    SCOPED_TRACE(distance);
    HandsFixture f;
    IceHand& hand = f.BuildIceHand(distance);
    hand.Enable();
    f.Press();
    f.Frame();
    engine::LineRenderer* line = hand.GetFreezer()->LineRenderer();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Enabled());
    EXPECT_NEAR(glm::length(line->GetPosition(1) - line->GetPosition(0)), distance, 1e-4f);
    EXPECT_NEAR(hand.GetFreezer()->EndPoint()->Position().z, distance, 1e-4f);
  }
}

TEST(IceHand, BeamStopsAtTheFirstTouchAndFreezesEachTouchedColliderOncePerFrame) {
  HandsFixture f;
  auto& near = f.Target<BeamTarget>(Vec3(0, 0, 3));
  auto& far = f.Target<BeamTarget>(Vec3(0, 0, 6));
  IceHand& hand = f.BuildIceHand(10);
  hand.Enable();
  f.Press();
  f.Frames(5);
  // The sphere passes through both: each is told once a frame.
  EXPECT_EQ(near.freezes, 5);
  EXPECT_EQ(far.freezes, 5);
  EXPECT_NEAR(hand.GetFreezer()->EndPoint()->Position().z, 2.5f, 1e-3f);  // the near box's face
  f.Release();
  f.Frames(3);
  EXPECT_EQ(near.freezes, 5);
  EXPECT_FALSE(hand.GetFreezer()->LineRenderer()->Enabled());
}

TEST(IceHand, ShardsMeltInOneAndAHalfSecondsUnlessTheyStickToAProjectile) {
  HandsFixture f;
  f.Target<BeamTarget>(Vec3(-2, 0, 3));
  auto& projectile = f.Target<IFreezePieceStickable>(Vec3(2, 0, 3), 0, "Projectile");
  f.Target<BeamTarget>(Vec3(0, 0, 3), 5, "NoShards");  // a layer outside the freezer's
  IceHand& hand = f.BuildIceHand(10);
  hand.GetFreezer()->layerMask = {"Default"};
  hand.Enable();
  // Sweep over the three in one frame each: aim straight at each target from the origin.
  engine::Transform& fp = *hand.firePoint;
  auto beamAt = [&](Vec3 target) {
    fp.SetRotation(engine::LookRotation(glm::normalize(target)));
    f.Press();
    f.Frame();
    f.Release();
    f.Frame();
  };
  beamAt(Vec3(-2, 0, 3));
  beamAt(Vec3(2, 0, 3));
  beamAt(Vec3(0, 0, 3));
  EXPECT_EQ(f.Count("Shard"), 2);  // none on the layer outside the mask
  EXPECT_EQ(projectile.GetTransform().ChildCount(), 1);
  f.Frames(static_cast<int>(1.5f / FreezeFixture::kDt) - 8);
  EXPECT_EQ(f.Count("Shard"), 2);
  f.Frames(6);
  EXPECT_EQ(f.Count("Shard"), 1);  // only the stuck one is left
  EXPECT_EQ(projectile.GetTransform().ChildCount(), 1);
}

TEST(IceHand, ReleasingWhileDisabledStillHidesAVisibleBeam) {
  HandsFixture f;
  IceHand& hand = f.BuildIceHand(5);
  hand.Enable();
  f.Press();
  f.Frame();
  ASSERT_TRUE(hand.GetFreezer()->LineRenderer()->Enabled());
  // Switched off behind the hand's back (as by a skin change), then the hand is put away mid-press.
  hand.IHand::Disable();
  f.Release();
  f.Frame();
  EXPECT_FALSE(hand.GetFreezer()->LineRenderer()->Enabled());
  EXPECT_FALSE(hand.firePoint->GetGameObject().ActiveSelf());
}

TEST(IceHand, StartsTheLoopingBeamSoundOncePerPressAndStopsItOnRelease) {
  HandsFixture f;
  AudioManager& audio = f.Audio();
  IceHand& hand = f.BuildIceHand(5);
  hand.Enable();
  for (int press = 0; press < 2; ++press) {
    f.Press();
    f.Frames(10);
    EXPECT_TRUE(audio.IsAudioPlaying(AudioType::FrostBeam));
    // Asked every frame, a looping sound would take a new source each time.
    EXPECT_EQ(audio.SourceCount(), 1u) << "press " << press;
    f.Release();
    f.Frame();
    EXPECT_FALSE(audio.IsAudioPlaying(AudioType::FrostBeam));
  }
}

TEST(Freezer, WearsTheLookOfTheEquippedSkinsLaserIdAndItsTint) {
  HandsFixture f;
  IceHand& hand = f.BuildIceHand(5);
  Freezer& freezer = *hand.GetFreezer();
  auto& second = f.Scene().CreateObject("Beam3", &hand.GetTransform());
  auto& creator3 = second.AddComponent<IceCreator>();
  creator3._id = 3;
  freezer.iceCreators.emplace_back(creator3);
  const auto& ice = f.shop->GetAllIceShopData();
  ASSERT_GT(ice.size(), 3u);
  f.shop->RVItem(ice[3], 3);
  f.shop->EquipItem(ice[3], 3);  // raises OnItemEquipped
  EXPECT_EQ(freezer.SelectedIceCreator(), &creator3);
  EXPECT_TRUE(second.ActiveSelf());
  EXPECT_FALSE(freezer.iceCreators[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(freezer.SelectedIceColor().r, ice[3].IceFreezeColor.r);
}

}  // namespace
}  // namespace coldsnap::test
