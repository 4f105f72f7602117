/*
 * Builds the gameplay panel's widgets in code and wires them to the components that drive them.
 * Widgets that exist once are created in Build, and their handles are stored in the panel or in
 * the component that animates them. Things needed repeatedly, the edge arrows and the flying gold,
 * are handed over as factories that run later, on demand. Build creates new objects on every call,
 * so it is meant to run once per panel.
 */
#include "game/ui/panels/GameplayPanelLayout.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/GameplayHudLayout.hpp"
#include "game/ui/hud/SplashText.hpp"
#include "game/ui/hud/UIBossHealthBar.hpp"
#include "game/ui/hud/UIOverlayGold.hpp"
#include "game/ui/panels/GameplayPanel.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::Vec2;
using namespace ui_style;
using namespace layout_kit;

namespace {

// A screen-edge arrow: a chunky chevron pointing right (angle 0), turned by the indicator managers.
// Built inactive; the managers show it while its enemy is off screen.
engine::GameObject& EdgeArrow(engine::Scene& scene, engine::Transform* parent, Color color) {
  // A parent without a RectTransform cannot hold the icon. The factory must still return a
  // reference, so it gives back a bare, inactive object and the caller needs no special case.
  RectTransform* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
  if (!parentRect) {
    engine::GameObject& loose = scene.CreateObject("EnemyArrow", parent);
    loose.SetActive(false);
    return loose;
  }
  RectTransform& r = Rect(*parentRect, "EnemyArrow", {110, 110}, {0, 0});
  Text& icon = Icon(r, kChevronRight, 96, color);
  icon.SetOutline(10, kInk);
  icon.SetShadow({0, -8}, {0, 0, 0, 0.35f});
  // The arrows lie over the play area, so they must not catch touches meant for what is beneath.
  icon.SetRaycastTarget(false);
  r.GetGameObject().SetActive(false);
  return r.GetGameObject();
}

}  // namespace

void GameplayPanelLayout::Build(GameplayPanel& panel, RectTransform& gp, engine::Canvas& canvas) {
  // Near the top, under the stage bar: the middle of the screen is the crosshair's.
  RectTransform& timerBox = Rect(gp, "LevelEndTimer", {400, 150}, {0, -220}, {0.5f, 1});
  // The placeholder has the same one-decimal form that GameplayPanel::Update writes, and equals
  // the full 15 s countdown.
  Text& timer = Label(timerBox, "Text", "15.0", 110, kGold);
  timer.GetGameObject().SetActive(false);  // shown while the countdown runs
  panel._levelEndTimerText = Handle<Text>(&timer);

  RectTransform& barRoot = Rect(gp, "BossHealthBar", {760, 120}, {0, -360}, {0.5f, 1});
  // The component sits on the outer object while only the inner "Bar" is switched off below, so
  // its own object stays active while the bar is hidden.
  auto& health = barRoot.GetGameObject().AddComponent<UIBossHealthBar>();
  RectTransform& bar = Rect(barRoot, "Bar", {760, 120}, {0, 0});
  Image& back = Box(bar, "Back", {760, 90}, {0, 0}, Chunky(45), kNavy);
  back.SetRaycastTarget(false);
  // 720 by 56 inside 760 by 90 leaves a navy border of 20 at each end and 17 above and below.
  Image& fill = Box(back.Rect(), "Fill", {720, 56}, {0, 0}, Sprite::RoundedRect(28), kRed);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetRaycastTarget(false);
  // The bar's left end is at -380, so an 80 wide skull centred on -400 spans -440 to -360 and
  // overlaps the end by 20.
  IconAt(bar, kSkull, 80, {-400, 0}, Color::White());
  health._imgFill = Handle<Image>(&fill);
  health._bar = Handle<engine::GameObject>(&bar.GetGameObject());
  bar.GetGameObject().SetActive(false);

  RectTransform& splash = Rect(gp, "SplashText", {900, 160}, {0, -950});
  // Hidden by transparency rather than by deactivation, so the object stays active. SplashText is
  // added last, when the group and the label it sits with already exist.
  splash.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
  Label(splash, "Text", "FREEZE THEM ALL!", 100, kIce);
  splash.GetGameObject().AddComponent<SplashText>();

  // Arrows at the screen edge towards off-screen enemies: cyan for those still to freeze,
  // orange for statues to shatter. They live on the gameplay panel, so they go with it.
  RectTransform& arrows = Rect(gp, "EnemyIndicators", {0, 0}, {0, 0});
  // Created with zero size, then stretched over the panel so that the arrows' parent covers the
  // whole screen area.
  arrows.Stretch();
  engine::Scene& scene = gp.GetScene();
  if (auto* freeze = scene.FindFirst<FreezeEnemyIndicatorManager>(true)) {
    // A canvas that is already set is kept; the panel's own rectangle only fills an empty handle.
    if (!freeze->_canvas) freeze->_canvas = Handle<engine::Transform>(&arrows.GetTransform());
    // The scene is captured by reference, so the factory must not be called after the scene is
    // gone; the manager holding it was found in that same scene. The parent is chosen by the
    // manager at each call.
    freeze->_indicatorFactory = [&scene](engine::Transform* parent) -> engine::GameObject& {
      return EdgeArrow(scene, parent, kIce);
    };
  }
  if (auto* destroy = scene.FindFirst<DestroyEnemyIndicatorManager>(true)) {
    if (!destroy->_canvas) destroy->_canvas = Handle<engine::Transform>(&arrows.GetTransform());
    destroy->_indicatorFactory = [&scene](engine::Transform* parent) -> engine::GameObject& {
      return EdgeArrow(scene, parent, kFire);
    };
  }

  GameplayHudLayout::Build(gp);

  auto& overlay = gp.GetGameObject().AddComponent<UIOverlayGold>();
  overlay._canvas = Handle<engine::Canvas>(&canvas);
  // Captures nothing, so it stays valid after Build returns; each call makes one independent piece
  // of gold that removes itself.
  overlay._overlayGoldPrefab = [](RectTransform& parent) -> RectTransform& {
    RectTransform& m = Rect(parent, "OverlayGold", {220, 100}, {0, 0});
    engine::CanvasGroup& group = m.GetGameObject().AddComponent<engine::CanvasGroup>();
    // Several pieces can be in flight at once, and none of them may block a touch.
    group.SetBlocksRaycasts(false);
    IconAt(m, kCoins, 56, {-60, 0}, kGold);
    LabelAt(m, "Amount", "+10", 60, {140, 90}, {40, 0}, kGold);
    engine::Runtime& rt = m.GetRuntime();
    // The end point is fixed here, from the starting {0, 0} to {0, 160}. The rise takes 0.8 s, and
    // the fade waits 0.5 s and lasts 0.3 s, so both end together at 0.8 s. The object is destroyed
    // at 0.85 s; a longer tween needs a later destruction, or it is cut off.
    engine::UiTweens::AnchorPos(m, m.AnchoredPosition() + Vec2{0, 160}, 0.8f).SetEase(engine::Ease::OutQuad);
    engine::UiTweens::Fade(group, 0, 0.3f).SetDelay(0.5f);
    m.GetScene().Destroy(m.GetGameObject(), 0.85f);
    (void)rt;
    return m;
  };
}

}  // namespace coldsnap
