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
#include "game/services/Analytics.hpp"
#include "game/services/Strings.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GameManager);

namespace coldsnap {

void GameManager::Describe(engine::TypeBuilder<GameManager>& type) {
  type.Field("ab_shop_id", &GameManager::ab_shop_id).Field("ab_main_menu_id", &GameManager::ab_main_menu_id);
}

void GameManager::Installer(LevelManager& levelManager, UserDataManager& userDataManager, GameEvents& gameEvents,
                            SceneLoader& sceneLoader, engine::Application* application, PlayerHandler* playerHandler) {
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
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

void GameManager::Initialize() {
  if (!_levelManager || !_userDataManager) {
    engine::Log::Error("GameManager => not injected; the gameplay scene cannot start");
    return;
  }
  if (PlayerHandler* player = _playerHandler.Get()) player->PlayerDead.Subscribe(*this, [this] { OnPlayerDead(); });
  ab_shop_id = 3;
  ab_main_menu_id = 1;
  _levelManager->Initialize(true);
  engine::Log::Infof("GameManager => gameplay scene started at level index {}", _levelManager->LevelIndex());
  // The views are initialised here once the UI manager exists.
  const FirstView view =
      FirstViewRule::Choose(ab_shop_id, _levelManager->LevelIndex(), LevelManager::FirstLevelCompleted(),
                            _levelManager->IsBossLevel(), ab_main_menu_id,
                            [this](FirstView v) { return IsViewRegistered(v); });
  if (view == FirstView::PremiumOfferPanel || view == FirstView::MasterSkillPopup) ShowView(view);
  else OpenMainMenu();
  _userDataManager->GetUserData().HasLastLevelFailed = false;
  _userDataManager->Save();
}

void GameManager::OpenMainMenu() {
  const FirstView view = FirstViewRule::MainMenu(_levelManager && _levelManager->IsBossLevel(), ab_main_menu_id);
  // The cross promotion shows with either main menu, never with the gameplay panel.
  ShowView(view);
}

void GameManager::OnMasterSkillPopupClosed() { OpenMainMenu(); }

void GameManager::OnPlayerDead() {
  if (_userDataManager) _userDataManager->SetHasLastLevelFailed(true);
  if (_levelManager) _levelManager->LevelFail();
}

bool GameManager::IsViewRegistered(FirstView /*view*/) const {
  // Asked of the UI manager once the views exist.
  return false;
}

void GameManager::ShowView(FirstView view) {
  if (_firstView == FirstView::None) _firstView = view;
  // Shown through the UI manager once the views exist.
}

void GameManager::ShowBanner() {
  if (Halvex::Analytics::GetGroupForABTest(Strings::BANNER_V0) != 1 || !_levelManager) return;
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  ads.InitializeBanner(engine::Color::Clear(), 7);  // bottom centre
  ads.ShowBanner(std::to_string(static_cast<std::int64_t>(_levelManager->LevelIndex()) * 1000 + 1001));
}

void GameManager::OnLevelCompleted(Level& /*level*/, bool /*success*/) {
  // Stands in for the success and fail panels: the next attempt starts at once.
  if (!IsViewRegistered(FirstView::MainMenuPanel_B) && _sceneLoader) _sceneLoader->OpenScene();
}

}  // namespace coldsnap
