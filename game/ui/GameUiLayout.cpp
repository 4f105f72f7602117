/*
 * Prepares the root object of the gameplay interface and builds the views under its canvas.
 * InstallBindings makes sure the registry, rectangle, canvas and raycaster exist, calls Build if
 * no view is registered yet, and then binds two components found in the scene. Build creates the
 * views one after another, collects their handles in a local list and hands the finished list to
 * the registry. The order of creation is therefore also the order in which the registry walks and
 * searches them.
 */
#include "game/ui/GameUiLayout.hpp"

#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/levels/SwerveTutorialManager.hpp"
#include "game/ui/CrossPromoLayout.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/hud/HitFlash.hpp"
#include "game/ui/map/MapLayout.hpp"
#include "game/ui/map/MapProgressionHandler.hpp"
#include "game/ui/panels/BossIntroLayout.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/GameplayPanelLayout.hpp"
#include "game/ui/panels/LevelFailLayout.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/LevelSuccessLayout.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "game/ui/panels/MainMenuLayout.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferLayout.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "game/ui/panels/SettingsLayout.hpp"
#include "game/ui/panels/UIBossPanel.hpp"
#include "game/ui/popups/MasterSkillPopupLayout.hpp"
#include "game/ui/popups/RateUsLayout.hpp"
#include "game/ui/popups/RateUsPopup.hpp"
#include "game/ui/shop/ShopLayout.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GameUiLayout);

namespace coldsnap {

using engine::Handle;
using engine::RectTransform;
using namespace layout_kit;

void GameUiLayout::InstallBindings(engine::Container& scene, engine::Container& /*project*/) {
  engine::GameObject& root = GetGameObject();
  UiManager* registry = root.GetComponent<UiManager>();
  // Components already on the object are kept; only the absent ones are added.
  if (!registry) registry = &root.AddComponent<UiManager>();
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  engine::Canvas* canvas = root.GetComponent<engine::Canvas>();
  if (!canvas) canvas = &root.AddComponent<engine::Canvas>();
  if (!root.GetComponent<engine::GraphicRaycaster>()) root.AddComponent<engine::GraphicRaycaster>();
  // A registry that already has views is left alone, as a second Build would create every view
  // twice.
  if (registry->Views().empty()) Build(*canvas, *registry);
  // The progression bar is built with the interface, after the composition root's bindings.
  if (GetScene().FindFirstExact<MapProgressionHandler>(true)) scene.BindFromScene<MapProgressionHandler>();  // 21
  // The drag hint of the first levels lives on the gameplay panel, built here.
  if (GetScene().FindFirstExact<SwerveTutorialManager>(true)) scene.BindFromScene<SwerveTutorialManager>();  // 24
}

void GameUiLayout::Build(engine::Canvas& canvas, UiManager& registry) {
  RectTransform& c = canvas.Rect();
  std::vector<Handle<UIView>> views;
  // View adds the component to the object that FullScreen made with a RectTransform, so the lookup
  // finds one and can be dereferenced.
  auto rect = [](UIView& view) -> RectTransform& { return *view.GetGameObject().GetComponent<RectTransform>(); };

  GameplayPanel& gameplay = View<GameplayPanel>(c, "GameplayPanel", views);
  GameplayPanelLayout::Build(gameplay, rect(gameplay), canvas);

  UIBossPanel& boss = View<UIBossPanel>(c, "UIBossPanel", views);
  // The boss layout takes the gameplay panel as an argument, so that panel has to be created
  // first.
  BossIntroLayout::Build(boss, rect(boss), gameplay);

  MainMenuPanel_B& menuB = View<MainMenuPanel_B>(c, "MainMenuPanel_B", views);
  MainMenuLayout::Build(menuB);
  MapLayout::BuildRoadMap(rect(menuB), {0, 85});
  // Both menus are built and registered, one with the road map and one with the progression bar.
  // The registry compares exact classes, so asking for one does not return the other.
  MainMenuPanel& menuA = View<MainMenuPanel>(c, "MainMenuPanel", views);
  MainMenuLayout::Build(menuA);
  MapLayout::BuildProgressionBar(rect(menuA), {0, 300});

  // The upgrade offer at the start of some levels.
  PremiumOfferPanel& offer = View<PremiumOfferPanel>(c, "PremiumOfferPanel", views);
  PremiumOfferLayout::Build(offer, rect(offer));

  LevelSuccessPanel& success = View<LevelSuccessPanel>(c, "LevelSuccessPanel", views);
  LevelSuccessLayout::Build(success, rect(success));

  LevelFailPanel& fail = View<LevelFailPanel>(c, "LevelFailPanel", views);
  LevelFailLayout::Build(fail, rect(fail));

  RateUsPopup& rate = View<RateUsPopup>(c, "RateUsPopup", views);
  RateUsLayout::Build(rate, rect(rate));

  // These three receive the list itself instead of a view made here, so they can add their own
  // entries to it.
  MasterSkillPopupLayout::Build(c, views);
  ShopLayout::Build(c, views);
  SettingsLayout::Build(c, views);
  // Adds a plain rectangle under the canvas, not a view, so it gets no entry in the list.
  CrossPromoLayout::Build(c);
  HitFlash::Build(c);  // last: above every view

  // Replaces the registry's whole list, so views have to be collected before this call; the local
  // list is given away here.
  registry.SetViews(std::move(views));
}

}  // namespace coldsnap
