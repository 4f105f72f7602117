#pragma once
// The start of every gameplay scene: loads the level, prepares the views, opens the first one,
// starts the banner; turns the player's death into a failed level.
//
// Views that are not registered in the scene are skipped; a finished level without its result
// panel reloads the scene at once (a won level has already advanced the stored index).
#include <cstdint>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/core/FirstView.hpp"

namespace engine {
class Application;
}

namespace coldsnap {

class CrossPromoController;
class GameEvents;
struct SkillDataAsset;
class Level;
class LevelManager;
class PlayerHandler;
class SceneLoader;
class UiManager;
class UserDataManager;

class GameManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<GameManager>& type);
  void Installer(LevelManager& levelManager, UserDataManager& userDataManager, GameEvents& gameEvents,
                 SceneLoader& sceneLoader, engine::Application* application, PlayerHandler* playerHandler = nullptr,
                 UiManager* uiManager = nullptr, CrossPromoController* crossPromo = nullptr);

  void Start() override;
  void Initialize();
  void OpenMainMenu();
  // The reward cards closed (what they gave is the skill button's business).
  void OnMasterSkillPopupClosed(const std::vector<SkillDataAsset>& collectedSkills);
  void OnPlayerDead();

  // The view the scene opened first (None until Initialize).
  FirstView OpenedFirstView() const { return _firstView; }

  std::int32_t ab_shop_id = 1;
  std::int32_t ab_main_menu_id = 1;

 private:
  bool IsViewRegistered(FirstView view) const;
  void ShowView(FirstView view);
  void ShowBanner();
  void OnLevelCompleted(Level& level, bool success);

  engine::Handle<LevelManager> _levelManager;
  UserDataManager* _userDataManager = nullptr;
  GameEvents* _gameEvents = nullptr;
  SceneLoader* _sceneLoader = nullptr;
  engine::Application* _application = nullptr;
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<UiManager> _uiManager;
  engine::Handle<CrossPromoController> _crossPromo;
  FirstView _firstView = FirstView::None;
};

}  // namespace coldsnap
