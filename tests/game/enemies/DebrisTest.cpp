#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "game/enemies/Debris.hpp"
#include "game/enemies/PropLook.hpp"
#include "game/player/attack/LayerNames.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec3;

struct DebrisScene : FreezeFixture {
  DebrisScene() { debris::SetUpCollisions(world); }

  // A solid slab without a body, 4 m square and 1 m thick, its top at y = 0.
  engine::GameObject& Slab(const char* name, float x, int layer) {
    auto& g = Scene().CreateObject(name);
    g.SetLayer(layer);
    g.GetTransform().SetPosition(Vec3(x, -0.5f, 0));
    g.AddComponent<engine::BoxCollider>().SetSize(Vec3(4, 1, 4));
    return g;
  }

  // A solid roof look, as the levels' roof slabs are authored: 4 m square, 1 m thick, top at y = 0.
  engine::GameObject& Roof(float x) {
    auto& g = Scene().CreateObject("Roof");
    g.SetActive(false);
    g.GetTransform().SetPosition(Vec3(x, -0.5f, 0));
    g.GetTransform().SetLocalScale(Vec3(4, 1, 4));
    g.AddComponent<PropLook>().solid = true;
    g.SetActive(true);
    return g;
  }

  // A shattered set as its templates are: kinematic pieces with box colliders, one 1 m above
  // each x, woken whole.
  BodyParticle& Shattered(std::initializer_list<float> xs) {
    auto& o = Scene().CreateObject("Shattered");
    o.SetActive(false);
    auto& set = o.AddComponent<BodyParticle>();
    set.explosionForce = 0;  // they only drop
    for (float x : xs) {
      auto& p = Scene().CreateObject("Piece", &o.GetTransform());
      p.GetTransform().SetPosition(Vec3(x, 1, 0));
      p.GetTransform().SetLocalScale(Vec3(0.3f));
      p.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
      p.AddComponent<engine::BoxCollider>();
      p.AddComponent<BodyPiece>();
    }
    o.SetActive(true);
    return set;
  }

  // A frozen enemy of one part whose two shells have box colliders, as the enemy templates' do.
  CountingEnemy& ShelledEnemy(Vec3 at) {
    CountingEnemy& e = BuildEnemy({BodyPartEnum::Upper_Body}, 2, 0.5f, at);
    for (const auto& ice : Part(e, 0).bodyIces) ice->GetGameObject().AddComponent<engine::BoxCollider>();
    e.FreezeAllImmediately();
    Frame();
    return e;
  }

  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt); ++i) Frame();
  }

  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(rt);
};

// The masks the fight asks with: the bullets', the ice beam's, the ice skills' cover.
const std::vector<std::vector<std::string>> kFightMasks = {{"Default", "10", "11"}, {"Default", "10"}, {"Ground", "Default"}};

TEST(Debris, LandsOnPropsAndRoofsFallsThroughEnemiesAndNoQueryOfTheFightMeetsIt) {
  DebrisScene f;
  engine::GameObject& prop = f.Slab("Crate", -3, debris::kPropLayer);
  f.Slab("Statue", 3, 11);
  f.Roof(8);
  BodyParticle& set = f.Shattered({-3, 3, 8});
  CountingEnemy& enemy = f.ShelledEnemy(Vec3(-2, 3, 0));
  set.Play(Vec3(0, -5, 0));
  FreezeFixture::Part(enemy, 0).Release();  // the shells come loose and drop onto the crate too
  f.Seconds(2);
  const engine::Transform& onProp = set.BodyPieces()[0]->GetTransform();
  const engine::Transform& onStatue = set.BodyPieces()[1]->GetTransform();
  EXPECT_NEAR(onProp.Position().y, 0.15f, 0.05f) << "resting on the crate";
  EXPECT_LT(onStatue.Position().y, -2.0f) << "an enemy's collider does not catch debris";
  EXPECT_NEAR(set.BodyPieces()[2]->GetTransform().Position().y, 0.15f, 0.05f) << "resting on the roof";
  for (const auto& ice : FreezeFixture::Part(enemy, 0).bodyIces) {
    EXPECT_EQ(ice->GetGameObject().Layer(), debris::kLayer);
    EXPECT_GT(ice->GetTransform().Position().y, 0.0f);
    EXPECT_LT(ice->GetTransform().Position().y, 1.0f) << "a loose shell lands as a piece does";
  }
  for (const auto& names : kFightMasks) {
    const auto hit = f.world.Raycast(Vec3(-3, 5, 0), Vec3(0, -1, 0), 10, MaskOfLayers(names));
    ASSERT_TRUE(hit) << names.back();
    EXPECT_EQ(&hit->collider->GetGameObject(), &prop) << "the ray passes the debris on top: " << names.back();
    EXPECT_FALSE(f.world.Raycast(Vec3(8, 5, 0), Vec3(0, -1, 0), 10, MaskOfLayers(names))) << "nor roof: " << names.back();
  }
}

TEST(Debris, WhereNothingIsDrawnItAndTheRoofsItLandsOnHaveNoBodiesAndItIsStillRemovedOnTime) {
  DebrisScene f;
  f.rt.SetDrawn(false);
  CountingEnemy& enemy = f.ShelledEnemy(Vec3(0, 3, 0));
  const std::size_t bodies = f.world.BodyCount(), colliders = f.world.ColliderCount();
  EXPECT_EQ(f.Roof(0).Layer(), debris::kSceneryLayer);
  BodyParticle& set = f.Shattered({-1, 1});
  EXPECT_EQ(f.world.BodyCount(), bodies);
  EXPECT_EQ(f.world.ColliderCount(), colliders);
  engine::Handle<engine::GameObject> handle(set.GetGameObject());
  const engine::Transform& shell = FreezeFixture::Part(enemy, 0).bodyIces[0]->GetTransform();
  const Vec3 shellAt = shell.Position();
  set.Play(Vec3(0, 0, 0));
  enemy.Explode();
  EXPECT_EQ(f.world.ColliderCount(), colliders - 2) << "loose shells leave the world";
  f.Seconds(2);
  EXPECT_EQ(set.BodyPieces()[0]->GetTransform().Position(), Vec3(-1, 1, 0));
  EXPECT_EQ(shell.Position(), shellAt);
  f.Seconds(BodyParticle::kLifetimeSeconds - 2 + 0.1f);
  EXPECT_FALSE(handle) << "removed 15 s after the shatter all the same";
}

}  // namespace
}  // namespace coldsnap::test
