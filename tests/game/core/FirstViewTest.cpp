/*
 * Pins down which view opens first for a level index, a win flag and a set of registered views, by
 * calling FirstViewRule directly with no engine or scene. The last argument of Choose is a
 * predicate that says whether a view is registered; a null one rules no view out. When the wanted
 * view is not registered, the answer is the main menu and not the next special view.
 */
#include "game/core/FirstView.hpp"

#include <gtest/gtest.h>

namespace coldsnap {
namespace {

TEST(FirstViewRule, UpgradeOfferThenMasterSkillsAfterAWinThenTheMainMenu) {
  struct Case {
    int index;
    bool won;
    FirstView view;
  };
  // Index 6 expects the offer won or lost, but index 3 turns from the popup to the menu on a loss.
  for (const Case c : {Case{0, false, FirstView::MainMenuPanel_B}, Case{1, true, FirstView::MainMenuPanel_B},
                       Case{1, false, FirstView::MainMenuPanel_B}, Case{2, true, FirstView::MainMenuPanel_B},
                       Case{3, true, FirstView::MasterSkillPopup}, Case{3, false, FirstView::MainMenuPanel_B},
                       Case{6, true, FirstView::PremiumOfferPanel}, Case{6, false, FirstView::PremiumOfferPanel},
                       Case{11, false, FirstView::PremiumOfferPanel}, Case{7, true, FirstView::MasterSkillPopup}}) {
    EXPECT_EQ(FirstViewRule::Choose(3, c.index, c.won, false, 1, nullptr), c.view) << c.index << " won " << c.won;
  }
}

TEST(FirstViewRule, AViewThatIsNotRegisteredFallsBackToTheMainMenuRule) {
  auto none = [](FirstView) { return false; };
  for (const int index : {1, 3, 6})
    for (const bool won : {true, false}) EXPECT_EQ(FirstViewRule::Choose(3, index, won, false, 1, none), FirstView::MainMenuPanel_B);
  // Without the upgrade offer the master skill popup is still not offered on index 6.
  auto onlySkills = [](FirstView v) { return v == FirstView::MasterSkillPopup; };
  EXPECT_EQ(FirstViewRule::Choose(3, 6, true, false, 1, onlySkills), FirstView::MainMenuPanel_B);
}

TEST(FirstViewRule, MainMenuVariantsAndBossLevels) {
  EXPECT_EQ(FirstViewRule::Choose(3, 4, false, true, 1, nullptr), FirstView::GameplayPanel);
  EXPECT_EQ(FirstViewRule::MainMenu(false, 0), FirstView::MainMenuPanel);
  EXPECT_EQ(FirstViewRule::MainMenu(false, 2), FirstView::None);
  EXPECT_EQ(FirstViewRule::Choose(1, 3, true, false, 1, nullptr), FirstView::MainMenuPanel_B);  // other rules: menu
}

}  // namespace
}  // namespace coldsnap
