#include "game/core/ManagerInstaller.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LoadingScreen.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/EnemyGoldEarningManager.hpp"
#include "game/enemies/ParticleManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/SceneLightingManager.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/IceHand.hpp"
#include "game/player/skills/MasterSkillController.hpp"
#include "game/services/CrossPromoController.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/ui/UiManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::ManagerInstaller);

namespace coldsnap {

engine::Container* ManagerInstaller::_mainContainer = nullptr;

void ManagerInstaller::Describe(engine::TypeBuilder<ManagerInstaller>& type) {
  type.Field("_mainCamera", &ManagerInstaller::_mainCamera);
}

void ManagerInstaller::InstallBindings(engine::Container& scene, engine::Container& project) {
  // The scene's bindings, in this order. Classes whose issues have not landed yet keep their place
  // as comments.
  scene.Bind<SceneLoader>();                        // 1
  scene.BindFromScene<GameManager>();               // 2
  scene.BindFromScene<LevelManager>();              // 3
  scene.BindFromScene<ParticleManager>();           // 4
  scene.BindFromScene<SceneLightingManager>();      // 5
  scene.BindFromScene<PlayerHandler>();             // 6
  scene.BindFromScene<PlayerCameraHandler>();       // 7
  scene.BindFromScene<PlayerMovement>();            // 8
  scene.BindFromScene<PlayerInputHandler>();        // 9
  // The hands come with the player rig; a scene without the rig (yet) gets no hand bindings rather
  // than an error.
  if (GetScene().FindFirstExact<FireHand>(true)) scene.BindFromScene<FireHand>();  // 10
  if (GetScene().FindFirstExact<IceHand>(true)) scene.BindFromScene<IceHand>();    // 11
  scene.BindFromScene<UiManager>();                 // 12
  scene.BindFromScene<AudioManager>();              // 13
  scene.Bind<UpgradeManager>();                     // 14
  scene.Bind<ShopManager>();                        // 15
  scene.BindEager<EnemyGoldEarningManager>();       // 16
  scene.Bind<DestroyEnemyManager>();                // 17
  scene.BindFromScene<LoadingScreen>();             // 18
  scene.BindFromScene<DestroyEnemyIndicatorManager>();  // 19
  scene.BindFromScene<MasterSkillController>();     // 20
  // MapProgressionHandler                          // 21 found in the scene: bound by GameUiLayout, which builds it
  scene.BindEager<GameEvents>();                    // 22
  if (_mainCamera) scene.BindInstance(*_mainCamera);  // 23 the main camera, set in the scene
  // SwerveTutorialManager                          // 24 found in the scene: bound by GameUiLayout, which builds it
  if (GetScene().FindFirstExact<CrossPromoController>(true)) scene.BindFromScene<CrossPromoController>();  // 25

  // Once per run: the user record and the interstitial timer outlive every scene reload.
  if (!project.CanResolve<InterstitialController>()) {
    project.Bind<InterstitialController>();
    project.Bind<UserDataManager>();
    if (!project.CanResolve<engine::Preferences>())
      engine::Log::Error("ManagerInstaller => no preferences store in the project container; the user record cannot load");
    if (InterstitialController* interstitial = project.Resolve<InterstitialController>()) {
      // The between-stages policy asks the level manager of whichever gameplay scene is running.
      interstitial->SetInterStageRule([] {
        engine::Container* c = MainContainer();
        LevelManager* levels = c ? c->Resolve<LevelManager>() : nullptr;
        return levels && (levels->GetStageCount() > 1 || levels->IsBossLevel());
      });
    }
  }
  _installed = &scene;
  _mainContainer = &scene;
}

void ManagerInstaller::OnDestroy() {
  // The container dies with this scene; a later scene may already have published its own.
  if (_mainContainer == _installed) _mainContainer = nullptr;
}

}  // namespace coldsnap
