/*
 * Loads the real particle and prop templates and spawns them into a live scene, where the other
 * prop tests build theirs by hand. It checks that loading and spawning log no error, that particle
 * effects burst and then remove themselves, and that a spawned barrel and crate arrive wired up
 * well enough to blast and shatter.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/enemies/Barrel.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "game/enemies/PushableObject.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

TEST(PropTemplates, EveryParticleAndPropTemplateLoadsAndSpawns) {
  FreezeFixture f;
  int errors = 0;
  // The comparison adds 1 for an error and 0 for other levels, so warnings do not fail the test.
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
  for (const char* path : {"Particles/SnowFlake", "Particles/DestroyedIce", "Particles/DestroyedBarrel",
                           "Particles/BossBombFire", "Props/Barrel", "Props/PushableCrate", "Props/ShatteredBody",
                           "Props/ShatteredBody_Fat", "Props/ShatteredBody_Skinny"}) {
    auto t = f.assets.LoadTemplate(path);
    ASSERT_TRUE(t) << path << ": " << t.Error();
    (*t)->Spawn(f.Scene());
  }
  f.Frame();
  // The listener writes to a local variable by reference, so it must be gone before this function
  // returns.
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(errors, 0) << "no errors while spawning";
}

TEST(PropTemplates, ParticleCopiesBurstAndRemoveThemselves) {
  FreezeFixture f;
  for (const char* path : {"Particles/SnowFlake", "Particles/DestroyedIce", "Particles/DestroyedBarrel", "Particles/BossBombFire"}) {
    engine::GameObject& g = (*f.assets.LoadTemplate(path))->Spawn(f.Scene(), engine::Vec3(0, 1, 0), engine::Quat(1, 0, 0, 0));
    // The effect destroys itself during the test; after that only the handle may be asked, not the
    // reference g.
    engine::Handle<engine::GameObject> h(g);
    f.Frame();
    f.Frame();
    EXPECT_GT(g.GetComponent<engine::ParticleSystem>()->ParticleCount(), 10) << path;
    for (int i = 0; i < 3 * 64; ++i) f.Frame();
    EXPECT_FALSE(h) << path << " is still in the scene after 3 s";
  }
}

TEST(PropTemplates, SpawnedBarrelBlastsAndSpawnedCrateShatters) {
  FreezeFixture f;
  f.particles->prefDestroyedBarrel = *f.assets.LoadTemplate("Particles/DestroyedBarrel");
  engine::GameObject& barrelObj = (*f.assets.LoadTemplate("Props/Barrel"))->Spawn(f.Scene());
  Barrel* barrel = barrelObj.GetComponent<Barrel>();
  ASSERT_NE(barrel, nullptr);
  ASSERT_EQ(barrel->explosionPositions.size(), 3u);
  barrel->Hit(engine::Vec3(0, 0.5f, -1));
  EXPECT_FALSE(barrelObj.ActiveSelf());

  engine::GameObject& crateObj = (*f.assets.LoadTemplate("Props/PushableCrate"))->Spawn(f.Scene());
  auto* crate = crateObj.GetComponent<PushableObject>();
  ASSERT_NE(crate, nullptr);
  // The crate gets one frame in the scene before it is enabled and frozen.
  f.Frame();
  crate->EnableHittable();
  for (int i = 0; i < 40; ++i) crate->Freeze();
  EXPECT_TRUE(crate->IsFreezed());
  BodyParticle* pieces = crate->bodyParticle.Get();
  ASSERT_NE(pieces, nullptr);
  crate->Hit(engine::Vec3(0, 0.5f, -1));
  EXPECT_EQ(pieces->BodyPieces().size(), 8u);
  // 30 frames are a little under half a second, long enough for a released piece to drop below
  // 0.25.
  for (int i = 0; i < 30; ++i) f.Frame();
  const BodyPiece& piece = *pieces->BodyPieces()[0];
  EXPECT_LT(piece.GetTransform().Position().y, 0.25f) << "pieces fall";
}

}  // namespace
}  // namespace coldsnap::test
