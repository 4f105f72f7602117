/*
 * Tests the props that react to freezing and shooting: a barrel's timed blasts, a crate that
 * freezes and shatters, loose ice pieces and a bonus chopper. The shared fixture builds props by
 * hand in a live scene, and the tests call their methods directly and step frames. Effects are
 * read back from the scene: the effect templates carry known names, so the objects with such a
 * name tell how many were spawned and where. The destroy manager shares the fixture's event hub,
 * so an enemy reported frozen there comes within reach of a barrel's blast.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "game/enemies/Barrel.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/enemies/BonusChopperParts.hpp"
#include "game/enemies/Debris.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/PushableObject.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

struct Props : FreezeFixture {
  Props() {
    boom = std::move(*assets.ParseTemplate("boom", R"({"name": "Boom"})"));
    iceBurst = std::move(*assets.ParseTemplate("burst", R"({"name": "Burst"})"));
    // The particle settings receive plain pointers from get(), while the templates stay owned by
    // this fixture.
    particles->prefDestroyedBarrel = boom.get();
    particles->prefDestroyedIce = iceBurst.get();
    destroy = std::make_unique<DestroyEnemyManager>(events, *levelManager);
    Bind(*destroy);
  }

  // Collects the positions in the order the scene is visited. The barrel test compares them with
  // the blast order, so it relies on later spawns being visited later.
  std::vector<engine::Vec3> Spawned(const std::string& name) {
    std::vector<engine::Vec3> out;
    Scene().Visit(true, [&](engine::GameObject& g) {
      if (g.Name() == name) out.push_back(g.GetTransform().Position());
      return true;
    });
    return out;
  }

  Barrel& MakeBarrel(float range) {
    auto& o = Scene().CreateObject("Barrel");
    // Kept inactive until its blast points and range are set, so the barrel never becomes active
    // half built.
    o.SetActive(false);
    auto& b = o.AddComponent<Barrel>();
    for (int i = 0; i < 3; ++i) {
      auto& p = Scene().CreateObject("Blast" + std::to_string(i), &o.GetTransform());
      // The point's index is its x, so the x of a spawned effect tells which point it came from.
      p.GetTransform().SetLocalPosition(engine::Vec3(static_cast<float>(i), 1, 0));
      b.explosionPositions.emplace_back(p.GetTransform());
    }
    b._range = range;
    o.SetActive(true);
    Inject(o);
    return b;
  }

  // Loose ice pieces under an inactive holder, as a shattered form waits under its prop.
  BodyParticle& MakeBodyParticle(engine::Transform* parent, int pieces = 3) {
    auto& o = Scene().CreateObject("Shattered", parent);
    o.SetActive(false);
    auto& bp = o.AddComponent<BodyParticle>();
    for (int i = 0; i < pieces; ++i) {
      auto& p = Scene().CreateObject("Piece", &o.GetTransform());
      // With three pieces x runs -0.3, 0, 0.3: the first piece lies left of the centre, which the
      // fly-apart test needs.
      p.GetTransform().SetLocalPosition(engine::Vec3(0.3f * static_cast<float>(i - 1), 0.5f, 0));
      p.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(), iceMaterial);
      // Kinematic bodies hold still until the shattering lets them go.
      p.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
      p.AddComponent<BodyPiece>();
    }
    return bp;
  }

  // These own the templates behind the pointers given to the particle settings, so they must
  // outlive every spawn.
  std::unique_ptr<engine::Template> boom, iceBurst;
  std::unique_ptr<DestroyEnemyManager> destroy;
};

TEST(Barrel, SixBlastsOnTheirTimesEvenWithNothingInRange) {
  Props f;
  Barrel& barrel = f.MakeBarrel(5);
  f.Frame();
  barrel.Hit(engine::Vec3(0.0f));
  EXPECT_FALSE(barrel.GetGameObject().ActiveSelf());
  std::vector<int> countAt;  // blasts seen after each 0.05 s frame
  for (int i = 0; i < 20; ++i) {
    // Entry i is the count after (i + 1) * 0.05 s. The blast at 0.2 s first shows in entry 3 and
    // the one at 0.6 s in entry 11.
    f.rt.Frame(0.05f);
    countAt.push_back(static_cast<int>(f.Spawned("Boom").size()));
  }
  // Blasts at 0 (the hit itself), 0.2, 0.3, 0.6, 0.8, 0.9 s.
  const std::vector<int> expected = {1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 6, 6, 6};
  EXPECT_EQ(countAt, expected);
  const auto at = f.Spawned("Boom");
  // Three points serve six blasts: the barrel goes through them in order and then starts again at
  // the first.
  const std::vector<float> order = {0, 1, 2, 0, 1, 2};
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_FLOAT_EQ(at[i].x, order[i]) << "blast " << i;
  barrel.Hit(engine::Vec3(0.0f));  // a second bullet arriving late
  f.rt.Frame(1.0f);
  EXPECT_EQ(f.Spawned("Boom").size(), 6u);
}

TEST(Barrel, ShattersFrozenEnemiesUpToExactlyItsRange) {
  Props f;
  Barrel& barrel = f.MakeBarrel(4);
  // The range is 4: one enemy stands exactly on it, one 0.001 past it, and the third only 1 away
  // but never reported as frozen.
  auto& atRange = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f, engine::Vec3(4, 0, 0));
  auto& beyond = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f, engine::Vec3(0, 0, 4.001f));
  auto& notFrozen = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f, engine::Vec3(1, 0, 0));
  f.events.OnEnemyFreezed.Invoke(atRange);
  f.events.OnEnemyFreezed.Invoke(beyond);
  barrel.Hit(engine::Vec3(0.0f));
  EXPECT_EQ(atRange.hits, 1);
  EXPECT_EQ(atRange.lastHit, engine::Vec3(0.0f)) << "hit from the barrel's position";
  EXPECT_EQ(beyond.hits, 0);
  EXPECT_EQ(notFrozen.hits, 0) << "only the destroy list is blasted";
}

TEST(PushableObject, ReactsOnlyWhileEnabledFreezesOnceAndShattersIntoPieces) {
  Props f;
  auto& prop = f.Scene().CreateObject("Crate");
  prop.GetTransform().SetPosition(engine::Vec3(2, 0, 6));
  prop.SetActive(false);
  auto& p = prop.AddComponent<PushableObject>();
  prop.AddComponent<engine::BoxCollider>();
  auto& iceObj = f.Scene().CreateObject("Ice", &prop.GetTransform());
  // This scale is the base for the ice's growth: the first frame shrinks the ice to zero, and a
  // full freeze brings it to 0.4 * 2.5 = 1.
  iceObj.GetTransform().SetLocalScale(engine::Vec3(0.4f));
  auto& ice = iceObj.AddComponent<BodyIce>();
  BodyParticle& shattered = f.MakeBodyParticle(&prop.GetTransform());
  p.bodyParticle = shattered;
  p.freezingDuration = 0.5f;
  f.Inject(prop);
  prop.SetActive(true);
  int freezed = 0;
  p.PushableFreezed.Subscribe([&] { ++freezed; });
  f.Frame();
  EXPECT_EQ(ice.GetTransform().LocalScale(), engine::Vec3(0.0f));
  p.Freeze();
  p.Hit(engine::Vec3(0.0f));
  EXPECT_EQ(p.FreezeAmount(), 0) << "its stage has not enabled it";
  EXPECT_TRUE(prop.ActiveSelf());
  p.EnableHittable();
  // Each call counts one frame's worth: 0.8 after 26 calls at 1/64 s over 0.5 s (25.6 needed).
  for (int i = 0; i < 25; ++i) p.Freeze();
  EXPECT_EQ(freezed, 0);
  p.Freeze();
  EXPECT_EQ(freezed, 1);
  EXPECT_EQ(f.SnowCount(), 1);
  // At 1/32 a call, 46 calls would add up to about 1.44, yet the amount must read exactly 1 and
  // the event must not fire again.
  for (int i = 0; i < 20; ++i) p.Freeze();
  EXPECT_EQ(freezed, 1);
  EXPECT_EQ(p.FreezeAmount(), 1.0f);
  EXPECT_NEAR(ice.GetTransform().LocalScale().x, 0.4f * 2.5f, 1e-6f);
  p.Hit(engine::Vec3(2, 0, 5));
  EXPECT_FALSE(prop.ActiveSelf());
  EXPECT_FALSE(prop.GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_EQ(f.Spawned("Burst").size(), 4u);
  // The pieces have to leave the crate: as children of an inactive object they could not be active
  // in the hierarchy.
  EXPECT_EQ(shattered.GetTransform().Parent(), nullptr);
  EXPECT_TRUE(shattered.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(shattered.BodyPieces().size(), 3u);
}

TEST(BodyParticle, PiecesTakeTheIceColourFlyApartAndAreRemovedAfterFifteenSeconds) {
  Props f;
  BodyParticle& set = f.MakeBodyParticle(nullptr);
  set.explosionForce = 2000;
  set.explosionRadius = 5;
  set.GetGameObject().SetActive(true);
  f.Frame();
  set.SetColor(engine::Color(0.2f, 0.4f, 1, 1));
  auto* piece = set.BodyPieces()[0].Get();
  EXPECT_EQ(piece->meshRenderer->GetMaterial().Name(), "Ice (Instance)");
  EXPECT_EQ(piece->meshRenderer->GetMaterial().GetColor("_Light"), engine::Color(0.2f, 0.4f, 1, 1));
  const engine::Vec3 start = piece->GetTransform().Position();
  // The handle turns false once the object is destroyed, so the test can ask about it later
  // without touching a dead reference.
  engine::Handle<engine::GameObject> handle(set.GetGameObject());
  set.Play(engine::Vec3(0, 0, 0));
  // Half a second at 64 frames a second. The loops below take the total to 14.5 s, when the set
  // must still exist, and then to 15.5 s, when it must be gone.
  for (int i = 0; i < 32; ++i) f.Frame();
  EXPECT_FALSE(piece->rb->IsKinematic());
  EXPECT_LT(piece->GetTransform().Position().x, start.x) << "the left piece flies left, away from the hit";
  for (int i = 0; i < 14 * 64; ++i) f.Frame();
  EXPECT_TRUE(handle);
  for (int i = 0; i < 64; ++i) f.Frame();
  EXPECT_FALSE(handle) << "removed 15 s after the hit";
}

TEST(BonusChopper, FliesAheadAndBreaksApartOnceOnAPartHit) {
  Props f;
  auto& root = f.Scene().CreateObject("Chopper");
  root.SetActive(false);
  auto& chopper = root.AddComponent<BonusChopperHandler>();
  // Each look gets its own parts component and body. Both lists are filled in the same order,
  // because one index is used to pick from either.
  for (int look = 0; look < 2; ++look) {
    auto& lo = f.Scene().CreateObject("Look" + std::to_string(look), &root.GetTransform());
    auto& parts = lo.AddComponent<BonusChopperParts>();
    auto& piece = f.Scene().CreateObject("Body", &lo.GetTransform());
    auto& rb = piece.AddComponent<engine::Rigidbody>();
    rb.SetIsKinematic(true);
    parts._rbs.emplace_back(rb);
    chopper._chopperTypes.emplace_back(lo);
    chopper._bonusChopperParts.emplace_back(parts);
  }
  root.SetActive(true);
  int destructed = 0, reported = 0;
  chopper.OnChopperDestruct.Subscribe([&] { ++destructed; });
  // The comparison adds 1 only when the reported object is this very chopper, so the count checks
  // the sender as well as the number of events.
  f.events.OnEnemyDestroyed.Subscribe([&](IHittable& h) { reported += &h == &chopper; });
  chopper.Destruct();
  EXPECT_EQ(destructed, 0) << "not enabled yet";
  engine::Container container(nullptr, &f.Scene());  // where a spawned chopper finds the hub
  container.BindInstance(f.events);
  chopper.Enable();
  // The chopper picks its look itself, so the test asks which one is shown. With exactly two
  // looks, 1 - shown is the other.
  const int shown = chopper.SelectedChopperTypeIndex();
  EXPECT_TRUE(chopper._chopperTypes[static_cast<std::size_t>(shown)]->ActiveSelf());
  EXPECT_FALSE(chopper._chopperTypes[static_cast<std::size_t>(1 - shown)]->ActiveSelf());
  f.Frame();
  f.Frame();
  // Two frames at 10 units a second: 10 * 2 / 64 = 0.3125 along z.
  EXPECT_NEAR(root.GetTransform().Position().z, 10 * 2 * FreezeFixture::kDt, 1e-5f);
  chopper._bonusChopperParts[static_cast<std::size_t>(shown)]->Hit(engine::Vec3(0.0f));
  // A repeated hit on the same part must neither break the chopper again nor report it twice.
  chopper._bonusChopperParts[static_cast<std::size_t>(shown)]->Hit(engine::Vec3(0.0f));
  EXPECT_EQ(destructed, 1);
  EXPECT_FALSE(chopper.IsEnabled());
  EXPECT_EQ(reported, 1);
  EXPECT_FALSE(chopper._bonusChopperParts[static_cast<std::size_t>(shown)]->_rbs[0]->IsKinematic());
  // Only the shown look is released; the bodies of the hidden one stay kinematic.
  EXPECT_TRUE(chopper._bonusChopperParts[static_cast<std::size_t>(1 - shown)]->_rbs[0]->IsKinematic());
  // The falling parts are debris: the next chopper's bullets fly through them.
  EXPECT_EQ(chopper._bonusChopperParts[static_cast<std::size_t>(shown)]->_rbs[0]->GetGameObject().Layer(), debris::kLayer);
}

}  // namespace
}  // namespace coldsnap::test
