// The frozen-progress marker as a player sees it: a ground enemy runs at the player, the finger
// holds the beam on its legs until they stiffen and it drops into a crawl; the marker comes down
// with the body and stays over its head rather than hanging where the head used to be.
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "tests/e2e/PlayerRig.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kScreen(540, 960);
constexpr float kDt = 1.0f / 60;

TEST(FreezeMarker, StaysOverTheHeadAsTheEnemyRunsAndCrawls) {
  EnemyScene s;
  auto& input = s.rt.Emplace<engine::Input>(s.rt);
  auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>(kScreen));
  EnemyHandler* enemy = s.StartLevelWith({{0.5f, 0, 22}}).front();
  PlayerRig rig = PlayerRig::Spawn(s, 25);
  ASSERT_TRUE(rig.Ready() && enemy);
  engine::Transform* head = &enemy->GetIndicatorTransform();  // the head bone
  engine::Transform* marker = enemy->GetTransform().Find("FrozenMarker");
  ASSERT_TRUE(head && marker);
  EnemyBodyPart* leg = enemy->GetBodyPart(BodyPartEnum::Left_Leg);

  // Over the head: a little above it, never off to the side.
  auto expectOverHead = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(marker->GetGameObject().ActiveInHierarchy());
    const Vec3 m = marker->Position(), h = head->Position();
    EXPECT_LT(glm::length(Vec2(m.x - h.x, m.z - h.z)), 0.25f);
    EXPECT_GT(m.y - h.y, 0.4f);
    EXPECT_LT(m.y - h.y, 0.9f);
  };

  s.rt.Frame(kDt);
  rig.ice->Enable();
  const Vec2 down = kScreen * 0.5f;
  pointer.PressAt(down);
  s.rt.Frame(kDt);
  // The finger keeps the view's centre on the knees as the enemy comes on.
  bool checkedRunning = false;
  for (int i = 0; i < 60 * 8 && !enemy->IsCrawling() && !enemy->HasAttacked(); ++i) {
    pointer.MoveTo(rig.FingerFor(leg->GetTransform().Position() - Vec3(0, 0.35f, 0), down, kScreen));
    s.rt.Frame(kDt);
    if (!checkedRunning && leg->CurrentFreezeAmount > 1.0f) {
      expectOverHead("running, part frozen");
      checkedRunning = true;
    }
  }
  ASSERT_TRUE(enemy->IsCrawling()) << "both legs stiff before it struck";
  pointer.Release();
  // The drop into the crawl takes a moment; then it crawls on with its head low.
  for (int i = 0; i < 45; ++i) s.rt.Frame(kDt);
  ASSERT_FALSE(enemy->HasAttacked());
  EXPECT_LT(head->Position().y, 1.0f) << "the head is low in the crawl";
  expectOverHead("crawling");
  EXPECT_LT(marker->Position().y, 1.8f) << "not where the standing head was";
}

}  // namespace
}  // namespace coldsnap::test
