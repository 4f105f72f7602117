// The built-in player boots the game headless and plays level after level through the pointer.
#include "game/autoplay/AutoplayPlayer.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/GameBoot.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/Analytics.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

TEST(Autoplay, PlaysTheFirstLevelsInARowThroughThePointerAndEarnsGold) {
  test::TempDir dir;
  {
    engine::Runtime runtime;
    auto& app = runtime.Emplace<engine::Application>(runtime, true, dir.Path());
    auto& prefs = runtime.Emplace<engine::Preferences>(app.PreferencesPath());
    prefs.SetInt("_levelIndex", 0);
    LevelManager::SetFirstLevelCompleted(false);
    engine::LogCapture log;
    engine::AppOptions options;
    options.autoplay = engine::AutoplayMode::Win;
    ASSERT_TRUE(GameBoot::Start(runtime, options));
    auto* player = runtime.Find<AutoplayPlayer>();
    ASSERT_NE(player, nullptr);
    int framesHeld = 0;
    for (int i = 0; i < 60 * 300; ++i) {  // three levels of a minute or so each, with their reward screens
      runtime.Frame(1.0f / 60);
      framesHeld += runtime.Find<engine::Input>()->PointerHeld();
    }
    EXPECT_GE(player->LevelsWon(), 3);
    EXPECT_EQ(player->LevelsLost(), 0);
    EXPECT_EQ(prefs.GetInt("_levelIndex"), player->LevelsWon());
    EXPECT_GT(player->Gold(), 0);
    EXPECT_GT(framesHeld, 60) << "the finger held the beam on targets";
    // It went through the shop at least once, and each skin it bought is owned and paid for.
    EXPECT_NE(dir.Read("events.jsonl").find("\"shop_button\""), std::string::npos);
    int bought = 0;
    for (const std::string& line : dir.Lines("events.jsonl")) bought += line.find("\"shop_buy_") != std::string::npos;
    EXPECT_EQ(bought, player->ShopPurchases());
    EXPECT_FALSE(log.Contains("[E]"));
  }
  Halvex::Analytics::Configure("", Halvex::ServiceSettings{});
}

}  // namespace
}  // namespace coldsnap
