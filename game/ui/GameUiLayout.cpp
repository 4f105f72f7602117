#include "game/ui/GameUiLayout.hpp"

#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/SwerveTutorialManager.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/CrossPromoLayout.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/GameplayHudLayout.hpp"
#include "game/ui/hud/HitFlash.hpp"
#include "game/ui/map/MapLayout.hpp"
#include "game/ui/map/MapProgressionHandler.hpp"
#include "game/ui/hud/SplashText.hpp"
#include "game/ui/hud/UIBossHealthBar.hpp"
#include "game/ui/hud/UIGoldPanel.hpp"
#include "game/ui/hud/UIOverlayGold.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/LevelSuccessLayout.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferLayout.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "game/ui/panels/UIBossPanel.hpp"
#include "game/ui/popups/MasterSkillPopupLayout.hpp"
#include "game/ui/panels/SettingsLayout.hpp"
#include "game/ui/popups/RateUsPopup.hpp"
#include "game/ui/shop/ShopLayout.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GameUiLayout);

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::UiBuilder;
using engine::Vec2;

using namespace ui_style;
using namespace layout_kit;

namespace {

// A screen-edge arrow: a chunky chevron pointing right (angle 0), turned by the indicator managers.
// Built inactive; the managers show it while its enemy is off screen.
engine::GameObject& IndicatorArrow(engine::Scene& scene, engine::Transform* parent, Color color) {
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
  icon.SetRaycastTarget(false);
  r.GetGameObject().SetActive(false);
  return r.GetGameObject();
}

}  // namespace

void GameUiLayout::InstallBindings(engine::Container& scene, engine::Container& /*project*/) {
  engine::GameObject& root = GetGameObject();
  UiManager* registry = root.GetComponent<UiManager>();
  if (!registry) registry = &root.AddComponent<UiManager>();
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  engine::Canvas* canvas = root.GetComponent<engine::Canvas>();
  if (!canvas) canvas = &root.AddComponent<engine::Canvas>();
  if (!root.GetComponent<engine::GraphicRaycaster>()) root.AddComponent<engine::GraphicRaycaster>();
  if (registry->Views().empty()) Build(*canvas, *registry);
  // The progression bar is built with the interface, after the composition root's bindings.
  if (GetScene().FindFirstExact<MapProgressionHandler>(true)) scene.BindFromScene<MapProgressionHandler>();  // 21
  // The drag hint of the first levels lives on the gameplay panel, built here.
  if (GetScene().FindFirstExact<SwerveTutorialManager>(true)) scene.BindFromScene<SwerveTutorialManager>();  // 24
}

void GameUiLayout::Build(engine::Canvas& canvas, UiManager& registry) {
  RectTransform& c = canvas.Rect();
  std::vector<Handle<UIView>> views;

  // ---- gameplay panel with the in-level displays ----------------------------------------------
  GameplayPanel& gameplay = View<GameplayPanel>(c, "GameplayPanel", views);
  RectTransform& gp = *gameplay.GetGameObject().GetComponent<RectTransform>();
  {
    // Near the top, under the stage bar: the middle of the screen is the crosshair's.
    RectTransform& timerBox = Rect(gp, "LevelEndTimer", {400, 150}, {0, -220}, {0.5f, 1});
    Text& timer = Label(timerBox, "Text", "15.0", 110, kGold);
    timer.GetGameObject().SetActive(false);  // shown while the countdown runs
    gameplay._levelEndTimerText = Handle<Text>(&timer);

    RectTransform& barRoot = Rect(gp, "BossHealthBar", {760, 120}, {0, -360}, {0.5f, 1});
    auto& health = barRoot.GetGameObject().AddComponent<UIBossHealthBar>();
    RectTransform& bar = Rect(barRoot, "Bar", {760, 120}, {0, 0});
    Image& back = Box(bar, "Back", {760, 90}, {0, 0}, Chunky(45), kNavy);
    back.SetRaycastTarget(false);
    Image& fill = Box(back.Rect(), "Fill", {720, 56}, {0, 0}, Sprite::RoundedRect(28), kRed);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    IconAt(bar, kSkull, 80, {-400, 0}, Color::White());
    health._imgFill = Handle<Image>(&fill);
    health._bar = Handle<engine::GameObject>(&bar.GetGameObject());
    bar.GetGameObject().SetActive(false);

    RectTransform& splash = Rect(gp, "SplashText", {900, 160}, {0, -950});
    splash.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    Label(splash, "Text", "FREEZE THEM ALL!", 100, kIce);
    splash.GetGameObject().AddComponent<SplashText>();

    // Arrows at the screen edge towards off-screen enemies: cyan for those still to freeze,
    // orange for statues to shatter. They live on the gameplay panel, so they go with it.
    RectTransform& arrows = Rect(gp, "EnemyIndicators", {0, 0}, {0, 0});
    arrows.Stretch();
    engine::Scene& scene = gp.GetScene();
    if (auto* freeze = scene.FindFirst<FreezeEnemyIndicatorManager>(true)) {
      if (!freeze->_canvas) freeze->_canvas = Handle<engine::Transform>(&arrows.GetTransform());
      freeze->_indicatorFactory = [&scene](engine::Transform* parent) -> engine::GameObject& {
        return IndicatorArrow(scene, parent, kIce);
      };
    }
    if (auto* destroy = scene.FindFirst<DestroyEnemyIndicatorManager>(true)) {
      if (!destroy->_canvas) destroy->_canvas = Handle<engine::Transform>(&arrows.GetTransform());
      destroy->_indicatorFactory = [&scene](engine::Transform* parent) -> engine::GameObject& {
        return IndicatorArrow(scene, parent, kFire);
      };
    }

    GameplayHudLayout::Build(gp);

    auto& overlay = gp.GetGameObject().AddComponent<UIOverlayGold>();
    overlay._canvas = Handle<engine::Canvas>(&canvas);
    overlay._overlayGoldPrefab = [](RectTransform& parent) -> RectTransform& {
      RectTransform& m = Rect(parent, "OverlayGold", {220, 100}, {0, 0});
      engine::CanvasGroup& group = m.GetGameObject().AddComponent<engine::CanvasGroup>();
      group.SetBlocksRaycasts(false);
      IconAt(m, kCoins, 56, {-60, 0}, kGold);
      LabelAt(m, "Amount", "+10", 60, {140, 90}, {40, 0}, kGold);
      engine::Runtime& rt = m.GetRuntime();
      engine::UiTweens::AnchorPos(m, m.AnchoredPosition() + Vec2{0, 160}, 0.8f).SetEase(engine::Ease::OutQuad);
      engine::UiTweens::Fade(group, 0, 0.3f).SetDelay(0.5f);
      m.GetScene().Destroy(m.GetGameObject(), 0.85f);
      (void)rt;
      return m;
    };
  }

  // ---- boss introduction --------------------------------------------------------------------
  UIBossPanel& boss = View<UIBossPanel>(c, "UIBossPanel", views);
  {
    RectTransform& b = *boss.GetGameObject().GetComponent<RectTransform>();
    Image& overlay = Box(b, "Overlay", {0, 0}, {0, 0}, Sprite::Rect().WithGradient(kNavyLight, kInk), Color{1, 1, 1, 0});
    overlay.Rect().Stretch();
    Image& header = Box(b, "BossChallengeHeader", {900, 300}, {0, 1400}, Chunky(70).WithGradient(Color::White(), {1, 0.7f, 0.7f, 1}), kRed);
    IconAt(header.Rect(), kSkull, 130, {0, 60});
    LabelAt(header.Rect(), "Text", "BOSS CHALLENGE", 100, {860, 130}, {0, -75});
    Image& title = Box(b, "FreezeTheBossTitle", {860, 200}, {0, -1400}, Chunky(60), kIce);
    IconAt(title.Rect(), kSnowflake, 90, {-340, 0});
    LabelAt(title.Rect(), "Text", "FREEZE THE BOSS!", 74, {720, 180}, {50, 0}).SetWrap(false);
    boss._imgOverlay = Handle<Image>(&overlay);
    boss._bossChallangeHeader = Handle<RectTransform>(&header.Rect());
    boss._freezeTheBossTitle = Handle<RectTransform>(&title.Rect());
    boss._uiBossHealthBar = Handle<UIBossHealthBar>(gp.GetGameObject().GetComponentInChildren<UIBossHealthBar>(true));
    gameplay._uiBossPanel = Handle<UIBossPanel>(&boss);
  }

  // ---- main menus ---------------------------------------------------------------------------
  auto buildMainMenu = [&](auto& menu) {
    RectTransform& r = *menu.GetGameObject().template GetComponent<RectTransform>();
    // The tap target covers the screen behind everything else of the menu.
    Image& tapImage = Box(r, "TapToStart", {0, 0}, {0, 0}, Sprite::Rect(), Color{0, 0, 0, 0});
    tapImage.Rect().Stretch();
    auto& tap = tapImage.GetGameObject().AddComponent<engine::Button>();
    tap.SetTransition(engine::Button::Transition::None);
    menu._tapToStartButton = Handle<engine::Button>(&tap);

    Image& ribbon = Box(r, "LevelRibbon", {760, 190}, {0, 480}, Chunky(60).WithGradient(Color::White(), {0.75f, 0.85f, 1, 1}), kIce);
    ribbon.SetRaycastTarget(false);
    menu._levelId = Handle<Text>(&Label(ribbon.Rect(), "LevelId", "LEVEL 1", 110));

    RectTransform& prompt = Rect(r, "TapToStartText", {800, 260}, {0, -330});  // above the raised gloves
    IconAt(prompt, kHandPointer, 110, {0, 70}, Color::White());
    LabelAt(prompt, "Caption", "TAP TO START", 96, {800, 120}, {0, -70});
    menu._taptoStartText = Handle<RectTransform>(&prompt);

    auto& settings = Btn(r, "SettingsButton", {150, 150}, {115, -280}, kNavyLight, "", kGear, 80, {0, 1});
    menu._settingsButton = Handle<engine::Button>(&settings);
    auto& shop = Btn(r, "ShopButton", {170, 170}, {-115, -280}, kGreen, "", kCart, 84, {1, 1});
    menu._shopButton = Handle<engine::Button>(&shop);
    menu._shopButtonRectTransform = Handle<RectTransform>(&shop.Rect());
    Image& mark = Box(shop.Rect(), "ShopMark", {64, 64}, {70, 70}, Sprite::Circle().WithOutline(5, kInk), kRed);
    mark.SetRaycastTarget(false);
    Label(mark.Rect(), "Text", "!", 48);
    menu._shopNotificationIndicator = Handle<engine::Behaviour>(&mark);

    RectTransform& goldBox = Rect(r, "GoldCounter", {330, 110}, {0, -280}, {0.5f, 1});
    Text& gold = GoldPill(goldBox, {0, 0}, {0.5f, 0.5f});
    auto& counter = goldBox.GetGameObject().AddComponent<UIGoldPanel>();
    counter._goldText = Handle<Text>(&gold);
    counter._panel = Handle<RectTransform>(&goldBox);
  };
  MainMenuPanel_B& menuB = View<MainMenuPanel_B>(c, "MainMenuPanel_B", views);
  buildMainMenu(menuB);
  MapLayout::BuildRoadMap(*menuB.GetGameObject().GetComponent<RectTransform>(), {0, 85});
  MainMenuPanel& menuA = View<MainMenuPanel>(c, "MainMenuPanel", views);
  buildMainMenu(menuA);
  MapLayout::BuildProgressionBar(*menuA.GetGameObject().GetComponent<RectTransform>(), {0, 300});

  // ---- the upgrade offer at the start of some levels -----------------------------------------
  PremiumOfferPanel& offer = View<PremiumOfferPanel>(c, "PremiumOfferPanel", views);
  PremiumOfferLayout::Build(offer, *offer.GetGameObject().GetComponent<RectTransform>());

  // ---- level success with the reward screens ------------------------------------------------
  LevelSuccessPanel& success = View<LevelSuccessPanel>(c, "LevelSuccessPanel", views);
  LevelSuccessLayout::Build(success, *success.GetGameObject().GetComponent<RectTransform>());

  // ---- level failed -------------------------------------------------------------------------
  LevelFailPanel& fail = View<LevelFailPanel>(c, "LevelFailPanel", views);
  {
    RectTransform& f = *fail.GetGameObject().GetComponent<RectTransform>();
    Image& overlay = Box(f, "Overlay", {0, 0}, {0, 0}, Sprite::Rect().WithGradient({0.45f, 0.12f, 0.2f, 1}, {0.1f, 0.03f, 0.08f, 1}),
                         Color{1, 1, 1, 0.9f});
    overlay.Rect().Stretch();
    fail._imgOverlay = Handle<Image>(&overlay);
    Image& heading = Box(f, "LevelFailed", {820, 300}, {0, 450}, Chunky(70).WithGradient(Color::White(), {1, 0.75f, 0.8f, 1}), kRed);
    fail._levelText = Handle<Text>(&LabelAt(heading.Rect(), "Level", "LEVEL 1", 80, {800, 100}, {0, 70}));
    LabelAt(heading.Rect(), "Failed", "FAILED!", 130, {800, 150}, {0, -50});
    fail._levelFailedRectTransform = Handle<RectTransform>(&heading.Rect());
    auto& skip = Btn(f, "Skip", {640, 190}, {0, -200}, kGreen, "SKIP LEVEL", kVideo, 84);
    fail._skipButton = Handle<engine::Button>(&skip);
    auto& retry = Btn(f, "Retry", {520, 160}, {0, -440}, kIce, "RETRY", kRotate, 80);
    fail._retryButton = Handle<engine::Button>(&retry);
  }

  // ---- rating popup -------------------------------------------------------------------------
  RateUsPopup& rate = View<RateUsPopup>(c, "RateUsPopup", views);
  {
    RectTransform& p = *rate.GetGameObject().GetComponent<RectTransform>();
    Box(p, "Dim", {0, 0}, {0, 0}, Sprite::Rect(), Color{0, 0, 0, 0.6f}).Rect().Stretch();
    Image& panel = Box(p, "Panel", {940, 640}, {0, 0}, Chunky(70).WithGradient(Color::White(), {0.85f, 0.9f, 1, 1}), kNavyLight);
    Text& title = LabelAt(panel.Rect(), "Title", "DO YOU LIKE COLDSNAP?", 72, {860, 120}, {0, 200});
    rate._title = Handle<RectTransform>(title.GetComponentInParent<RectTransform>(true));
    for (int i = 0; i < 5; ++i) {
      auto& star = Btn(panel.Rect(), "Star", {150, 150}, {(i - 2) * 165.0f, 10}, kNavy, "", kStar, 96);
      star.GetGameObject().GetComponentInChildren<Text>(true)->SetColor(kGold);
      rate._starButtons.emplace_back(&star);
    }
    Text& thanks = LabelAt(panel.Rect(), "ThankYou", "THANK YOU!", 72, {800, 110}, {0, -180}, kGold);
    thanks.GetGameObject().SetActive(false);
    rate._thankYouText = Handle<Text>(&thanks);
    auto& close = Btn(panel.Rect(), "Close", {110, 110}, {-10, -10}, kRed, "", kXmark, 64, {1, 1});
    rate._closeButton = Handle<engine::Button>(&close);
  }

  MasterSkillPopupLayout::Build(c, views);
  ShopLayout::Build(c, views);
  SettingsLayout::Build(c, views);
  CrossPromoLayout::Build(c);
  HitFlash::Build(c);  // last: above every view

  registry.SetViews(std::move(views));
}

}  // namespace coldsnap
