#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/enemies/looks/IceLook.hpp"
#include "tests/e2e/EnemyScene.hpp"

namespace coldsnap::test {
namespace {

TEST(EnemyScene, GroundEnemyRunsAtThePlayerAndKillsItAtTheHitFrame) {
  EnemyScene s;
  EnemyHandler& e = *s.StartLevelWith({{1, 0, 9}})[0];
  auto& animator = *e.GetComponent<engine::Animator>();
  std::string stateAtDeath;
  float clipTimeAtDeath = -1;
  s.player->PlayerDead.Subscribe([&] {
    stateAtDeath = std::string(animator.CurrentStateName(0));
    clipTimeAtDeath = animator.NormalizedTime(0);
  });
  float startZ = e.GetTransform().Position().z;
  int frames = 0;
  for (; frames < 600 && !e.HasAttacked(); ++frames) s.Frame();
  ASSERT_TRUE(e.HasAttacked());
  EXPECT_LT(e.GetTransform().Position().z, startZ - 6);  // it ran the length of the roof
  EXPECT_NEAR(static_cast<float>(frames) * FreezeFixture::kDt, 7.4f / 3.7f, 0.25f);  // at the stage's 3.7 m/s
  EXPECT_EQ(s.deaths, 0);
  for (int i = 0; i < 128 && s.deaths == 0; ++i) s.Frame();
  EXPECT_EQ(s.deaths, 1);
  // The template's axe is a medium weapon; its swing lands at 0.62 s of the 1.3 s clip.
  EXPECT_EQ(stateAtDeath, "AttackMedium");
  EXPECT_GT(clipTimeAtDeath, 0.35f);
  EXPECT_LT(clipTimeAtDeath, 0.6f);
  EXPECT_TRUE(s.player->IsDead());
}

TEST(EnemyScene, FrozenEveryFrameItSlowsStiffensStandsAsAStatueAndShattersIntoFallingPieces) {
  EnemyScene s;
  EnemyHandler& e = *s.StartLevelWith({{0, 0, 40}})[0];
  EnemyBodyPart* legs[] = {e.GetBodyPart(BodyPartEnum::Left_Leg), e.GetBodyPart(BodyPartEnum::Right_Leg)};
  ASSERT_TRUE(legs[0] && legs[1]);
  s.Frame();
  const float fullSpeed = e.MovementSpeed;
  EXPECT_FLOAT_EQ(fullSpeed, 3.7f);
  float lastSpeed = fullSpeed;
  bool slowedEveryFrame = true;
  int frames = 0;
  // The beam on both legs: 1 s of freeze per second each; once they are solid the freeze spreads.
  for (; frames < 12 * 64 && !e.HasCompletelyFreezed(); ++frames) {
    for (auto* leg : legs) leg->Freeze();
    s.Frame();
    if (frames > 2 && e.MovementSpeed > lastSpeed) slowedEveryFrame = false;
    lastSpeed = e.MovementSpeed;
    if (frames == 3 * 64) {
      EXPECT_TRUE(e.IsCrawling());  // both legs stiff when the first passed half
      EXPECT_NEAR(e.MovementSpeed, 0.3f + 0.8f * 3.4f, 0.03f);  // legs at 60 %, the rest at 0: 20 % on average
    }
  }
  EXPECT_TRUE(slowedEveryFrame);
  ASSERT_TRUE(e.HasCompletelyFreezed());
  EXPECT_NEAR(static_cast<float>(frames) * FreezeFixture::kDt, 10, 0.1f);  // 5 s for the legs, 5 s for the rest
  EXPECT_EQ(s.freezeReports, 1);
  EXPECT_EQ(s.deaths, 0);

  // A statue: it stands still, its skin and weapon give way to the ice, the beam goes on.
  const engine::Vec3 statue = e.GetTransform().Position();
  for (int i = 0; i < 64; ++i) {
    for (auto* leg : legs) leg->Freeze();
    s.Frame();
  }
  EXPECT_EQ(e.GetTransform().Position(), statue);
  EXPECT_EQ(s.freezeReports, 1);
  EXPECT_EQ(e.SkinSelector()->SelectedSkinClass()->GetGameObject().ActiveSelf(), false);

  e.GetBodyPart(BodyPartEnum::Upper_Body)->Hit(statue + engine::Vec3(0, 1.2f, -0.3f));
  EXPECT_FALSE(e.GetGameObject().ActiveSelf());
  EXPECT_EQ(s.destroyReports, 1);
  BodyParticle* body = s.Scene().FindFirst<BodyParticle>();
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(body->BodyPieces().empty());
  float startHeight = 0;
  for (const auto& p : body->BodyPieces()) startHeight += p->GetTransform().Position().y;
  for (int i = 0; i < 2 * 64; ++i) s.Frame();
  float endHeight = 0, lowest = 1e9f;
  for (const auto& p : body->BodyPieces()) {
    endHeight += p->GetTransform().Position().y;
    lowest = std::min(lowest, p->GetTransform().Position().y);
  }
  EXPECT_LT(endHeight, startHeight - 0.5f * static_cast<float>(body->BodyPieces().size()));
  EXPECT_GT(lowest, -0.5f);  // on the roof, not through it
  EXPECT_EQ(s.destroyReports, 1);
}

TEST(EnemyScene, TemplatesCarryTheLooksAndTheBossHasOneSkinAndItsWeapon) {
  EnemyScene s;
  auto enemies = s.StartLevelWith({{-2, 0, 20}});
  auto boss = s.StartLevelWith({{2, 0, 20}}, "Enemies/Boss");
  EnemyHandler& e = *enemies[0];
  EXPECT_EQ(e.SkinSelector()->FatSkins().size(), 15u);
  EXPECT_EQ(e.WeaponSelector()->AllWeapons().size(), 9u);
  EXPECT_EQ(e.GetIndicatorTransform().GetGameObject().Name(), "mixamorig:Head");
  EXPECT_EQ(e.EnemyBodyParts().size(), 6u);
  EXPECT_FLOAT_EQ(e.MaxFreezeAmount, 30);
  EXPECT_TRUE(boss[0]->IsBoss());
  EXPECT_FLOAT_EQ(boss[0]->EnemyBodyParts()[0]->MaxFreezeAmount, 8);
  boss[0]->FreezeAllImmediately();
  EXPECT_FALSE(boss[0]->_bossWeapon->ActiveSelf());
}

// The shells of the template grow linearly with the freeze, and their look draws that as a coat
// from the limb's surface outwards: nothing before the first touch, already over the clothes at
// half, the full shell at the end. The equipped ice colour reaches the look's own material, and a
// shell shaken loose half frozen collides at the size it shows.
TEST(EnemyScene, IceCoatGrowsFromTheLimbSurfaceOutwards) {
  EnemyScene s;
  EnemyHandler& e = *s.StartLevelWith({{0, 0, 20}}, "Enemies/Enemy", false)[0];
  s.Frame();
  EnemyBodyPart& chest = *e.GetBodyPart(BodyPartEnum::Upper_Body);
  ASSERT_FALSE(chest.bodyIces.empty());
  BodyIce& shell = *chest.bodyIces.front();
  engine::Transform* coatTransform = shell.GetTransform().Find("Frost");
  ASSERT_NE(coatTransform, nullptr);
  engine::GameObject* coat = &coatTransform->GetGameObject();
  const float surface = coat->GetComponent<IceLook>()->_surface;
  EXPECT_GT(surface, 0.7f);
  EXPECT_LT(surface, 1.0f);
  // Drawn size as a fraction of the full shell, along x.
  auto drawn = [&] {
    return shell.GetTransform().LocalScale().x * coat->GetTransform().LocalScale().x / shell.FinalScale().x;
  };
  EXPECT_FLOAT_EQ(drawn(), 0) << "no ice before the beam";
  const engine::MeshRenderer& coatRenderer = *coat->GetComponent<engine::MeshRenderer>();
  EXPECT_FALSE(coatRenderer.Enabled()) << "a shell with nothing to show is left out of the renderer's walk";
  struct Step {
    float add, shellFraction, drawnFraction;
  } steps[] = {{0.5f, 0.5f, surface + (1 - surface) * 0.5f}, {0.5f, 1.0f, 1.0f}};
  for (const Step& st : steps) {
    chest.FreezeImmediatelyBy(st.add);
    s.Frame();
    EXPECT_NEAR(shell.GetTransform().LocalScale().x, shell.FinalScale().x * st.shellFraction, 1e-5) << "linear in the freeze";
    EXPECT_NEAR(drawn(), st.drawnFraction, 1e-4);
    EXPECT_TRUE(coatRenderer.Enabled());
  }

  const auto& skins = s.shop->GetAllIceShopData();
  ASSERT_GE(skins.size(), 2u);
  s.shop->RVItem(skins[1], 1);
  s.shop->EquipItem(skins[1], 1);
  EXPECT_EQ(coat->GetComponent<engine::MeshRenderer>()->GetMaterial().GetColor("_Light"), skins[1].IceFreezeColor);

  EnemyBodyPart& head = *e.GetBodyPart(BodyPartEnum::Head);
  head.FreezeImmediatelyBy(0.5f);
  s.Frame();
  BodyIce& loose = *head.bodyIces.front();
  loose.Release();
  s.Frame();
  const engine::Vec3 box = loose.GetComponent<engine::BoxCollider>()->Size() * loose.GetTransform().LocalScale();
  EXPECT_NEAR(box.x, loose.FinalScale().x * (surface + (1 - surface) * 0.5f), 1e-4) << "collides as large as it looks";
}

}  // namespace
}  // namespace coldsnap::test
