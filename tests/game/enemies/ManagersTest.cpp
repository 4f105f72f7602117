/*
 * Checks the managers that follow an enemy from being frozen to being destroyed: the list that
 * decides when a level is cleared, the gold paid for quick destruction, and the arrows that point
 * at enemies. Most tests raise the game events by hand in the order of play, from stage start
 * through freezing and the end of the freeze phase to destruction, and then read the managers'
 * state. The arrow geometry is tested on its own as plain arithmetic. Managers must exist, and
 * scene ones must be injected, before the events they react to are raised.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/EnemyGoldEarningManager.hpp"
#include "game/enemies/EnemyIndicatorArrow.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

// A hittable that is not an enemy (a ranged projectile, say).
class LooseHittable : public IHittable {
 public:
  void Hit(const engine::Vec3&) override {}
  void Freeze() override {}
  void EnableHittable() override {}
  void DisableHittable() override {}
};

struct Managers : FreezeFixture {
  // The base is complete when this body runs, so the events and the level manager are there to be
  // passed in. As a member of the derived struct, `destroy` is also torn down before them.
  Managers() { destroy = std::make_unique<DestroyEnemyManager>(events, *levelManager); }

  // A stage whose list of enemies still to freeze holds `waiting`.
  Stage& MakeStage(std::vector<IHittable*> waiting = {}, engine::Transform* parent = nullptr) {
    auto& so = Scene().CreateObject("Stage", parent);
    Stage& s = so.AddComponent<Stage>();
    // The stage hands out its own list by reference, so tests can fill it here and clear it later
    // without freezing anyone.
    for (IHittable* h : waiting) s.GetNormalEnemies().emplace_back(h);
    return s;
  }

  std::unique_ptr<DestroyEnemyManager> destroy;
};

TEST(DestroyEnemyManager, ListsFrozenEnemiesOnceAndOnlyThoseThatMustBeShattered) {
  Managers f;
  auto& a = f.BuildEnemy({BodyPartEnum::Head});
  auto& b = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f, engine::Vec3(0, 0, 9));
  auto& self = f.BuildEnemy({BodyPartEnum::Head});
  self._hittableType = HittableType::SelfDestroyed;
  auto& loose = f.Scene().CreateObject("Projectile").AddComponent<LooseHittable>();
  // Five events leave two entries: `a` is reported twice, `self` destroys itself and so never has
  // to be shattered, and `loose` is not an enemy at all.
  for (IHittable* h : std::initializer_list<IHittable*>{&a, &a, &self, &loose, &b}) f.events.OnEnemyFreezed.Invoke(*h);
  ASSERT_EQ(f.destroy->GetFreezedEnemies().size(), 2u);
  EXPECT_EQ(f.destroy->GetFreezedEnemies()[0].Get(), &a);
  // Seen from z -1, `a` is 1 away and `b` is 10 away. The expected 11 exceeds both, so the result
  // is not just the distance to the farthest enemy.
  EXPECT_FLOAT_EQ(f.destroy->GetFarEnemyDistance(engine::Vec3(0, 0, -1)), 11);
  // Destroying what was never listed counts nothing.
  f.destroy->EnemyDestroyed(self);
  f.destroy->EnemyDestroyed(loose);
  EXPECT_EQ(f.destroy->DestroyedEnemyCount(), 0);
  // The return value tells whether the level is now cleared, so it stays false while `b` is still
  // listed.
  EXPECT_FALSE(f.destroy->EnemyDestroyed(a));
  EXPECT_TRUE(f.destroy->EnemyDestroyed(b)) << "no stage started: the list alone decides";
  EXPECT_EQ(f.destroy->DestroyedEnemyCount(), 2);
  EXPECT_FLOAT_EQ(f.destroy->GetFarEnemyDistance(engine::Vec3(0.0f)), 0);
}

TEST(DestroyEnemyManager, LevelIsClearedOnlyWhenTheStageHasNothingLeftToFreezeEither) {
  Managers f;
  auto& frozen = f.BuildEnemy({BodyPartEnum::Head});
  auto& running = f.BuildEnemy({BodyPartEnum::Head});
  Stage& stage = f.MakeStage({&running});
  f.events.OnStageStarted.Invoke(stage);
  f.events.OnEnemyFreezed.Invoke(frozen);
  // Destroying `frozen` empties the manager's own list, but `running` still waits in the stage's
  // list and keeps the level open.
  EXPECT_FALSE(f.destroy->EnemyDestroyed(frozen)) << "one enemy of the stage is still unfrozen";
  stage.GetNormalEnemies().clear();
  // A repeated report adds nothing to the count, yet the answer is worked out again from both
  // lists and is now true.
  EXPECT_TRUE(f.destroy->EnemyDestroyed(frozen)) << "both lists are empty now";
  EXPECT_EQ(f.destroy->DestroyedEnemyCount(), 1);
}

TEST(DestroyEnemyManager, AnEnemyWhoseObjectIsGoneDoesNotHoldTheLevelOpen) {
  Managers f;
  auto& a = f.BuildEnemy({BodyPartEnum::Head});
  auto& gone = f.BuildEnemy({BodyPartEnum::Head});
  f.events.OnEnemyFreezed.Invoke(a);
  f.events.OnEnemyFreezed.Invoke(gone);
  f.Scene().Destroy(gone.GetGameObject());
  f.Frame();
  // The entry for `gone` was never reported as destroyed. If it still counted as remaining, the
  // level could not be cleared.
  EXPECT_TRUE(f.destroy->EnemyDestroyed(a));
}

TEST(EnemyGoldEarningManager, PaysFiftyPerEnemyDestroyedWithinSixSecondsOfTheFreezePhaseEnd) {
  Managers f;
  EnemyGoldEarningManager gold(*f.levelManager, *f.user, f.events);
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head});
  Stage& end = f.MakeStage();
  auto& level = f.Scene().CreateObject("Level").AddComponent<Level>();
  f.Frame();
  // Nothing is paid before the freeze phase ends, because the six-second window opens only with
  // that event.
  f.events.OnEnemyDestroyed.Invoke(enemy);  // before the freeze phase ended
  EXPECT_EQ(gold.CollectedGolds(), 0);
  f.events.OnLevelFreezeCompleted.Invoke(end);
  // 6 * 64 frames of 1/64 s add up to 6 s without rounding, which tests the limit itself: a
  // destruction at exactly 6 s still pays.
  for (int i = 0; i < 6 * 64; ++i) f.Frame();  // exactly 6 s later
  f.events.OnEnemyDestroyed.Invoke(enemy);
  f.events.OnEnemyDestroyed.Invoke(enemy);
  // The payment is made per event, not per distinct enemy, so reporting the same one twice gives 2
  // * 50.
  EXPECT_EQ(gold.CollectedGolds(), 100);
  // One more frame makes 6.015625 s, just outside the window.
  f.Frame();
  f.events.OnEnemyDestroyed.Invoke(enemy);
  EXPECT_EQ(gold.CollectedGolds(), 100) << "past the window";
  // The flag decides whether the collected gold reaches the user. After false it stays collected,
  // which is why the next call can still pay out 100.
  f.events.OnLevelCompleted.Invoke(level, false);
  EXPECT_EQ(f.user->GetGold(), 0);
  f.events.OnLevelCompleted.Invoke(level, true);
  EXPECT_EQ(f.user->GetGold(), 100);
}

TEST(EnemyIndicatorArrow, EdgePlacementTable) {
  // Canvas points are measured from the centre, so the edges lie at x ±540 and y ±960. Half the
  // arrow is 50 by 30, which keeps its centre within ±490 and ±930.
  const engine::Vec2 canvas(1080, 1920), arrow(100, 60);
  // `at` and `angle` are expected for hidden arrows too. The angle belongs to the final position,
  // not the original point: (-5000, -5000) alone would give -135 degrees, but the clamped (-490,
  // -930) gives about -117.79.
  struct Case {
    const char* what;
    engine::Vec2 point;
    bool mirrored;
    bool visible;
    engine::Vec2 at;
    float angle;
  } cases[] = {
      {"on screen", {100, 200}, false, false, {100, 200}, 63.434948f},
      {"far right", {5000, 0}, false, true, {490, 0}, 0},
      {"far left and low", {-5000, -5000}, false, true, {-490, -930}, -117.79f},
      // Behind the camera: out along the line through the centre to a side edge, then kept inside
      // by half the arrow like any point on or past the edge.
      {"behind, right of the middle", {10, 20}, true, true, {490, 930}, 62.216f},
      {"behind, left of the middle", {-10, 5}, true, true, {-490, 270}, 151.144f},
      {"behind, exactly on the centre line", {0, 100}, true, true, {490, 100}, 11.535f},
  };
  // A mirrored point is first stretched to a side edge: (10, 20) times 54 is (540, 1080), which is
  // then clamped to (490, 930). With x 0 there is no slope to follow, so (0, 100) goes to the
  // right edge at its own height.
  for (const Case& c : cases) {
    const ArrowPlacement p = EnemyIndicatorArrow::Place({c.point, c.mirrored}, canvas, arrow);
    EXPECT_EQ(p.visible, c.visible) << c.what;
    EXPECT_NEAR(p.position.x, c.at.x, 1e-3) << c.what;
    EXPECT_NEAR(p.position.y, c.at.y, 1e-3) << c.what;
    EXPECT_NEAR(p.angleDegrees, c.angle, 1e-2) << c.what;
  }
}

TEST(EnemyIndicatorArrow, EnemyStraightBehindTheCameraGoesToASideEdge) {
  engine::Runtime rt;
  auto& cam = rt.ActiveScene().CreateObject("Camera").AddComponent<engine::Camera>();
  // The viewport has half the canvas size in both directions, so the aspect ratio matches and
  // projected points need the same scale on both axes.
  cam.SetPixelSizeOverride(540, 960);
  const engine::Vec2 canvas(1080, 1920);
  const CanvasPoint behind = EnemyIndicatorArrow::WorldToCanvas(cam, engine::Vec3(0.05f, 0.3f, -10), canvas);
  EXPECT_TRUE(behind.isMirrored);
  const ArrowPlacement p = EnemyIndicatorArrow::Place(behind, canvas, engine::Vec2(96, 96));
  EXPECT_TRUE(p.visible);
  // Half the canvas less half the arrow is 540 - 48 = 492. Only the distance from the centre is
  // checked, so either side is accepted.
  EXPECT_FLOAT_EQ(std::abs(p.position.x), 540 - 48) << "at a side edge, the whole arrow on screen";
  // This one is in front of the camera but far off to the right at centre height, hence the right
  // edge and an angle of 0.
  const CanvasPoint right = EnemyIndicatorArrow::WorldToCanvas(cam, engine::Vec3(500, 0, 10), canvas);
  const ArrowPlacement r = EnemyIndicatorArrow::Place(right, canvas, engine::Vec2(96, 96));
  EXPECT_TRUE(r.visible);
  EXPECT_FLOAT_EQ(r.position.x, 540 - 48);
  EXPECT_NEAR(r.angleDegrees, 0, 1e-3);
  const CanvasPoint ahead = EnemyIndicatorArrow::WorldToCanvas(cam, engine::Vec3(0, 0, 10), canvas);
  EXPECT_FALSE(EnemyIndicatorArrow::Place(ahead, canvas, engine::Vec2(96, 96)).visible);
}

TEST(FreezeEnemyIndicatorManager, ArrowsForImportantEnemiesOfTheStageUntilTheyFreeze) {
  Managers f;
  auto arrowTemplate = f.assets.ParseTemplate("arrow", R"({"name": "Arrow"})");
  auto& canvas = f.Scene().CreateObject("Canvas");
  auto& manager = canvas.AddComponent<FreezeEnemyIndicatorManager>();
  manager._indicatorPrefab = arrowTemplate->get();
  manager._canvas = canvas.GetTransform();
  f.Inject(canvas);
  auto& a = f.BuildEnemy({BodyPartEnum::Head});
  auto& b = f.BuildEnemy({BodyPartEnum::Head});
  auto& minor = f.BuildEnemy({BodyPartEnum::Head});
  a._isImportantForStage = b._isImportantForStage = true;
  auto& loose = f.Scene().CreateObject("Projectile").AddComponent<LooseHittable>();
  loose._isImportantForStage = true;
  Stage& stage = f.MakeStage({&a, &b, &minor, &loose});
  f.events.OnStageStarted.Invoke(stage);
  // Of the four waiting, `minor` is not marked important and `loose` is marked but is no enemy, so
  // two arrows remain.
  ASSERT_EQ(manager.AllIndicators().size(), 2u);
  // The pointer is taken now because freezing `a` removes its entry from the list, and the arrow
  // could not be looked up afterwards.
  engine::GameObject* arrowOfA = manager.AllIndicators()[0].second.Get();
  EXPECT_EQ(arrowOfA->GetTransform().Parent(), &canvas.GetTransform());
  f.events.OnEnemyFreezed.Invoke(a);
  EXPECT_FALSE(arrowOfA->ActiveSelf());
  ASSERT_EQ(manager.AllIndicators().size(), 1u);
  EXPECT_EQ(manager.AllIndicators()[0].first.Get(), &b);
  // Starting a stage with no enemies must also drop the arrow still held for `b`.
  f.events.OnStageStarted.Invoke(f.MakeStage());
  EXPECT_TRUE(manager.AllIndicators().empty());
}

}  // namespace
}  // namespace coldsnap::test

namespace coldsnap::test {
namespace {

TEST(DestroyEnemyManager, TheLevelFlowReportsDestructionsToTheBoundManager) {
  FreezeFixture f;
  engine::Container scene(nullptr, &f.Scene());
  scene.BindInstance(f.events);
  scene.BindInstance(*f.levelManager);
  scene.Bind<DestroyEnemyManager>();
  // Resolving ensures that the manager exists before the freeze events it has to record.
  DestroyEnemyManager* destroy = scene.Resolve<DestroyEnemyManager>();
  ASSERT_NE(destroy, nullptr);
  auto& a = f.BuildEnemy({BodyPartEnum::Head});
  auto& b = f.BuildEnemy({BodyPartEnum::Head});
  f.events.OnEnemyFreezed.Invoke(a);
  f.events.OnEnemyFreezed.Invoke(b);
  int cleared = 0;
  f.events.OnAllEnemiesDestroyed.Subscribe([&] { ++cleared; });
  // Destructions are reported to the level manager here, and the count of 2 below shows that they
  // arrive at the resolved manager. The all-destroyed event fires only when the last listed enemy
  // goes.
  f.levelManager->EnemyDestroyed(a);
  EXPECT_EQ(cleared, 0);
  f.levelManager->EnemyDestroyed(b);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(destroy->DestroyedEnemyCount(), 2);
}

}  // namespace
}  // namespace coldsnap::test

namespace coldsnap::test {
namespace {

TEST(DestroyEnemyIndicatorManager, ClearingAStageTurnsThePlayerToTheNearestEnemyOfThePreviousOne) {
  FreezeFixture f;
  DestroyEnemyManager destroy(f.events, *f.levelManager);
  auto arrowTemplate = f.assets.ParseTemplate("arrow", R"({"name": "Arrow", "active": false})");
  auto& level = f.Scene().CreateObject("Level");
  // The level stays inactive until its stages and their enemies are in place.
  level.SetActive(false);
  Level& lv = level.AddComponent<Level>();
  std::vector<Stage*> stages;
  for (const char* name : {"Stage1", "Stage2", "End"}) {
    auto& so = f.Scene().CreateObject(name, &level.GetTransform());
    stages.push_back(&so.AddComponent<Stage>());
  }
  stages[2]->_isItEndStage = true;
  auto place = [&](std::size_t stage, engine::Vec3 at) -> CountingEnemy& {
    CountingEnemy& e = f.BuildEnemy({BodyPartEnum::Head}, 1, 0.5f, at);
    e._isImportantForStage = true;
    // Parenting is the only link this test makes between an enemy and its stage, so it has to
    // happen before the level is initialised.
    e.GetTransform().SetParent(&stages[stage]->GetTransform(), true);
    return e;
  };
  CountingEnemy& near = place(0, engine::Vec3(10, 0, 0));
  CountingEnemy& far = place(0, engine::Vec3(-30, 0, 0));
  CountingEnemy& last = place(1, engine::Vec3(0, 0, 20));
  level.SetActive(true);
  f.run.InjectOne(lv);
  f.levelManager->InitializeWith(lv);

  auto& ui = f.Scene().CreateObject("Canvas");
  auto& indicators = f.Scene().CreateObject("Indicators", &ui.GetTransform()).AddComponent<DestroyEnemyIndicatorManager>();
  indicators._indicatorPrefab = arrowTemplate->get();
  // A binding serves only what is injected afterwards, so it must come before the canvas is
  // injected.
  f.Bind(destroy);
  f.Inject(ui);
  auto& player = f.Scene().CreateObject("Player");
  indicators.SetPlayerTransform(player.GetTransform());

  for (CountingEnemy* e : {&near, &far, &last}) f.events.OnEnemyFreezed.Invoke(*e);
  f.events.OnLevelFreezeCompleted.Invoke(*stages[2]);
  ASSERT_EQ(indicators.AllIndicators().size(), 3u);
  // Stages are worked through backwards: the end stage holds no enemies, so the one before it
  // comes first.
  EXPECT_EQ(indicators.CurrentStage(), stages[1]) << "the stage nearest the end first";
  for (const auto& [enemy, arrow] : indicators.AllIndicators()) {
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_EQ(arrow->GetTransform().Parent(), &ui.GetTransform());
  }

  last.DestroyEnemy();
  // `last` was the only enemy of its stage, so this event moves the manager back one stage and
  // starts the player's turn.
  f.events.OnEnemyDestroyed.Invoke(last);
  EXPECT_EQ(indicators.AllIndicators().size(), 2u);
  EXPECT_EQ(indicators.CurrentStage(), stages[0]);
  for (int i = 0; i < 16; ++i) f.Frame();  // 0.25 s
  // After 16 frames, 0.25 s, the player is about halfway through the 90 degrees. The next 20
  // frames pass the half-second mark, and the angle then rests at 90. `near` is 10 away on +x;
  // facing `far`, 30 away on -x, would give 270.
  EXPECT_NEAR(player.GetTransform().EulerAngles().y, 45, 1.5);
  for (int i = 0; i < 20; ++i) f.Frame();
  EXPECT_NEAR(player.GetTransform().EulerAngles().y, 90, 0.01) << "facing the nearer enemy, at +x";

  far.DestroyEnemy();
  f.events.OnEnemyDestroyed.Invoke(far);
  EXPECT_EQ(indicators.CurrentStage(), stages[0]) << "one enemy of this stage is left";
  indicators.CloseAllIndicators();
  // Closing hides the arrows but keeps their entries, so index 0 can still be read.
  EXPECT_FALSE(indicators.AllIndicators()[0].second->ActiveSelf());
}

}  // namespace
}  // namespace coldsnap::test
