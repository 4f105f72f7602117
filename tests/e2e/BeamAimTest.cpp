// The ice beam as a player aims it: the finger goes down, drags the view onto an enemy and holds
// still. The glove hangs low at the left, but what lies under the centre of the view is what
// freezes: the beam leaves the glove towards the spot the view's centre meets.
#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/render/Camera.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "tests/e2e/PlayerRig.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kScreen(540, 960);
constexpr float kDt = 1.0f / 60;

struct AimCase {
  const char* what;
  Vec3 enemyAt;                           // standing idle, facing the player
  Vec3 aimAt;                             // where the finger puts the view's centre
  BodyPartEnum part;                      // the part there
  std::optional<BodyPartEnum> untouched;  // a part farther from the view's line than the beam's radius
};

TEST(BeamAim, WhatLiesUnderTheViewsCentreIsWhatFreezes) {
  const AimCase cases[] = {
      {"ahead, view on the chest", {0, 0, 7}, {0, 1.3f, 7}, BodyPartEnum::Upper_Body, std::nullopt},
      {"off to the right, view on the head", {3, 0, 9}, {3, 1.75f, 9}, BodyPartEnum::Head, BodyPartEnum::Right_Leg},
      {"close, view down on a shin", {-0.6f, 0, 3.5f}, {-0.7f, 0.35f, 3.5f}, BodyPartEnum::Right_Leg, BodyPartEnum::Head},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyScene s;
    auto& input = s.rt.Emplace<engine::Input>(s.rt);
    auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>(kScreen));
    EnemyHandler* enemy = s.StartLevelWith({c.enemyAt}, "Enemies/Enemy", false).front();
    PlayerRig rig = PlayerRig::Spawn(s, 12);
    ASSERT_TRUE(rig.Ready() && enemy);
    engine::Camera* camera = rig.aim->ViewCamera();
    ASSERT_NE(camera, nullptr);
    s.rt.Frame(kDt);
    EnemyBodyPart* aimed = enemy->GetBodyPart(c.part);
    EnemyBodyPart* away = c.untouched ? enemy->GetBodyPart(*c.untouched) : nullptr;
    ASSERT_TRUE(aimed && (away || !c.untouched));

    rig.ice->Enable();
    const Vec2 down = kScreen * 0.5f;
    pointer.PressAt(down);
    s.rt.Frame(kDt);
    for (int i = 1; i <= 12; ++i) {  // a fifth of a second's drag, then the finger holds still
      pointer.MoveTo(glm::mix(down, rig.FingerFor(c.aimAt, down, kScreen), static_cast<float>(i) / 12));
      s.rt.Frame(kDt);
    }
    for (int i = 0; i < 20; ++i) s.rt.Frame(kDt);  // the camera eases after the aim
    const float before = aimed->CurrentFreezeAmount;
    const float awayBefore = away ? away->CurrentFreezeAmount : 0.0f;
    for (int i = 0; i < 30; ++i) s.rt.Frame(kDt);
    ASSERT_GT(aimed->MaxFreezeAmount, aimed->CurrentFreezeAmount) << "still freezing";

    // Half a second under the beam counts half a second of freeze (at most one frame short).
    EXPECT_NEAR(aimed->CurrentFreezeAmount - before, 0.5f, kDt + 1e-3f);
    if (away) {
      EXPECT_EQ(away->CurrentFreezeAmount, awayBefore);
    }
    // The beam ends on the body, where its sphere first touches it around the view's line.
    const Vec3 end = rig.ice->GetFreezer()->EndPoint()->Position();
    const Vec3 eye = camera->GetTransform().Position();
    const Vec3 ahead = glm::normalize(camera->GetTransform().Forward());
    const float offLine = glm::length(glm::cross(end - eye, ahead));
    EXPECT_LT(offLine, rig.ice->overlapSphereSize + 0.05f);
    EXPECT_GT(end.y, 0.05f) << "not on the roof";
  }
}

TEST(BeamAim, WithNothingUnderTheViewTheBeamEndsAtFullReachOnTheViewsLine) {
  EnemyScene s;
  auto& input = s.rt.Emplace<engine::Input>(s.rt);
  auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>(kScreen));
  s.StartLevelWith({{8, 0, 2}}, "Enemies/Enemy", false);  // far off to the side
  PlayerRig rig = PlayerRig::Spawn(s, 9);
  ASSERT_TRUE(rig.Ready());
  engine::Camera* camera = rig.aim->ViewCamera();
  s.rt.Frame(kDt);
  rig.ice->Enable();
  // Looking up a little at the sky over the roof, finger held still.
  pointer.PressAt(kScreen * 0.5f);
  s.rt.Frame(kDt);
  pointer.MoveTo(kScreen * 0.5f - Vec2(0, 60));
  for (int i = 0; i < 30; ++i) s.rt.Frame(kDt);
  const Vec3 eye = camera->GetTransform().Position();
  const Vec3 spot = eye + glm::normalize(camera->GetTransform().Forward()) * 9.0f;
  const Vec3 fp = rig.ice->firePoint->Position();
  engine::LineRenderer* line = rig.ice->GetFreezer()->LineRenderer();
  EXPECT_NEAR(glm::length(line->GetPosition(1) - line->GetPosition(0)), 9.0f, 1e-3f) << "the reach is kept";
  const Vec3 dir = glm::normalize(line->GetPosition(1) - fp);
  EXPECT_GT(glm::dot(dir, glm::normalize(spot - fp)), 0.9999f) << "towards the view's spot at full reach";
  EXPECT_GT(glm::dot(glm::normalize(rig.ice->firePoint->Forward()), dir), 0.9999f) << "the fire point faces along the beam";
}

TEST(BeamAim, TheFireHandsShotsGoWhereTheViewsCentreMeetsTheStatue) {
  // After the freeze the player may just keep the finger where it was: the shots must still meet
  // what the view's centre is on, though the glove hangs low at the right.
  EnemyScene s;
  auto& input = s.rt.Emplace<engine::Input>(s.rt);
  auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>(kScreen));
  EnemyHandler* enemy = s.StartLevelWith({{0, 0, 9}}, "Enemies/Enemy", false).front();
  PlayerRig rig = PlayerRig::Spawn(s, 12);
  ASSERT_TRUE(rig.Ready() && enemy);
  engine::Camera* camera = rig.aim->ViewCamera();
  ASSERT_NE(camera, nullptr);
  s.rt.Frame(kDt);
  rig.fire->Enable();
  const Vec2 down = kScreen * 0.5f;
  pointer.PressAt(down);
  s.rt.Frame(kDt);
  const Vec3 chest(0, 1.3f, 9);
  for (int i = 1; i <= 12; ++i) {
    pointer.MoveTo(glm::mix(down, rig.FingerFor(chest, down, kScreen), static_cast<float>(i) / 12));
    s.rt.Frame(kDt);
  }
  for (int i = 0; i < 20; ++i) s.rt.Frame(kDt);
  // Where the shot's line crosses the enemy's depth: on the body, near the view's line.
  const Vec3 fp = rig.fire->firePoint->Position();
  const Vec3 dir = glm::normalize(rig.fire->firePoint->Forward());
  ASSERT_GT(dir.z, 0.1f);
  const Vec3 atDepth = fp + dir * ((9.0f - fp.z) / dir.z);
  const Vec3 eye = camera->GetTransform().Position();
  const Vec3 ahead = glm::normalize(camera->GetTransform().Forward());
  const Vec3 viewAtDepth = eye + ahead * ((9.0f - eye.z) / ahead.z);
  EXPECT_LT(glm::length(atDepth - viewAtDepth), 0.35f) << atDepth.x << "," << atDepth.y << " vs " << viewAtDepth.x << "," << viewAtDepth.y;
  EXPECT_GT(atDepth.y, 0.6f) << "over the roof, on the body";
}

}  // namespace
}  // namespace coldsnap::test
