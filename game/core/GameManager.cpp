/*
 * Takes a gameplay scene from injection to its first view and handles how the attempt ends.
 * Installer stores the services and has to run before Start, which initialises the level and the
 * views, shows what FirstViewRule chose and then asks for the banner. The skill popup leads on to
 * OpenMainMenu when it closes. A player's death is passed to the level manager, while the
 * completion event reaches OnLevelCompleted, which reopens the scene if no panel can show the
 * result.
 */
#include "game/core/GameManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/CrossPromoController.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "game/ui/popups/MasterSkillPopup.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GameManager);

namespace coldsnap {

void GameManager::Describe(engine::TypeBuilder<GameManager>& type) {
  type.Field("ab_shop_id", &GameManager::ab_shop_id).Field("ab_main_menu_id", &GameManager::ab_main_menu_id);
}

// The pointer parameters may be null and are tested before each use. Views, player and promotion
// are held by handle, so one destroyed during the scene reads as absent.
void GameManager::Installer(LevelManager& levelManager, UserDataManager& userDataManager, GameEvents& gameEvents,
                            SceneLoader& sceneLoader, engine::Application* application, PlayerHandler* playerHandler,
                            UiManager* uiManager, CrossPromoController* crossPromo) {
  _crossPromo = engine::Handle<CrossPromoController>(crossPromo);
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
  _uiManager = engine::Handle<UiManager>(uiManager);
  _levelManager = &levelManager;
  _userDataManager = &userDataManager;
  _gameEvents = &gameEvents;
  _sceneLoader = &sceneLoader;
  _application = application;
  gameEvents.OnLevelCompleted.Subscribe(*this, [this](Level& level, bool success) { OnLevelCompleted(level, success); });
}

void GameManager::Start() {
  if (_application) {
    _application->SetTargetFrameRate(60);
    _application->SetMultiTouchEnabled(false);
  }
  Initialize();
  ShowBanner();
}

// Without the level manager or the user data it logs and stops, so no view opens; ShowBanner,
// which Start calls next, also returns early when the level manager is the missing one.
void GameManager::Initialize() {
  if (!_levelManager || !_userDataManager) {
    engine::Log::Error("GameManager => not injected; the gameplay scene cannot start");
    return;
  }
  if (PlayerHandler* player = _playerHandler.Get()) player->PlayerDead.Subscribe(*this, [this] { OnPlayerDead(); });
  // These values replace whatever the described fields held, so Choose takes its shop 3 branch and
  // the menu off boss levels is MainMenuPanel_B.
  ab_shop_id = 3;
  ab_main_menu_id = 1;
  // Comes before the choice of view, which reads the level index and the boss state from this
  // manager.
  _levelManager->Initialize(true);
  engine::Log::Infof("GameManager => gameplay scene started at level index {}", _levelManager->LevelIndex());
  if (_uiManager) _uiManager->Initialize();
  const FirstView view =
      FirstViewRule::Choose(ab_shop_id, _levelManager->LevelIndex(), LevelManager::FirstLevelCompleted(),
                            _levelManager->IsBossLevel(), ab_main_menu_id,
                            [this](FirstView v) { return IsViewRegistered(v); });
  if (view == FirstView::PremiumOfferPanel || view == FirstView::MasterSkillPopup) ShowView(view);
  else OpenMainMenu();
  // Cleared and saved only after the level and the first view are set up, so the steps above can
  // still read what the previous attempt left.
  _userDataManager->GetUserData().HasLastLevelFailed = false;
  _userDataManager->Save();
}

void GameManager::OpenMainMenu() {
  // With no level manager the level counts as an ordinary one, and the menu variant is used.
  const FirstView view = FirstViewRule::MainMenu(_levelManager && _levelManager->IsBossLevel(), ab_main_menu_id);
  // The cross promotion shows with either main menu, never with the gameplay panel.
  ShowView(view);
  if (view == FirstView::MainMenuPanel_B || view == FirstView::MainMenuPanel)
    if (CrossPromoController* promo = _crossPromo.Get()) promo->ShowCrossPromo();
}

void GameManager::OnMasterSkillPopupClosed(const std::vector<SkillDataAsset>& /*collectedSkills*/) { OpenMainMenu(); }

// The failure is recorded before LevelFail runs, so whatever that call sets off already finds the
// flag set.
void GameManager::OnPlayerDead() {
  if (_userDataManager) _userDataManager->SetHasLastLevelFailed(true);
  if (_levelManager) _levelManager->LevelFail();
}

bool GameManager::IsViewRegistered(FirstView view) const {
  if (!_uiManager) return false;
  switch (view) {
    case FirstView::MainMenuPanel_B: return _uiManager->HasView<MainMenuPanel_B>();
    case FirstView::MainMenuPanel: return _uiManager->HasView<MainMenuPanel>();
    case FirstView::GameplayPanel: return _uiManager->HasView<GameplayPanel>();
    case FirstView::MasterSkillPopup: return _uiManager->HasView<MasterSkillPopup>();
    case FirstView::PremiumOfferPanel: return _uiManager->HasView<PremiumOfferPanel>();
    case FirstView::None: return false;
  }
  return false;
}

// The first view other than None is remembered even when there is no UI manager to show it; later
// calls, such as the menu after the popup, leave that record alone.
void GameManager::ShowView(FirstView view) {
  if (_firstView == FirstView::None) _firstView = view;
  if (!_uiManager) return;
  switch (view) {
    case FirstView::MainMenuPanel_B: _uiManager->ShowView<MainMenuPanel_B>(); break;
    case FirstView::MainMenuPanel: _uiManager->ShowView<MainMenuPanel>(); break;
    case FirstView::GameplayPanel: _uiManager->ShowView<GameplayPanel>(); break;
    // The offer shows the main menu itself when it closes.
    case FirstView::PremiumOfferPanel: _uiManager->ShowView<PremiumOfferPanel>(); break;
    case FirstView::MasterSkillPopup:
      // The popup is opened directly, and its close callback is what brings up the main menu
      // afterwards.
      if (auto* popup = _uiManager->GetView<MasterSkillPopup>()) {
        popup->Open();
        popup->OnCloseCallback.Subscribe(*this, [this](const std::vector<SkillDataAsset>& s) { OnMasterSkillPopupClosed(s); });
      }
      break;
    case FirstView::None: break;
  }
}

void GameManager::ShowBanner() {
  // Only group 1 of the test gets a banner.
  if (Halvex::Analytics::GetGroupForABTest(Strings::BANNER_V0) != 1 || !_levelManager) return;
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  ads.InitializeBanner(engine::Color::Clear(), 7);  // bottom centre
  // Level index 6 gives "7001", the same text as KemUtils::ConvertLevelId(7). Widening to 64 bits
  // first keeps the product from overflowing.
  ads.ShowBanner(std::to_string(static_cast<std::int64_t>(_levelManager->LevelIndex()) * 1000 + 1001));
}

// Only the panel matching the result counts: a lost level in a scene that has just
// LevelSuccessPanel reopens at once, as does any result without a UI manager.
void GameManager::OnLevelCompleted(Level& /*level*/, bool success) {
  // Without its result panel the next attempt starts at once.
  const bool panel = _uiManager && (success ? _uiManager->HasView<LevelSuccessPanel>() : _uiManager->HasView<LevelFailPanel>());
  if (!panel && _sceneLoader) _sceneLoader->OpenScene();
}

}  // namespace coldsnap
