#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Scene.hpp"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Writes down every physics report its object hears, as "enter:Other", "exit:Other", "hit:Other".
struct Recorder : Behaviour {
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& other) override { log.push_back("enter:" + other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { log.push_back("exit:" + other.GetGameObject().Name()); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("hit:" + c.gameObject->Name());
    lastNormal = c.contacts.empty() ? Vec3(0.0f) : c.contacts[0].normal;
  }
  Vec3 lastNormal{0.0f};
};

class PhysicsBodies : public ::testing::Test {
 protected:
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  PhysicsWorld& world = PhysicsWorld::Of(rt);

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) rt.Frame(kStep);
  }
  GameObject& Ground() {
    auto& g = scene.CreateObject("Ground");
    g.SetLayer(LayerMask::NameToLayer("Ground"));
    g.GetTransform().SetPosition({0, -0.5f, 0});  // top face at y = 0
    g.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    return g;
  }
  GameObject& Body(const std::string& name, Vec3 at, float mass = 1) {
    auto& g = scene.CreateObject(name);
    g.GetTransform().SetPosition(at);
    g.AddComponent<SphereCollider>().SetRadius(0.5f);
    g.AddComponent<Rigidbody>().SetMass(mass);
    return g;
  }
};

TEST_F(PhysicsBodies, KinematicBodyMadeDynamicFallsAndLandsOnTheGround) {
  Ground();
  auto& ball = Body("Ball", {0, 5, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  Run(25);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 5.0f);

  rb.SetIsKinematic(false);
  Run(25);  // 0.5 s of free fall: about 1.2 m
  EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(rb.Velocity().y, -4.0f);
  Run(150);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);  // resting on the ground
}

TEST_F(PhysicsBodies, SettingADynamicBodysTransformTeleportsItAndItsChildrenFollow) {
  auto& ball = Body("Ball", {0, 10, 0});
  auto& sensor = scene.CreateObject("Sensor", &ball.GetTransform());
  sensor.GetTransform().SetLocalPosition({0, 2, 0});
  sensor.AddComponent<SphereCollider>().SetRadius(0.25f);
  Run(10);
  const float vy = ball.GetComponent<Rigidbody>()->Velocity().y;
  ball.GetTransform().SetPosition({50, 10, 0});
  Run(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, 50.0f, 1e-4f);
  EXPECT_LT(ball.GetComponent<Rigidbody>()->Velocity().y, vy);  // still falling, a step faster
  // Queries see the body's new pose and the child riding on it.
  const float y = ball.GetTransform().Position().y;
  auto hits = world.RaycastAll({50, 20, 0}, {0, -1, 0}, 30);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].distance, 20 - (y + 2.25f), 1e-3f);
  EXPECT_EQ(hits[0].transform.Get(), &ball.GetTransform());  // the sensor reports its body
  EXPECT_NEAR(hits[1].distance, 20 - (y + 0.5f), 1e-3f);
}

TEST_F(PhysicsBodies, ForceModesScaleWithMassOrNot) {
  struct Case {
    ForceMode mode;
    float light, heavy;  // expected speed after one step for 1 kg and 10 kg, given 2 units
  } cases[] = {
      {ForceMode::VelocityChange, 2, 2},
      {ForceMode::Impulse, 2, 0.2f},
      {ForceMode::Force, 2 * kStep, 0.2f * kStep},
      {ForceMode::Acceleration, 2 * kStep, 2 * kStep},
  };
  for (const Case& c : cases) {
    auto& light = Body("Light", {-5, 5, 0}, 1);
    auto& heavy = Body("Heavy", {5, 5, 0}, 10);
    for (GameObject* g : {&light, &heavy}) {
      g->GetComponent<Rigidbody>()->SetUseGravity(false);
      g->GetComponent<Rigidbody>()->AddForce({0, 0, 2}, c.mode);
    }
    Run(1);
    EXPECT_NEAR(light.GetComponent<Rigidbody>()->Velocity().z, c.light, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(heavy.GetComponent<Rigidbody>()->Velocity().z, c.heavy, 1e-4f) << static_cast<int>(c.mode);
    scene.Destroy(light);
    scene.Destroy(heavy);
    Run(1);
  }
}

TEST_F(PhysicsBodies, ExplosionPushesAwayWithLinearFalloffAndNothingBeyondItsRadius) {
  const Vec3 centre{0, 1, 0};
  struct Case {
    Vec3 at;
    float speed;  // impulse 10 on 1 kg, radius 5
  } cases[] = {{{1, 1, 0}, 8}, {{0, 1, -2.5f}, 5}, {{4.9f, 1, 0}, 0.2f}, {{6, 1, 0}, 0}};
  std::vector<GameObject*> bodies;
  for (const Case& c : cases) {
    bodies.push_back(&Body("B", c.at));
    bodies.back()->GetComponent<Rigidbody>()->SetUseGravity(false);
  }
  for (GameObject* b : bodies) b->GetComponent<Rigidbody>()->AddExplosionForce(10, centre, 5, 0, ForceMode::Impulse);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vec3 v = bodies[i]->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(glm::length(v), cases[i].speed, 1e-3f) << i;
    if (cases[i].speed > 0) {
      EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(cases[i].at - centre)), 1.0f, 1e-4f) << i;
    }
  }
  // An upwards modifier lifts a body level with the blast.
  auto& level = Body("Level", {2, 1, 0});
  level.GetComponent<Rigidbody>()->AddExplosionForce(10, centre, 5, 2, ForceMode::Impulse);
  const Vec3 v = level.GetComponent<Rigidbody>()->Velocity();
  EXPECT_GT(v.y, 0.0f);
  EXPECT_NEAR(v.y / v.x, 1.0f, 1e-4f);  // from 2 m below the centre at 2 m away: 45 degrees
}

TEST_F(PhysicsBodies, TriggerReportsEnterAndExitOnceToBothSides) {
  auto& zone = scene.CreateObject("Zone");
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  // The player is a kinematic body moved by its transform, as the game moves it.
  auto& player = Body("Player", {-3, 0, 0});
  player.SetTag("Player");
  player.GetComponent<Rigidbody>()->SetIsKinematic(true);
  auto& playerLog = player.AddComponent<Recorder>();

  for (int i = 0; i < 30; ++i) {  // -3 to +3 in 0.2 m steps, through the unit box
    player.GetTransform().SetPosition({-3 + 0.2f * static_cast<float>(i + 1), 0, 0});
    Run(1);
  }
  EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter:Player", "exit:Player"}));
  EXPECT_EQ(playerLog.log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

// A kinematic body that nothing could meet (no trigger, no dynamic body anywhere) is left to the
// queries by the step; once a trigger appears it is placed again before the step looks, and enters
// the zone on the very step it reaches it.
TEST_F(PhysicsBodies, TheStepPlacesWhatCouldMeetSomethingAndTheRestOnceAPartnerAppears) {
  Ground();
  auto& shell = scene.CreateObject("Shell");
  shell.SetLayer(LayerMask::NameToLayer("Water"));
  shell.AddComponent<BoxCollider>();
  shell.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& shellLog = shell.AddComponent<Recorder>();
  int frame = 0;
  auto move = [&] {
    ++frame;
    shell.GetTransform().SetPosition({0.02f * static_cast<float>(frame), 1, 0});  // 1 m/s
    Run(1);
  };
  while (frame < 50) move();
  auto& zone = scene.CreateObject("Zone");
  zone.GetTransform().SetPosition({2.5f, 1, 0});  // touched once the shell reaches x = 1.5
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  while (shellLog.log.empty() && frame < 100) move();
  EXPECT_EQ(shellLog.log, (std::vector<std::string>{"enter:Zone"}));
  EXPECT_EQ(frame, 75) << "x = 1.5 at frame 75: the first step it touches the zone";
}

// A kinematic shell growing from nothing (an ice shell over a limb) keeps its body and pairs while
// its shape is rebuilt each frame: a zone it grows into hears one enter, when the shell first
// reaches it, and queries see its exact size every frame; a dynamic ball resting on a growing
// platform is lifted by it.
TEST_F(PhysicsBodies, GrowingShellsKeepTheirPairsAndExactSize) {
  auto& zone = scene.CreateObject("Zone");
  zone.GetTransform().SetPosition({0.9f, 0, 0});  // its near face at x = 0.4
  zone.AddComponent<BoxCollider>().SetSize({1, 0.2f, 0.2f});
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  auto& shell = scene.CreateObject("Shell");
  shell.GetTransform().SetLocalScale(Vec3(0.0f));
  shell.AddComponent<BoxCollider>();
  shell.AddComponent<Rigidbody>().SetIsKinematic(true);

  int enteredAt = -1;
  for (int i = 1; i <= 30; ++i) {
    const float s = static_cast<float>(i) / 30.0f;  // half size s / 2: touches the zone at s = 0.8
    shell.GetTransform().SetLocalScale(Vec3(s));
    const auto hit = world.Raycast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value()) << "size " << s;
    EXPECT_NEAR(hit->distance, 5 - s / 2, 1e-4f) << "size " << s;
    Run(1);
    if (enteredAt < 0 && !zoneLog.log.empty()) enteredAt = i;
  }
  EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter:Shell"}));
  EXPECT_EQ(enteredAt, 24);  // 24 / 30: touching counts

  Ground();
  auto& platform = scene.CreateObject("Platform");
  platform.GetTransform().SetPosition({5, 0.05f, 0});
  platform.AddComponent<BoxCollider>().SetSize({2, 0.1f, 2});
  platform.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& ball = Body("Ball", {5, 0.6f, 0});
  Run(30);  // settles on the platform: bottom at 0.1
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.6f, 0.03f);
  for (int i = 1; i <= 30; ++i) {  // the platform grows to 5 times its height: top at 0.3
    platform.GetTransform().SetLocalScale({1, 1 + 4 * static_cast<float>(i) / 30.0f, 1});
    Run(1);
  }
  Run(30);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.8f, 0.03f);
}

// A collider scaled to nothing touches nothing: not a ray through its very centre, not a sphere
// there, not the zone it sits in. It is back at its exact size the frame it grows (a zone hears it
// enter) and gone again when it shrinks to nothing (the zone hears it leave), whether its own scale
// or its parent's does it. A dynamic body scaled to nothing still falls; a shell at nothing made
// dynamic falls too, and lands at its new size.
TEST_F(PhysicsBodies, CollidersScaledToNothingTouchNothingUntilTheyGrow) {
  auto& zone = scene.CreateObject("Zone");
  zone.AddComponent<BoxCollider>().SetSize(Vec3(2.0f));
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  auto& limb = scene.CreateObject("Limb");
  auto& shell = scene.CreateObject("Shell", &limb.GetTransform());
  shell.AddComponent<BoxCollider>();
  shell.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& plain = scene.CreateObject("Plain", &limb.GetTransform());
  plain.GetTransform().SetLocalPosition({0, 0, 3});
  plain.AddComponent<SphereCollider>().SetRadius(0.5f);

  // Where a ray from 5 m above meets a solid collider, and whether a small sphere there finds one.
  auto rayFrom5mAbove = [&](const Vec3& at) -> std::optional<float> {
    const auto hit = world.Raycast(at + Vec3(0, 5, 0), {0, -1, 0}, 10, kDefaultRaycastLayers, QueryTriggers::Ignore);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
  };
  auto sphereFinds = [&](const Vec3& at) {
    return !world.OverlapSphere(at, 0.01f, kDefaultRaycastLayers, QueryTriggers::Ignore).empty();
  };
  struct Case {
    const char* what;
    Transform* scaled;
    Vec3 scale;
    std::optional<float> shellAt, plainAt;  // where the ray meets each
    std::vector<std::string> zoneHeard;
  };
  const std::vector<Case> cases = {
      {"the shell at nothing", &shell.GetTransform(), Vec3(0.0f), std::nullopt, 4.5f, {}},
      {"the shell grown", &shell.GetTransform(), Vec3(0.5f), 4.75f, 4.5f, {"enter:Shell"}},
      {"the shell shrunk to nothing", &shell.GetTransform(), Vec3(0.0f), std::nullopt, 4.5f, {"enter:Shell", "exit:Shell"}},
      {"the limb at nothing", &limb.GetTransform(), Vec3(0.0f), std::nullopt, std::nullopt, {"enter:Shell", "exit:Shell"}},
      {"the limb back", &limb.GetTransform(), Vec3(1.0f), std::nullopt, 4.5f, {"enter:Shell", "exit:Shell"}},
      {"the shell grown again", &shell.GetTransform(), Vec3(1.0f), 4.5f, 4.5f,
       {"enter:Shell", "exit:Shell", "enter:Shell"}},
  };
  for (const Case& c : cases) {
    c.scaled->SetLocalScale(c.scale);
    EXPECT_EQ(rayFrom5mAbove({0, 0, 0}), c.shellAt) << c.what;
    EXPECT_EQ(sphereFinds({0, 0, 0}), c.shellAt.has_value()) << c.what;
    EXPECT_EQ(rayFrom5mAbove({0, 0, 3}), c.plainAt) << c.what;
    EXPECT_EQ(sphereFinds({0, 0, 3}), c.plainAt.has_value()) << c.what;
    Run(2);
    EXPECT_EQ(zoneLog.log, c.zoneHeard) << c.what;
  }
  limb.GetTransform().SetPosition({0, 0, -5});  // both follow the limb again
  EXPECT_EQ(rayFrom5mAbove({0, 0, -5}), 4.5f);
  EXPECT_EQ(rayFrom5mAbove({0, 0, -2}), 4.5f);
  EXPECT_EQ(rayFrom5mAbove({0, 0, 0}), std::nullopt);
  limb.GetTransform().SetPosition({0, 0, 0});

  Ground();
  auto& loose = Body("Loose", {5, 3, 0});
  loose.GetTransform().SetLocalScale(Vec3(0.0f));
  shell.GetTransform().SetLocalScale(Vec3(0.0f));
  limb.GetTransform().SetPosition({0, 5, 0});
  Run(2);
  shell.GetComponent<Rigidbody>()->SetIsKinematic(false);
  Run(25);  // half a second: both fall about 1.2 m
  EXPECT_LT(loose.GetTransform().Position().y, 2.0f);
  EXPECT_LT(shell.GetTransform().Position().y, 4.0f);
  shell.GetTransform().SetLocalScale(Vec3(1.0f));
  Run(150);
  EXPECT_NEAR(shell.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the ground at its new size";
  EXPECT_NEAR(loose.GetTransform().Position().y, 0.0f, 0.05f) << "a dynamic body at nothing lands too";
}

// Whether a collider rides a body is found again when it changes parents: a trigger without a body
// meets nothing solid; moved under a kinematic body it meets the wall it overlaps, and moved out
// again it leaves it.
TEST_F(PhysicsBodies, ReparentedTriggerPairsAsItsNewBodysPart) {
  auto& wall = scene.CreateObject("Wall");
  wall.AddComponent<BoxCollider>();
  auto& rider = scene.CreateObject("Rider");
  rider.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& riderLog = rider.AddComponent<Recorder>();
  auto& carrier = scene.CreateObject("Carrier");
  carrier.GetTransform().SetPosition({10, 0, 0});
  carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
  Run(3);
  EXPECT_TRUE(riderLog.log.empty());
  rider.GetTransform().SetParent(&carrier.GetTransform(), true);  // stays where it is, on the wall
  Run(3);
  EXPECT_EQ(riderLog.log, (std::vector<std::string>{"enter:Wall"}));
  rider.GetTransform().SetParent(nullptr, true);
  Run(3);
  EXPECT_EQ(riderLog.log, (std::vector<std::string>{"enter:Wall", "exit:Wall"}));
}

TEST_F(PhysicsBodies, BodyFallingAsleepInsideATriggerDoesNotLeaveIt) {
  Ground();
  auto& zone = scene.CreateObject("Zone");
  zone.GetTransform().SetPosition({0, 1, 0});
  zone.AddComponent<BoxCollider>().SetSize({4, 2, 4});
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  auto& ball = Body("Ball", {0, 1.5f, 0});
  Run(300);  // lands, settles and sleeps
  EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter:Ball"}));
  ball.GetComponent<Rigidbody>()->AddForce({0, 12, 0}, ForceMode::VelocityChange);  // thrown out of the top
  Run(50);
  EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST_F(PhysicsBodies, FallingBodyReportsOneCollisionEnterToBoth) {
  auto& ground = Ground();
  auto& groundLog = ground.AddComponent<Recorder>();
  auto& ball = Body("Ball", {0, 2, 0});
  auto& ballLog = ball.AddComponent<Recorder>();
  Run(100);
  EXPECT_EQ(ballLog.log, (std::vector<std::string>{"hit:Ground"}));
  EXPECT_EQ(groundLog.log, (std::vector<std::string>{"hit:Ball"}));
  EXPECT_NEAR(ballLog.lastNormal.y, 1.0f, 1e-3f);   // from the ground towards the ball
  EXPECT_NEAR(groundLog.lastNormal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsBodies, LayersIgnoringEachOtherPassThroughEvenWhenAlreadyTouching) {
  Ground();
  const int ground = LayerMask::NameToLayer("Ground");
  auto& ball = Body("Ball", {0, 0.5f, 0});
  Run(20);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);  // resting
  world.IgnoreLayerCollision(0, ground);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(ground, 0));
  Run(50);
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
  world.IgnoreLayerCollision(0, ground, false);
  EXPECT_FALSE(world.GetIgnoreLayerCollision(0, ground));
  // Moving an object to another layer re-decides its pairs too.
  auto& other = Body("Other", {5, 0.5f, 0});
  Run(20);
  EXPECT_NEAR(other.GetTransform().Position().y, 0.5f, 0.02f);
  world.IgnoreLayerCollision(LayerMask::NameToLayer("Water"), ground);
  Run(5);
  EXPECT_NEAR(other.GetTransform().Position().y, 0.5f, 0.02f);
  other.SetLayer(LayerMask::NameToLayer("Water"));
  Run(50);
  EXPECT_LT(other.GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsBodies, ConstraintsDragAndSleep) {
  auto& pinned = Body("Pinned", {0, 5, 0});
  pinned.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
  auto& slowed = Body("Slowed", {10, 5, 0});
  auto& rb = *slowed.GetComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetDrag(5);
  rb.SetVelocity({1, 0, 0});
  Run(10);
  EXPECT_FLOAT_EQ(pinned.GetTransform().Position().y, 5.0f);
  EXPECT_NEAR(rb.Velocity().x, std::pow(1.0f / (1.0f + 5 * kStep), 10.0f), 1e-3f);

  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  const Vec3 before = slowed.GetTransform().Position();
  Run(5);
  EXPECT_EQ(slowed.GetTransform().Position(), before);
  rb.AddForce({0, 0, 1}, ForceMode::VelocityChange);  // wakes it
  EXPECT_FALSE(rb.IsSleeping());
  Run(1);
  EXPECT_GT(slowed.GetTransform().Position().z, before.z);
}

// A body falls asleep 0.4 s after it has slowed under its sleep threshold (a mass-normalised
// energy, compared as the speed sqrt(2 E)), and then stays where it is.
TEST_F(PhysicsBodies, BodiesFallAsleepSoonAfterSlowingUnderTheirSleepThreshold) {
  struct Case {
    float threshold;  // J/kg; 0: the default
    float speed;      // m/s, drifting with no gravity or drag
    bool sleeps;
  };
  const Case cases[] = {
      {0, 0.05f, true},     // the default 0.005 J/kg is 0.1 m/s
      {0, 0.3f, false},
      {0.1f, 0.3f, true},   // 0.45 m/s
      {0.1f, 0.5f, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", speed " + std::to_string(c.speed));
    auto& drifter = Body("Drifter", {x, 0, 0});
    x += 10;
    auto& rb = *drifter.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb.SleepThreshold(), 0.005f);
    if (c.threshold > 0) rb.SetSleepThreshold(c.threshold);
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, c.speed});
    Run(15);  // 0.3 s: too soon for anything to sleep
    EXPECT_FALSE(rb.IsSleeping());
    Run(15);
    EXPECT_EQ(rb.IsSleeping(), c.sleeps);
    const float z = drifter.GetTransform().Position().z;
    Run(5);
    if (c.sleeps)
      EXPECT_EQ(drifter.GetTransform().Position().z, z);
    else
      EXPECT_NEAR(drifter.GetTransform().Position().z, z + c.speed * 5 * kStep, 1e-4f);
  }
}

// With a fall limit, a dynamic body that falls below it (nothing under it would ever catch it) is
// stopped there and sleeps; a push wakes it. A body without gravity moving about down there is
// left alone. Without a limit (the default, or a limit that is not a number) bodies fall on.
TEST_F(PhysicsBodies, BodiesFallingPastTheFallLimitStopThere) {
  EXPECT_EQ(world.FallLimit(), -PhysicsWorld::kInfinity);
  auto& ball = Body("Ball", {0, 0, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  auto& shot = Body("Shot", {10, -40, 0});
  auto& shotBody = *shot.GetComponent<Rigidbody>();
  shotBody.SetUseGravity(false);
  shotBody.SetVelocity({0, -1, 5});
  Run(100);  // 2 s: about 20 m down
  EXPECT_LT(ball.GetTransform().Position().y, -19.0f);
  world.SetFallLimit(-30);
  Run(50);  // it would be about 44 m down by now
  const float y = ball.GetTransform().Position().y;
  EXPECT_LT(y, -30.0f);
  EXPECT_GT(y, -30.5f);  // stopped within a step of the limit
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_EQ(rb.Velocity(), Vec3(0.0f));
  Run(10);
  EXPECT_EQ(ball.GetTransform().Position().y, y);
  EXPECT_EQ(shotBody.Velocity(), Vec3(0, -1, 5));
  EXPECT_NEAR(shot.GetTransform().Position().z, 5 * 160 * kStep, 1e-3f);
  rb.AddForce({0, 20, 0}, ForceMode::VelocityChange);
  Run(5);
  EXPECT_GT(ball.GetTransform().Position().y, y + 1);
  world.SetFallLimit(std::nanf(""));
  EXPECT_EQ(world.FallLimit(), -PhysicsWorld::kInfinity);
}

// Handlers that destroy or disable things while reports are being delivered.
struct Wrecker : Behaviour {
  static inline int calls = 0;  // outlives the destroyed object
  void OnTriggerEnter(Collider& other) override {
    ++calls;
    GetScene().Destroy(GetGameObject());
    other.SetEnabled(false);
  }
};

TEST_F(PhysicsBodies, HandlersMayDestroyAndDisableDuringReports) {
  auto& a = scene.CreateObject("A");
  a.AddComponent<SphereCollider>().SetIsTrigger(true);
  a.AddComponent<Wrecker>();
  Wrecker::calls = 0;
  auto& b = Body("B", {0.5f, 0, 0});
  b.GetComponent<Rigidbody>()->SetIsKinematic(true);
  auto& bLog = b.AddComponent<Recorder>();
  Run(3);
  EXPECT_EQ(Wrecker::calls, 1);  // destroyed at the end of that frame, so only once
  EXPECT_EQ(scene.FindObject("A"), nullptr);
  EXPECT_EQ(bLog.log, (std::vector<std::string>{"enter:A"}));
  EXPECT_FALSE(b.GetComponent<SphereCollider>()->Enabled());
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.hpp"

namespace {

TEST(PhysicsTemplates, AuthoredCollidersAndBodiesTakeTheirFields) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "coldsnap_physics_templates";
  std::filesystem::create_directories(root / "assets/resources/Test");
  std::ofstream(root / "assets/resources/Test/Crate.json") << R"({
    "name": "Crate",
    "behaviours": [
      {"type": "Rigidbody", "fields": {"mass": 3, "isKinematic": true, "constraints": 112}},
      {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0]}}
    ],
    "children": [{"name": "Pickup", "behaviours": [
      {"type": "SphereCollider", "fields": {"radius": 1.5, "isTrigger": true}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 1, "direction": 7}}]}]
  })";
  Runtime rt;
  Assets assets(root.string());
  auto crate = assets.LoadTemplate("Test/Crate");
  ASSERT_TRUE(crate) << crate.Error();
  GameObject& g = (*crate)->Spawn(rt.ActiveScene(), Vec3(0, 0, 0), kIdentity);
  PhysicsWorld& world = PhysicsWorld::Of(rt);
  const auto& rb = *g.GetComponent<Rigidbody>();
  EXPECT_TRUE(rb.IsKinematic());
  EXPECT_EQ(rb.Mass(), 3.0f);
  EXPECT_TRUE(HasFlag(rb.Constraints(), RigidbodyConstraints::FreezeRotation));
  EXPECT_NEAR(world.Raycast({0, 10, 0}, {0, -1, 0}, 20, kDefaultRaycastLayers, QueryTriggers::Ignore)->distance, 8.0f, 1e-3f);
  // Then the trigger sphere, then the capsule, whose out-of-range direction is clamped to Z.
  auto hits = world.RaycastAll({0, 10, 0}, {0, -1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[1].distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 9.8f, 1e-3f);
  EXPECT_EQ(hits[2].transform.Get(), &g.GetTransform());
}

}  // namespace
