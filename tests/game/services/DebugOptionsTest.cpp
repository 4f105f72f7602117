// The tester's options on the booted game: every entry reads or writes what the running scene
// holds, and the service screens open as overlay windows.
#include "game/services/DebugOptions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/DebugOptions.hpp"
#include "engine/debug/DebugOverlay.hpp"
#include "game/levels/Level.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/services/ServiceScreens.hpp"
#include "game/ui/map/MapProgressionHandler.hpp"
#include "game/ui/map/MapProgressionHandler_B.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

class DebugOptionsTest : public GameUiTest {
 protected:
  DebugOptions& Options() { return DebugOptions::Current(); }
  // Flattens a window into "name|text" strings, such as "Rewarded loaded|yes", so tests can
  // compare plain text. An entry without a text getter ends at the bar.
  static std::vector<std::string> Lines(const engine::DebugOptions& window) {
    std::vector<std::string> out;
    for (const auto& e : window.Entries()) out.push_back(e.name + "|" + (e.getText ? e.getText() : ""));
    return out;
  }
};

TEST_F(DebugOptionsTest, TheOverlayListsEveryEntryInOrderAndTheTwoServiceScreens) {
  engine::DebugOverlay* overlay = nullptr;
  // Boot calls this hook after creating the input and before GameBoot::Start, so the overlay is
  // already present when the game starts up. Set after Boot, it would not run.
  beforeStart = [&](engine::Runtime& rt) { overlay = &rt.Emplace<engine::DebugOverlay>(rt); };
  Boot(2);
  ASSERT_NE(overlay, nullptr);
  // The three are the tester's panel and the two service screens, of which only the panel starts
  // open.
  EXPECT_EQ(overlay->OptionsCount(), 3u);
  std::vector<std::string> names;
  for (const auto& e : Options().Panel()->Entries()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ShowPanel", "DeleteUserData", "LevelIndex", "ShowMediation", "AddGold",
                                             "CameraSpeedX", "CameraSpeedY", "IncreaseLevelMapProgression"}));
  EXPECT_TRUE(Options().Panel()->Open());
  EXPECT_FALSE(Halvex::ServiceScreens::Instance().ABTestPanel()->Open());
  EXPECT_FALSE(Halvex::ServiceScreens::Instance().MediationScreen()->Open());
}

// Each call adds 50000, and the event carries the new total rather than the amount added: from 200
// gold the two events would read 50200 and 100200.
TEST_F(DebugOptionsTest, AddGoldTwiceAddsOneHundredThousandAndRaisesTheGoldEventTwice) {
  Boot(2);
  const int before = User().GetGold();
  std::vector<int> events;
  User().OnUserGoldChanged.Subscribe([&](std::int32_t g) { events.push_back(g); });
  Options().AddGold();
  Options().AddGold();
  EXPECT_EQ(User().GetGold(), before + 100000);
  EXPECT_EQ(events, (std::vector<int>{before + 50000, before + 100000}));
}

// A new index is stored at once but takes effect only when the gameplay scene loads again, so the
// test plays through a failure and a retry to reach level 5.
TEST_F(DebugOptionsTest, LevelIndexFiveThenARetryLoadsTheBonusLevel) {
  Boot(3);
  EXPECT_EQ(Options().GetLevelIndex(), 3);
  Options().SetLevelIndex(5);
  EXPECT_EQ(Prefs().GetInt("_levelIndex"), 5) << "stored at once";
  EXPECT_FALSE(Resolve<LevelManager>()->GetCurrentLevel()->IsBonusLevel()) << "the running level stays";
  Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
  Resolve<LevelManager>()->LevelFail();
  auto* fail = View<LevelFailPanel>();
  ASSERT_TRUE(Shown(fail));
  // Gives the fail panel 2.5 seconds, 150 frames at the fixture's frame time, before its retry
  // button is tapped.
  Run(2.5f);
  Tap(ViewProbe::Retry(*fail));
  // Boot leaves the counter at 1 after the first gameplay scene, so 2 means the retry has loaded
  // it again.
  RunUntil([&] { return gameplayLoads >= 2; }, 3);
  // RunUntil also returns when its time limit runs out, so the count has to be checked before the
  // new level is looked at.
  ASSERT_EQ(gameplayLoads, 2);
  Run(0.1f);
  EXPECT_EQ(Options().GetLevelIndex(), 5);
  EXPECT_TRUE(Resolve<LevelManager>()->GetCurrentLevel()->IsBonusLevel());
}

// The counter starts at 0 whatever level was booted. Each call draws the maps for the present
// counter and then raises it: the first draws position 0 and leaves 1, the second draws position 1
// and leaves 2.
TEST_F(DebugOptionsTest, IncreaseLevelMapProgressionDrawsTheMapsForTheCounterThenCountsOn) {
  Boot(12);
  auto* bar = Resolve<MapProgressionHandler>();
  auto* road = View<MainMenuPanel_B>()->GetGameObject().GetComponentInChildren<MapProgressionHandler_B>();
  ASSERT_TRUE(bar && road);
  // A position counts as in progress when its image has that entry's own in-progress colour, so
  // the test reads what is drawn and not just the counter.
  auto inProgress = [&](int i) {
    const ProgressionBarColor& s = *bar->_progressionBarColors[static_cast<std::size_t>(i)];
    return s._image->GetColor() == s._inProgressColor;
  };
  EXPECT_TRUE(inProgress(2));  // drawn from the stored index first
  EXPECT_EQ(bar->index, 0);
  Options().IncreaseLevelMapProgression();
  EXPECT_TRUE(inProgress(0));
  EXPECT_FALSE(inProgress(2));
  EXPECT_EQ(bar->index, 1);
  // The road map on the main menu must follow the same counter as the bar, so both are checked
  // after each call.
  EXPECT_EQ(road->CurrentNode(), road->_levelNodes[0].Get());
  Options().IncreaseLevelMapProgression();
  EXPECT_TRUE(inProgress(1));
  EXPECT_EQ(bar->index, 2);
  EXPECT_EQ(road->CurrentNode(), road->_levelNodes[1].Get());
}

TEST_F(DebugOptionsTest, CameraSpeedsReadAndWriteTheCameraHandler) {
  Boot(2);
  PlayerCameraHandler* camera = Resolve<PlayerCameraHandler>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(Options().GetCameraSpeedX(), camera->xRotateMultiplier);
  EXPECT_EQ(Options().GetCameraSpeedY(), camera->yRotateMultiplier);
  // The new values are read from the camera handler itself, which shows that the setters reach the
  // live object and not a copy.
  Options().SetCameraSpeedX(42);
  Options().SetCameraSpeedY(7.5f);
  EXPECT_EQ(camera->xRotateMultiplier, 42);
  EXPECT_EQ(camera->yRotateMultiplier, 7.5f);
}

TEST_F(DebugOptionsTest, DeleteUserDataWipesTheStore) {
  Boot(4);
  // Makes sure there is a record to delete, otherwise the checks after the wipe would pass without
  // proving anything.
  ASSERT_TRUE(Prefs().HasKey("user_data"));
  Options().DeleteUserData();
  EXPECT_FALSE(Prefs().HasKey("user_data"));
  EXPECT_FALSE(Prefs().HasKey("_levelIndex"));
}

TEST_F(DebugOptionsTest, TheServiceScreensOpenWithTheGroupsAndTheSimulatedAdvertisements) {
  // Available but not paying: the two flags differ, so the "yes" for loaded and the "no" for pays
  // below cannot come from the same flag.
  Boot(2, /*adsAvailable=*/true, /*adsReward=*/false);
  Options().ShowPanel();
  const auto& ab = *Halvex::ServiceScreens::Instance().ABTestPanel();
  EXPECT_TRUE(ab.Open());
  EXPECT_TRUE(ab.Closable());
  // The groups share the text of the first entry, so they are searched for as parts of it. If the
  // window had no entries, at() would throw.
  const std::string groups = Lines(ab).at(0);
  EXPECT_NE(groups.find("banner_v0: group 1"), std::string::npos) << groups;
  EXPECT_NE(groups.find("inter_v0: group 0"), std::string::npos) << groups;

  Options().ShowMediation();
  const auto& mediation = *Halvex::ServiceScreens::Instance().MediationScreen();
  EXPECT_TRUE(mediation.Open());
  const std::vector<std::string> lines = Lines(mediation);
  // Matches a whole "name|text" line, so a right name with a wrong value does not count.
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("Rewarded loaded|yes"));
  EXPECT_TRUE(has("Rewarded pays|no"));
  EXPECT_TRUE(has("Banner|position 7, level 3001"));
  EXPECT_TRUE(has("Consent applies|no"));
}

TEST_F(DebugOptionsTest, WithoutAGameplaySceneEveryEntryIsHarmless) {
  // Boot is not called here, so there is no container to resolve managers from. The getters must
  // then answer 0 and the setters and actions return without effect on the test.
  ASSERT_EQ(ManagerInstaller::MainContainer(), nullptr);
  DebugOptions& o = Options();
  EXPECT_EQ(o.GetLevelIndex(), 0);
  EXPECT_EQ(o.GetCameraSpeedX(), 0);
  o.SetLevelIndex(9);
  o.SetCameraSpeedY(3);
  o.AddGold();
  o.DeleteUserData();
  o.IncreaseLevelMapProgression();
}

TEST(DebugOptionsEvents, PropertyChangedRaisesTheNameFirstThenTheStandardNotification) {
  DebugOptions& o = DebugOptions::Current();
  std::vector<std::string> heard;
  const auto a = o.PropertyChanged.Subscribe([&](DebugOptions&, const std::string& n) { heard.push_back("name " + n); });
  const auto b = o.PropertyChangedNotification.Subscribe(
      [&](DebugOptions&, const DebugOptions::PropertyChangedEventArgs& e) { heard.push_back("args " + e.PropertyName); });
  o.OnPropertyChanged("LevelIndex");
  // The handlers refer to the local `heard`, and the options object is not owned by this test, so
  // both must be removed before the test ends.
  o.PropertyChanged.Unsubscribe(a);
  o.PropertyChangedNotification.Unsubscribe(b);
  EXPECT_EQ(heard, (std::vector<std::string>{"name LevelIndex", "args LevelIndex"}));
}

}  // namespace
}  // namespace coldsnap::test
