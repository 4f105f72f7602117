#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Scene.hpp"

using namespace engine;

namespace {

// A row of colliders in front of the origin, along +Z:
//   "Box"     unit box at z 5 (faces at 4.5 / 5.5), layer Default
//   "Zone"    unit trigger box at z 7
//   "Ball"    sphere r 1 at z 10, layer Ground
//   "Pipe"    capsule r 0.5, 3 long along X, at z 15
//   "Enemy"   kinematic body at z 20 without a collider of its own; child "Head" unit box
class PhysicsQueries : public ::testing::Test {
 protected:
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  PhysicsWorld& world = PhysicsWorld::Of(rt);
  GameObject* box = nullptr;
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
  GameObject* pipe = nullptr;
  GameObject* enemy = nullptr;
  GameObject* head = nullptr;

  void SetUp() override {
    box = &scene.CreateObject("Box");
    box->GetTransform().SetPosition({0, 0, 5});
    box->AddComponent<BoxCollider>();

    zone = &scene.CreateObject("Zone");
    zone->GetTransform().SetPosition({0, 0, 7});
    zone->AddComponent<BoxCollider>().SetIsTrigger(true);

    ball = &scene.CreateObject("Ball");
    ball->GetTransform().SetPosition({0, 0, 10});
    ball->SetLayer(LayerMask::NameToLayer("Ground"));
    ball->AddComponent<SphereCollider>().SetRadius(1);

    pipe = &scene.CreateObject("Pipe");
    pipe->GetTransform().SetPosition({0, 0, 15});
    auto& cap = pipe->AddComponent<CapsuleCollider>();
    cap.SetRadius(0.5f);
    cap.SetHeight(3);
    cap.SetDirection(0);

    enemy = &scene.CreateObject("Enemy");
    enemy->GetTransform().SetPosition({0, 0, 20});
    enemy->AddComponent<Rigidbody>().SetIsKinematic(true);
    head = &scene.CreateObject("Head", &enemy->GetTransform());
    head->GetTransform().SetLocalPosition({0, 0, 0});
    head->AddComponent<BoxCollider>();
  }

  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->GetGameObject().Name());
    return out;
  }
  using Names_ = std::vector<std::string>;
};

TEST_F(PhysicsQueries, RaycastAllReturnsEveryHitNearestFirstWithDistancesAndNormals) {
  auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(Names(hits), (Names_{"Box", "Zone", "Ball", "Pipe", "Head"}));
  const float expected[] = {4.5f, 6.5f, 9.0f, 14.5f, 19.5f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f) << i;
    EXPECT_NEAR(hits[i].point.z, expected[i], 1e-3f) << i;
    EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-3f) << i;
  }
  // The head rides on the enemy's body: the hit names the body's transform.
  EXPECT_EQ(hits[4].transform.Get(), &enemy->GetTransform());
  EXPECT_EQ(hits[4].rigidbody.Get(), enemy->GetComponent<Rigidbody>());
  EXPECT_EQ(hits[0].transform.Get(), &box->GetTransform());
  EXPECT_FALSE(hits[0].rigidbody);
}

TEST_F(PhysicsQueries, MasksTriggersAndMaxDistanceFilterHits) {
  const LayerMask ground = LayerMask::GetMask("Ground");
  struct Case {
    const char* what;
    LayerMask mask;
    float maxDistance;
    QueryTriggers triggers;
    Names_ expected;
  } cases[] = {
      {"only Ground", ground, PhysicsWorld::kInfinity, QueryTriggers::Collide, {"Ball"}},
      {"all but Ground", ~ground, PhysicsWorld::kInfinity, QueryTriggers::Collide, {"Box", "Zone", "Pipe", "Head"}},
      {"triggers ignored", kDefaultRaycastLayers, PhysicsWorld::kInfinity, QueryTriggers::Ignore,
       {"Box", "Ball", "Pipe", "Head"}},
      {"stops short of the ball", kDefaultRaycastLayers, 8.9f, QueryTriggers::Collide, {"Box", "Zone"}},
      {"reaches the ball", kDefaultRaycastLayers, 9.1f, QueryTriggers::Collide, {"Box", "Zone", "Ball"}},
      {"nothing", LayerMask::Nothing(), PhysicsWorld::kInfinity, QueryTriggers::Collide, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)), c.expected) << c.what;
    auto closest = world.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(closest.has_value(), !c.expected.empty()) << c.what;
    if (closest) {
      EXPECT_EQ(closest->collider->GetGameObject().Name(), c.expected.front()) << c.what;
    }
  }
  // A layer left out of the Ball's side: the ray from behind the box along -Z only sees the box.
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 12}, {0, 0, -1}, 100, ~ground, QueryTriggers::Ignore)), (Names_{"Box"}));
}

TEST_F(PhysicsQueries, SphereCastAllReportsEveryColliderAlongTheSweepInOrder) {
  auto hits = world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 30);
  ASSERT_EQ(Names(hits), (Names_{"Box", "Zone", "Ball", "Pipe", "Head"}));
  const float expected[] = {4.0f, 6.0f, 8.5f, 14.0f, 19.0f};
  for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, expected[i], 2e-2f) << i;
  EXPECT_NEAR(hits[0].point.z, 4.5f, 2e-2f);  // on the box's face, not at the sphere's centre
  EXPECT_NEAR(hits[2].normal.z, -1.0f, 2e-2f);
  EXPECT_EQ(hits[4].transform.Get(), &enemy->GetTransform());

  // Off to the side by 1.2 m: the box (half width 0.5) is missed by 0.2, the ball and pipe are not.
  EXPECT_EQ(Names(world.SphereCastAll({1.2f, 0, 0}, 0.5f, {0, 0, 1}, 30)), (Names_{"Ball", "Pipe"}));
  // Max distance and masks apply as for rays.
  EXPECT_EQ(Names(world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 8.4f)), (Names_{"Box", "Zone"}));
  EXPECT_EQ(Names(world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 30, LayerMask::GetMask("Ground"))),
            (Names_{"Ball"}));
}

TEST_F(PhysicsQueries, SweepStartingInsideAColliderReportsItAtDistanceZero) {
  const Vec3 origin{0, 0, 5.2f};  // inside the box
  auto hits = world.SphereCastAll(origin, 0.25f, {0, 0, 1}, 10);
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(Names(hits)[0], "Box");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, origin);
  EXPECT_EQ(hits[0].normal, Vec3(0, 0, -1));
  EXPECT_EQ(Names(hits)[1], "Zone");  // the sweep goes on past the box
  EXPECT_NEAR(hits[1].distance, 6.5f - 0.25f - 5.2f, 2e-2f);
  // Just touching at the start counts as inside; a zero-length sweep only reports overlaps.
  EXPECT_EQ(Names(world.SphereCastAll({0, 0, 3.5f}, 1.0f, {0, 0, 1}, 0)), (Names_{"Box"}));
  // A ray from inside the box does not hit the box.
  EXPECT_EQ(world.Raycast(origin, {0, 0, 1})->collider->GetGameObject().Name(), "Zone");
}

TEST_F(PhysicsQueries, CollidersFollowTheirTransformsScaleAndEnabledSwitch) {
  box->GetTransform().SetLocalScale({2, 2, 2});  // faces now at 4 and 6
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.0f, 1e-3f);
  box->GetComponent<BoxCollider>()->SetCenter({0, 0, -0.5f});  // centre scales too: face at 3
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.0f, 1e-3f);

  box->GetTransform().SetPosition({100, 0, 5});
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1})->collider->GetGameObject().Name(), "Zone");

  // The head follows its moving parent.
  enemy->GetTransform().SetPosition({0, 0, 30});
  EXPECT_NEAR(world.RaycastAll({0, 0, 0}, {0, 0, 1}).back().distance, 29.5f, 1e-3f);

  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  ball->SetActive(false);
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1})), (Names_{"Pipe", "Head"}));
  zone->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1})), (Names_{"Zone", "Pipe", "Head"}));
}

// Colliders that move a little each frame keep broadphase boxes with slack (reaching ahead the way
// they last moved), refitted only when they leave them: every query must still see each one exactly
// where it is, never where it was, also once it turns back against its boxes' lead. Movers:
// a plain collider, a collider riding a kinematic body, a kinematic body's own shape, and a body
// made dynamic and kinematic again (Bullet re-adds it with a box of its own).
TEST_F(PhysicsQueries, CollidersMovingInSmallStepsAreFoundExactlyWhereTheyAre) {
  auto& crate = scene.CreateObject("Crate");
  crate.GetTransform().SetPosition({0, 0, 40});
  crate.AddComponent<BoxCollider>();
  auto& crateBody = crate.AddComponent<Rigidbody>();
  crateBody.SetIsKinematic(true);
  crateBody.SetUseGravity(false);
  auto& flipped = scene.CreateObject("Flipped");
  flipped.GetTransform().SetPosition({0, 0, 50});
  flipped.AddComponent<BoxCollider>();
  auto& flippedBody = flipped.AddComponent<Rigidbody>();
  flippedBody.SetUseGravity(false);
  rt.Frame(1.0f / 60);
  flippedBody.SetIsKinematic(true);

  struct Mover {
    GameObject* moved;  // what is moved
    GameObject* hit;    // the collider that must be hit (unit box)
    float z;            // its centre's distance along the ray
  };
  const Mover movers[] = {{box, box, 5}, {enemy, head, 20}, {&crate, &crate, 40}, {&flipped, &flipped, 50}};
  for (int step = 1; step <= 120; ++step) {
    const float x = 0.03f * static_cast<float>(step <= 60 ? step : 120 - step);  // 1.8 m out and back
    for (const Mover& m : movers) {
      Vec3 p = m.moved->GetTransform().Position();
      m.moved->GetTransform().SetPosition({x, p.y, p.z});
    }
    if (step % 2 == 0) rt.Frame(1.0f / 60);  // steps between some moves and queries
    for (const Mover& m : movers) {
      SCOPED_TRACE(m.hit->Name() + " at step " + std::to_string(step));
      // Along its centre line the front face is hit; 10 cm past either side (where it was a few
      // steps ago) nothing of it is.
      const auto through = world.RaycastAll({x, 0, m.z - 3}, {0, 0, 1}, 3.0f);
      ASSERT_FALSE(through.empty());
      EXPECT_EQ(&through.front().collider->GetGameObject(), m.hit);
      EXPECT_NEAR(through.front().distance, 2.5f, 1e-3f);
      for (const float side : {-0.6f, 0.6f}) {
        EXPECT_TRUE(world.RaycastAll({x + side, 0, m.z - 3}, {0, 0, 1}, 3.0f).empty());
        EXPECT_TRUE(world.OverlapSphere({x + side, 0, m.z}, 0.05f).empty());
      }
      EXPECT_EQ(world.OverlapSphere({x - 0.45f, 0, m.z}, 0.01f).size(), 1u);
    }
  }
}

// A query syncs only the colliders on its own layers; the moves it leaves are still there for the
// next query on theirs, or for the step, however often they moved (and their parents) meanwhile,
// and however a kept-out collider grew. A collider destroyed while its move waits is simply gone.
TEST_F(PhysicsQueries, AQueryBringsUpToDateOnlyItsLayersAndTheNextOneOnTheRestFindsThemExactly) {
  const int water = LayerMask::NameToLayer("Water");
  const LayerMask onDefault = LayerMask::Layer(0), onWater = LayerMask::Layer(water);
  head->SetLayer(water);  // rides on the enemy, which moves it
  auto& shell = scene.CreateObject("Shell", &enemy->GetTransform());
  shell.SetLayer(water);
  shell.GetTransform().SetLocalPosition({0, 2, 0});
  shell.GetTransform().SetLocalScale(Vec3(0.0f));  // kept out until it grows
  shell.AddComponent<BoxCollider>();
  auto& doomed = scene.CreateObject("Doomed");
  doomed.SetLayer(water);
  doomed.AddComponent<BoxCollider>();
  rt.Frame(1.0f / 60);
  for (int step = 1; step <= 40; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const float x = 0.07f * static_cast<float>(step);
    box->GetTransform().SetPosition({x, 0, 5});
    enemy->GetTransform().SetPosition({x, 0, 20});
    shell.GetTransform().SetLocalScale(Vec3(step >= 20 ? 1.0f : 0.0f));
    if (step <= 30) doomed.GetTransform().SetPosition({x, 0, 60});
    EXPECT_NEAR(world.Raycast({x, 0, 0}, {0, 0, 1}, 10, onDefault)->distance, 4.5f, 1e-3f);
    enemy->GetTransform().SetPosition({x + 0.01f, 0, 20});  // moved again after that query
    if (step == 30) scene.Destroy(doomed);  // gone at the end of the frame below
    EXPECT_NEAR(world.Raycast({x, 0, 0}, {0, 0, 1}, 10, onDefault)->distance, 4.5f, 1e-3f);
    if (step % 3 == 0) rt.Frame(1.0f / 60);
    const auto head_ = world.RaycastAll({x + 0.01f, 0, 0}, {0, 0, 1}, 100, onWater);
    ASSERT_FALSE(head_.empty());
    EXPECT_EQ(&head_.front().collider->GetGameObject(), head);
    EXPECT_NEAR(head_.front().distance, 19.5f, 1e-3f);
    EXPECT_TRUE(world.RaycastAll({x - 0.52f, 0, 0}, {0, 0, 1}, 30, onWater).empty()) << "not where it was";
    EXPECT_EQ(world.OverlapSphere({x + 0.01f, 2, 20}, 0.1f, onWater).size(), step >= 20 ? 1u : 0u);
    EXPECT_EQ(world.RaycastAll({x, 0, 50}, {0, 0, 1}, 20, onWater).size(), step >= 30 ? 0u : 1u);
  }
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchingColliders) {
  auto names = [&](std::vector<Collider*> cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->GetGameObject().Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(world.OverlapSphere({0, 0, 6}, 0.6f)), (Names_{"Box", "Zone"}));
  EXPECT_EQ(names(world.OverlapSphere({0, 0, 6}, 0.6f, kDefaultRaycastLayers, QueryTriggers::Ignore)), (Names_{"Box"}));
  EXPECT_EQ(names(world.OverlapSphere({0, 2.05f, 10}, 1.0f)), (Names_{}));  // 5 cm above the ball
  EXPECT_EQ(names(world.OverlapSphere({0, 1.95f, 10}, 1.0f)), (Names_{"Ball"}));
  EXPECT_EQ(names(world.OverlapSphere({1.9f, 0, 15}, 0.45f)), (Names_{"Pipe"}));  // the capsule's cap
}

TEST_F(PhysicsQueries, ReplacingTheSceneEmptiesTheWorld) {
  EXPECT_EQ(world.ColliderCount(), 5u);
  rt.ReplaceActiveScene(rt.MakeScene("Next"));
  EXPECT_EQ(world.ColliderCount(), 0u);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
  rt.Frame(0.02f);  // a step with nothing in it
}

TEST(LayerMaskNames, NamesMasksAndTheGamesOwnLayers) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::GetMask("Ground", "HandsRayCollider").value,
            (1u << LayerMask::NameToLayer("Ground")) | (1u << LayerMask::NameToLayer("HandsRayCollider")));
  EXPECT_EQ(LayerMask::GetMask("Default", "Nope").value, 1u);  // unknown names are left out
  EXPECT_TRUE(LayerMask::DefineLayer(20, "IcePiece"));
  EXPECT_EQ(LayerMask::NameToLayer("IcePiece"), 20);
  EXPECT_FALSE(LayerMask::DefineLayer(21, "IcePiece"));  // a name names one layer
  EXPECT_FALSE(LayerMask::DefineLayer(32, "Far"));
  EXPECT_EQ(LayerMask::LayerToName(20), "IcePiece");
  EXPECT_TRUE(LayerMask::DefineLayer(20, ""));
}

}  // namespace

namespace {

// Sweeps grazing a unit box at the origin touch its rounded edges and corners exactly.
TEST(PhysicsSphereCast, GrazesEdgesAndCornersOfBoxesAtTheRightDistance) {
  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::Of(rt);
  auto& box = rt.ActiveScene().CreateObject("Box");
  box.AddComponent<BoxCollider>();
  struct Case {
    const char* what;
    Vec3 origin;
    float yaw;  // of the box, degrees
    float distance;  // -1: a miss
  } cases[] = {
      {"face", {0.3f, 0.2f, -5}, 0, 4.0f},
      {"vertical edge", {0.8f, 0, -5}, 0, 5 - 0.5f - 0.4f},
      {"corner", {0.8f, 0.8f, -5}, 0, 5 - 0.5f - std::sqrt(0.25f - 0.18f)},
      {"just past the edge", {1.01f, 0, -5}, 0, -1},
      {"turned box, its edge first", {0, 0, -5}, 45, 5 - std::sqrt(0.5f) - 0.5f},
  };
  for (const Case& c : cases) {
    box.GetTransform().SetEulerAngles({0, c.yaw, 0});
    auto hit = world.SphereCast(c.origin, 0.5f, {0, 0, 1}, 10);
    if (c.distance < 0) {
      EXPECT_FALSE(hit.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
    // The point lies on the box and exactly one radius from the sphere's centre at contact.
    const Vec3 centre = c.origin + Vec3(0, 0, hit->distance);
    EXPECT_NEAR(glm::length(hit->point - centre), 0.5f, 1e-4f) << c.what;
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(centre - hit->point)), 1.0f, 1e-4f) << c.what;
  }
}

}  // namespace
