/*
 * Follows one enemy's arrow from the start of a stage until the enemy freezes. Building the UI
 * layout gives the indicator manager its factory and canvas, the stage-started event creates the
 * arrow hidden, LateUpdate places and shows it, and the freeze event removes it. The test raises
 * the events and calls LateUpdate itself, so each step can be checked on its own.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/ui/GameUiLayout.hpp"
#include "game/ui/UiManager.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

// The gameplay UI hands its own arrows to the freeze indicator manager (no template authored): an
// enemy far to the right shows an arrow on the canvas at the right edge until it freezes.
TEST(EnemyArrowsOnCanvas, OffScreenEnemyShowsAnArrowAtTheRightEdgeUntilItFreezes) {
  FreezeFixture f;
  auto& cameraObject = f.Scene().CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  // A fixed pixel size keeps the projection independent of any window.
  camera.SetPixelSizeOverride(540, 960);
  auto& manager = f.Scene().CreateObject("EnemyIndicators").AddComponent<FreezeEnemyIndicatorManager>();
  // The manager has to exist before the layout is built, because the build is what hands it the
  // factory and canvas asserted below.
  f.Inject(manager.GetGameObject());
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(f.Scene(), "UI");
  UiManager& registry = canvas.GetGameObject().AddComponent<UiManager>();
  GameUiLayout::Build(canvas, registry);
  ASSERT_TRUE(manager._indicatorFactory);
  ASSERT_NE(manager._canvas.Get(), nullptr);

  // 500 units to the side and only 10 along z puts the enemy far outside the view.
  auto& enemy = f.BuildEnemy({BodyPartEnum::Head}, 2, 0.5f, engine::Vec3(500, 0, 10));
  enemy._isImportantForStage = true;
  Stage& stage = f.Scene().CreateObject("Stage").AddComponent<Stage>();
  // The list is filled before the event is raised, since the manager makes its indicators when the
  // stage starts.
  stage.GetNormalEnemies().emplace_back(&enemy);
  f.events.OnStageStarted.Invoke(stage);
  ASSERT_EQ(manager.AllIndicators().size(), 1u);
  engine::GameObject* arrow = manager.AllIndicators()[0].second.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->ActiveSelf()) << "hidden until placed";
  auto* rect = arrow->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->RootCanvas(), &canvas) << "drawn on the gameplay canvas";
  EXPECT_NE(arrow->GetComponentInChildren<engine::Text>(true), nullptr) << "the arrow has something to draw";

  manager.LateUpdate();
  EXPECT_TRUE(arrow->ActiveSelf());
  // The right edge lies at x = 540 in canvas units, so an arrow 100 wide would be centred at 490.
  EXPECT_NEAR(rect->AnchoredPosition().x, 540 - rect->Size().x * 0.5f, 1.0f) << "half its own width in from the edge";
  EXPECT_NEAR(rect->AnchoredPosition().y, 0, 1.0f);

  f.events.OnEnemyFreezed.Invoke(enemy);
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_TRUE(manager.AllIndicators().empty());
  manager.LateUpdate();
  EXPECT_FALSE(arrow->ActiveSelf()) << "a frozen enemy's arrow stays gone";
}

}  // namespace
}  // namespace coldsnap::test
