// The whole start-up in one process, headless at a fixed frame time: splash, gameplay scene,
// composition root, the level flow started by a tap through the pointer input, and scene reloads.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SplashManager.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/game/levels/SkillsWinTheFight.hpp"

namespace coldsnap {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every test boots a whole headless runtime over its own temp directory and then moves time
// forward by hand, so nothing depends on the wall clock.
class GameFlowTest : public ::testing::Test {
 protected:
  // The order matters: the level index goes into the preferences and the scene hook is installed
  // before GameBoot::Start, so the boot already sees the index and the first gameplay load is
  // counted. The default of -1 writes no index, which leaves the store as a fresh install has it.
  void Boot(int level = -1) {
    runtime = std::make_unique<engine::Runtime>();
    auto& app = runtime->Emplace<engine::Application>(*runtime, true, dir.Path());
    auto& prefs = runtime->Emplace<engine::Preferences>(app.PreferencesPath());
    if (level >= 0) prefs.SetInt("_levelIndex", level);
    auto& input = runtime->Emplace<engine::Input>(*runtime);
    pointer = &input.SetSource(std::make_unique<engine::ScriptedPointerSource>());
    // Only the first gameplay load sets gameplayAt, since later ones find it no longer negative;
    // gameplayLoads counts every one, reloads included.
    runtime->SceneChangedHooks().push_back([this](engine::Scene& s) {
      if (s.Name() == "Game_Wexa" && gameplayAt < 0) gameplayAt = runtime->GetTime().GameTime();
      if (s.Name() == "Game_Wexa") ++gameplayLoads;
    });
    ASSERT_TRUE(GameBoot::Start(*runtime, engine::AppOptions{}));
  }
  // Ends the runtime while the members its hook writes to are still alive. Left to member
  // destruction, log would go before the runtime, because it is declared after it.
  void TearDown() override { runtime.reset(); }
  // Adding 0.5 rounds to the nearest frame count: 0.95 s is 57 frames, and a quotient just under
  // 57 would otherwise be cut to 56.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) runtime->Frame(kFrame);
  }
  // Checks the condition before each frame and stops quietly at the limit, which is in game
  // seconds. A timeout is not reported here, so the caller has to assert what it waited for.
  void RunUntil(const std::function<bool()>& done, float limit) {
    for (int i = 0, n = static_cast<int>(limit / kFrame); i < n && !done(); ++i) runtime->Frame(kFrame);
  }
  // A tap on the screen, through the same pointer path a player's finger takes.
  void Tap() {
    // Press and release get a frame each; both within one frame would leave no frame in which the
    // pointer is down.
    pointer->PressAt({270, 480});
    runtime->Frame(kFrame);
    pointer->Release();
    runtime->Frame(kFrame);
  }
  // Fetches the main container anew on each call and answers null when there is none, so tests
  // check the pointer first.
  template <class T> T* Resolve() {
    engine::Container* c = ManagerInstaller::MainContainer();
    return c ? c->Resolve<T>() : nullptr;
  }

  test::TempDir dir;
  std::unique_ptr<engine::Runtime> runtime;
  engine::ScriptedPointerSource* pointer = nullptr;
  // Negative means the gameplay scene has not been entered yet.
  double gameplayAt = -1;
  int gameplayLoads = 0;
  engine::LogCapture log;
};

TEST_F(GameFlowTest, TheSplashHandsOverToTheGameplaySceneNoEarlierThanTwoSeconds) {
  Boot();
  EXPECT_EQ(runtime->ActiveScene().Name(), "Splash");
  Run(1.0f);
  auto* splash = runtime->ActiveScene().FindFirst<SplashManager>();
  ASSERT_NE(splash, nullptr);
  EXPECT_GT(splash->FillAmount(), 0.1f);  // the bar shows elapsed time, smoothed: behind 1 s / 2 s
  EXPECT_LT(splash->FillAmount(), 0.5f);
  // The bar on screen is the one being filled.
  engine::GameObject* fill = runtime->ActiveScene().FindObject("Fill");
  ASSERT_NE(fill, nullptr);
  auto* bar = fill->GetComponent<engine::Image>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->FillAmount(), splash->FillAmount());
  // 60 frames and then 57 make 1.95 s, just short of the two seconds the splash has to last.
  Run(0.95f);
  EXPECT_EQ(runtime->ActiveScene().Name(), "Splash");  // the gameplay scene has long been loaded
  RunUntil([&] { return gameplayAt >= 0; }, 1.0f);
  EXPECT_EQ(runtime->ActiveScene().Name(), "Game_Wexa");
  EXPECT_GE(gameplayAt, 2.0);
  EXPECT_LT(gameplayAt, 2.1);
}

TEST_F(GameFlowTest, AFreshInstallStartsOnTheMainMenuAndATapStartsTheLevel) {
  Boot();
  RunUntil([&] { return gameplayAt >= 0; }, 3);
  Run(0.1f);
  auto* game = runtime->ActiveScene().FindFirst<GameManager>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->OpenedFirstView(), FirstView::MainMenuPanel_B);
  EXPECT_EQ(game->ab_shop_id, 3);
  ASSERT_NE(Resolve<LevelManager>(), nullptr);
  ASSERT_NE(Resolve<LevelManager>()->GetCurrentLevel(), nullptr);
  // Checked before the tap, so that the same text found afterwards can only come from the tap.
  EXPECT_FALSE(log.Contains("Level Start"));
  Tap();
  EXPECT_TRUE(log.Contains("Level Start => 1001"));
  EXPECT_FALSE(log.Contains("[E]"));
  EXPECT_TRUE(runtime->Find<engine::Preferences>()->HasKey("user_data"));
  EXPECT_FALSE(dir.Lines("events.jsonl").empty());
  EXPECT_TRUE(log.Contains("AdManager => banner at position 7"));
  EXPECT_TRUE(log.Contains("for level 1001"));
}

TEST_F(GameFlowTest, AWonLevelAdvancesTheIndexAndReloadsWithTheSameRunLongServices) {
  Boot();
  RunUntil([&] { return gameplayAt >= 0; }, 3);
  Run(0.1f);
  // These addresses are kept across the reload: finding the same ones afterwards shows that the
  // services were not built again.
  UserDataManager* user = Resolve<UserDataManager>();
  InterstitialController* interstitial = Resolve<InterstitialController>();
  ASSERT_NE(user, nullptr);
  Tap();
  // The success panel's reward screens end in the next level. (Level 1's enemies are real: the
  // master skills win the fight here, this test is about what follows.)
  auto skills = std::make_unique<test::SkillsWinTheFight>(*runtime);
  // Allows up to a minute of game time, about 3600 frames, for the fight to end.
  RunUntil([&] { auto* p = runtime->ActiveScene().FindFirst<LevelSuccessPanel>(); return p != nullptr; }, 60);
  // The help ends with the fight, so the next level loads without it.
  skills.reset();
  ASSERT_NE(runtime->ActiveScene().FindFirst<LevelSuccessPanel>(), nullptr);
  runtime->ActiveScene().FindFirst<LevelSuccessPanel>()->NextLevel();
  RunUntil([&] { return gameplayLoads >= 2; }, 5);
  ASSERT_EQ(gameplayLoads, 2);
  Run(0.1f);
  // The fresh store started at index 0, so one win makes it 1. The level's id follows as index
  // plus one and then "001", which is why the tap below logs 2001.
  EXPECT_EQ(runtime->Find<engine::Preferences>()->GetInt("_levelIndex"), 1);
  EXPECT_EQ(Resolve<UserDataManager>(), user);
  EXPECT_EQ(Resolve<InterstitialController>(), interstitial);
  // The first start registers a new record and does not load one, so a single "Load Data" line
  // would mean a second manager had been built.
  EXPECT_EQ(log.Count("UserDataManager => Load Data"), 0);  // registered once, never re-read
  EXPECT_TRUE(LevelManager::FirstLevelCompleted());
  Tap();
  EXPECT_TRUE(log.Contains("Level Start => 2001"));
}

TEST_F(GameFlowTest, ThePlayersDeathFailsTheLevelAndTheRetryClearsTheFlag) {
  // Index 4 is the fifth level, logged as 5001.
  Boot(4);
  RunUntil([&] { return gameplayAt >= 0; }, 3);
  Run(0.1f);
  Tap();
  auto* game = runtime->ActiveScene().FindFirst<GameManager>();
  ASSERT_NE(game, nullptr);
  game->OnPlayerDead();
  // Read from the store and not from the manager, so this proves the flag was already saved when
  // the player died, before any button was pressed.
  const std::string stored = runtime->Find<engine::Preferences>()->GetString("user_data");
  EXPECT_NE(stored.find(R"("HasLastLevelFailed":true)"), std::string::npos);
  EXPECT_TRUE(log.Contains("Level Fail => 5001"));
  auto* fail = runtime->ActiveScene().FindFirst<LevelFailPanel>();
  ASSERT_NE(fail, nullptr);
  fail->OnRetryButtonClicked();
  RunUntil([&] { return gameplayLoads >= 2; }, 5);
  Run(0.1f);
  // Unlike a win, a failed level leaves the index where it was, while the reload count still goes
  // up.
  EXPECT_EQ(runtime->Find<engine::Preferences>()->GetInt("_levelIndex"), 4);  // a retry
  EXPECT_NE(runtime->Find<engine::Preferences>()->GetString("user_data").find(R"("HasLastLevelFailed":false)"),
            std::string::npos);
  EXPECT_FALSE(LevelManager::FirstLevelCompleted());
}

TEST_F(GameFlowTest, TheSceneLoaderStartsOneLoadHoweverOftenItIsAsked) {
  Boot(3);
  RunUntil([&] { return gameplayAt >= 0; }, 3);
  Run(0.1f);
  SceneLoader* loader = Resolve<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  loader->LoadScene();
  loader->LoadScene();
  Run(1);
  // The one load counted here is the splash's own. The second of waiting gives the requested load
  // time to finish, yet the scene must not change before OpenScene.
  EXPECT_EQ(gameplayLoads, 1);  // held back until opened
  loader->OpenScene();
  Run(0.5f);
  // Two requests and one opening give one more load, so the count is 2 and not 3.
  EXPECT_EQ(gameplayLoads, 2);
}

}  // namespace
}  // namespace coldsnap
