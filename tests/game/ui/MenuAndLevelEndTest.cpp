// Main menu, gameplay panel, level end panels and reward screens in the booted game, driven by
// taps through the scripted pointer.
#include <string>

#include "engine/render/MeshRenderer.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Stage.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/ui/AdOverlay.hpp"
#include "game/ui/AdOverlayPresenter.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

class ViewsTest : public GameUiTest {
 protected:
  // Starts the level from the menu with a tap and stops the stand-in enemies.
  void StartPaused() {
    Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
    Resolve<LevelManager>()->PauseLevel(true);
  }
  // Wins the level through the level flow's own success path and waits for the success panel.
  LevelSuccessPanel& Win() {
    Resolve<LevelManager>()->LevelSuccess();
    RunUntil([&] { return Shown(View<LevelSuccessPanel>()); }, 20);  // the helicopter exit comes first
    EXPECT_TRUE(Shown(View<LevelSuccessPanel>()));
    return *View<LevelSuccessPanel>();
  }
  // `n` enemies frozen and then destroyed, as the destroy manager counts them.
  void DestroyEnemies(int n) {
    auto* destroy = Resolve<DestroyEnemyManager>();
    ASSERT_NE(destroy, nullptr);
    for (int i = 0; i < n; ++i) {
      auto& g = runtime->ActiveScene().CreateObject("Enemy");
      auto& e = g.AddComponent<CountingEnemy>();
      destroy->OnEnemyFreezed(e);
      destroy->EnemyDestroyed(e);
    }
  }
};

TEST_F(ViewsTest, MainMenuShowsTheLevelNumberOrBonusLevel) {
  const struct {
    int index;
    const char* text;
  } cases[] = {{0, "LEVEL 1"}, {1, "LEVEL 2"}, {5, "BONUS LEVEL"}};
  for (const auto& c : cases) {
    Boot(c.index);
    auto* menu = View<MainMenuPanel_B>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu)) << c.index;
    EXPECT_FALSE(Shown(View<MainMenuPanel>()));  // the other group's menu stays hidden
    EXPECT_EQ(menu->LevelIdText()->GetText(), c.text);
    TearDown();
    gameplayLoads = 0;
  }
}

TEST_F(ViewsTest, TheShopMarkFollowsWhatCanBeBoughtAndGoesOnTap) {
  Boot(0);
  auto* menu = View<MainMenuPanel_B>();
  EXPECT_FALSE(menu->ShopMarkShown());  // no gold, nothing affordable
  User().AddGold(100000);
  Resolve<UiManager>()->ShowView<MainMenuPanel_B>();
  EXPECT_TRUE(menu->ShopMarkShown());
  Tap(ViewProbe::TapTarget(*menu));
  EXPECT_FALSE(menu->ShopMarkShown());
  EXPECT_FALSE(Shown(menu));
  EXPECT_TRUE(Shown(View<GameplayPanel>()));
  EXPECT_TRUE(log.Contains("Level Start => 1001"));
}

TEST_F(ViewsTest, TheLevelEndCountdownShowsTenthsAndStopsOnTheLastDestroyedEnemy) {
  Boot(0);
  StartPaused();
  auto* gameplay = View<GameplayPanel>();
  Stage* end = Resolve<LevelManager>()->GetCurrentLevel()->GetCurrentStage();
  ASSERT_NE(end, nullptr);
  Resolve<GameEvents>()->OnLevelFreezeCompleted.Invoke(*end);
  Run(1.0f);
  EXPECT_EQ(gameplay->LevelEndTimerText()->GetText(), "14.0");
  EXPECT_TRUE(Shown(gameplay->LevelEndTimerText()));
  Run(0.25f);
  EXPECT_EQ(gameplay->LevelEndTimerText()->GetText(), "13.8");
  Resolve<GameEvents>()->OnAllEnemiesDestroyed.Invoke();
  EXPECT_FALSE(gameplay->IsLevelEndTimerEnabled());
  EXPECT_FALSE(Shown(gameplay->LevelEndTimerText()));
  Run(15);
  EXPECT_FALSE(log.Contains("Level Success"));
}

TEST_F(ViewsTest, AnExpiredCountdownWinsTheLevel) {
  Boot(0);
  StartPaused();
  auto* gameplay = View<GameplayPanel>();
  Resolve<GameEvents>()->OnLevelFreezeCompleted.Invoke(*Resolve<LevelManager>()->GetCurrentLevel()->GetCurrentStage());
  Run(14.9f);
  EXPECT_FALSE(log.Contains("Level Success"));
  Run(0.2f);
  EXPECT_TRUE(log.Contains("Level Success"));
  EXPECT_FALSE(gameplay->IsLevelEndTimerEnabled());
  EXPECT_EQ(gameplay->LevelEndTimerText()->GetText(), "0.0");
  RunUntil([&] { return Shown(View<LevelSuccessPanel>()); }, 20);  // the helicopter exit comes first
  EXPECT_TRUE(Shown(View<LevelSuccessPanel>()));
  EXPECT_FALSE(Shown(gameplay->LevelEndTimerText()));  // hidden when the level completed
  EXPECT_EQ(Prefs().GetInt("_levelIndex"), 1);
}

TEST_F(ViewsTest, TheSkinProgressCounterDecidesTheOrderOfTheRewardScreens) {
  const struct {
    int index, counterBefore, counterAfter;
    bool offerFirst;
  } cases[] = {
      {0, 1, 2, false},  // 2: the bar beside the multiplier
      {0, 2, 3, true},   // 3: the offer first, the multiplier once it closes
      {5, 1, 1, false},  // a bonus level does not move the counter
  };
  for (const auto& c : cases) {
    Boot(c.index);
    User().GetUserData().RewardedSkinProgressCounter = c.counterBefore;
    User().GetUserData().RewardedIceGloveIndex = 1;  // the fire hand is behind: its glove is offered
    StartPaused();
    LevelSuccessPanel& success = Win();
    EXPECT_EQ(User().GetRewardedSkinProgressCounter(), c.counterAfter) << c.index << "/" << c.counterBefore;
    RewardedSkinProgress& skin = ViewProbe::Skin(success);
    DynamicRewardsHandler& rewards = ViewProbe::Rewards(success);
    EXPECT_TRUE(skin.IsShown());
    EXPECT_EQ(rewards.IsOpen(), !c.offerFirst);
    if (c.offerFirst) {
      Run(4);  // the bar fills, shrinks and the offer pops in
      ASSERT_TRUE(Shown(&ViewProbe::Skip(skin)));
      Tap(ViewProbe::Skip(skin));
      EXPECT_FALSE(skin.IsShown());
      EXPECT_TRUE(rewards.IsOpen());
      EXPECT_EQ(User().GetRewardedSkinProgressCounter(), 0);
      EXPECT_EQ(User().GetUserData().RewardedFireGloveIndex, 1);  // the next offer is another glove
    }
    TearDown();
    gameplayLoads = 0;
  }
}

TEST_F(ViewsTest, WithNoGloveLeftTheMultiplierComesAtOnce) {
  Boot(0);
  User().GetUserData().RewardedIceGloveIndex = 1000;
  User().GetUserData().RewardedFireGloveIndex = 1000;
  StartPaused();
  LevelSuccessPanel& success = Win();
  EXPECT_FALSE(ViewProbe::Skin(success).IsShown());
  EXPECT_TRUE(ViewProbe::Rewards(success).IsOpen());
}

TEST_F(ViewsTest, TheMultiplierTableWithItsGaps) {
  const struct {
    float z;
    int previous, expected;
  } cases[] = {{0, 2, 5},      {10.34f, 2, 5}, {10.35f, 2, 4}, {23.5f, 2, 4},  {23.6f, 2, 3}, {34.5f, 2, 3},
               {34.6f, 5, 2},  {45, 5, 2},     {315, 5, 2},    {324, 5, 2},    {325, 2, 3},   {335, 2, 3},
               {336, 2, 4},    {348, 2, 4},    {349.5f, 2, 5}, {359.99f, 2, 5}, {349, 4, 4},  {324.5f, 2, 2},
               {10.345f, 4, 4}, {34.55f, 3, 3}, {359.995f, 5, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(DynamicRewardsHandler::MultiplierFor(c.z, c.previous), c.expected) << c.z;
}

TEST_F(ViewsTest, SevenEnemiesPaySeventyOrTheMultipliedClaim) {
  const struct {
    bool claim;
    float z;
    int added;
  } cases[] = {{false, 0, 70}, {true, 0, 350}, {true, 40, 140}};
  for (const auto& c : cases) {
    Boot(0);
    User().GetUserData().RewardedIceGloveIndex = 1000;  // straight to the multiplier
    User().GetUserData().RewardedFireGloveIndex = 1000;
    StartPaused();
    DestroyEnemies(7);
    LevelSuccessPanel& success = Win();
    DynamicRewardsHandler& rewards = ViewProbe::Rewards(success);
    runtime->Frame(kFrame);
    EXPECT_EQ(rewards.FinalMultiplier(), 2);  // the arrow starts at 315 degrees
    Run(2.5f);
    EXPECT_EQ(ViewProbe::RewardAmount(rewards).GetText(), "+70");
    const int before = User().GetGold();
    if (c.claim) {
      rewards.StopDynamicArrow();
      ViewProbe::Arrow(rewards).SetLocalEulerAngles({0, 0, c.z});
      runtime->Frame(kFrame);
      Tap(ViewProbe::Claim(rewards));
    } else {
      Tap(ViewProbe::Continue(rewards));
    }
    EXPECT_EQ(User().GetGold() - before, c.added) << c.claim << " " << c.z;
    EXPECT_FALSE(rewards.IsOpen());
    TearDown();
    gameplayLoads = 0;
  }
}

// The gold counter of the success panel starts at the gold the player had and counts each credit
// as it is made, and every credit shows as a figure: the quick-shatter row (50 per statue shattered
// within 6 s of the freeze phase's end) and the reward taken on the multiplier screen. The next
// level waits for the count, so the last amount on the panel is the gold stored in the record.
TEST_F(ViewsTest, EveryCreditOfTheLevelEndShowsAndTheCounterEndsAtTheStoredGold) {
  const struct {
    const char* what;
    int quick, late;
    bool claim;
    int bonus, reward;
  } cases[] = {
      {"continue", 2, 1, false, 100, 30},
      {"claim at x5", 2, 1, true, 100, 150},
      {"nothing quick", 0, 2, false, 0, 20},
      {"all quick, claim at x5", 3, 0, true, 150, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(0);
    User().GetUserData().RewardedIceGloveIndex = 1000;  // straight to the multiplier
    User().GetUserData().RewardedFireGloveIndex = 1000;
    User().AddGold(120);
    const int before = User().GetGold();
    StartPaused();
    ShatterAfterTheFreezePhase(c.quick, c.late);
    EXPECT_EQ(User().GetGold(), before) << "nothing is paid before the level is won";
    LevelSuccessPanel& success = Win();
    UIGoldPanel& counter = ViewProbe::Balance(success);
    EXPECT_EQ(counter.ShownGold(), before) << "the counter starts at the gold the player had";
    Run(2.5f);
    const engine::RectTransform& row = ViewProbe::ShatterBonus(success);
    ASSERT_EQ(row.GetGameObject().ActiveInHierarchy(), c.bonus > 0);
    const int bonusShown = c.bonus > 0 ? Figure(ViewProbe::ShatterGold(success)) : 0;
    EXPECT_EQ(bonusShown, c.bonus);
    if (c.bonus > 0) {
      EXPECT_EQ(Figure(ViewProbe::ShatterCount(success)), c.quick);
    }
    EXPECT_EQ(Figure(ViewProbe::Gold(counter)), before + bonusShown) << "the bonus is counted as soon as it shows";

    DynamicRewardsHandler& rewards = ViewProbe::Rewards(success);
    EXPECT_EQ(Figure(ViewProbe::RewardAmount(rewards)), 10 * (c.quick + c.late));
    int rewardShown = 0;
    if (c.claim) {
      rewards.StopDynamicArrow();
      ViewProbe::Arrow(rewards).SetLocalEulerAngles({0, 0, 0});
      runtime->Frame(kFrame);
      rewardShown = Figure(ViewProbe::FinalAmount(rewards));
      Tap(ViewProbe::Claim(rewards));
    } else {
      rewardShown = Figure(ViewProbe::RewardAmount(rewards));
      Tap(ViewProbe::Continue(rewards));
    }
    EXPECT_EQ(rewardShown, c.reward);
    ASSERT_EQ(gameplayLoads, 1) << "the panel stays while the counter counts the reward";
    EXPECT_EQ(ViewProbe::GoldGain(counter)->GetText(), "+" + std::to_string(rewardShown));

    // The last amount the panel shows before the next level replaces it.
    engine::Handle<UIGoldPanel> live(&counter);
    int last = -1;
    RunUntil([&] {
      if (live) last = Figure(ViewProbe::Gold(*live));
      return gameplayLoads >= 2;
    }, 5);
    ASSERT_EQ(gameplayLoads, 2);
    EXPECT_EQ(last, before + bonusShown + rewardShown);
    EXPECT_EQ(User().GetGold(), last);
    EXPECT_EQ(User().GetPendingReward(), 0);
    EXPECT_NE(Prefs().GetString("user_data").find("\"Gold\":" + std::to_string(last)), std::string::npos)
        << Prefs().GetString("user_data");
    TearDown();
    gameplayLoads = 0;
  }
}

// With a window the interstitial after continue covers the panel while the reward is counted; once
// it closes the counter counts the reward again, naming it, before the next level comes.
TEST_F(ViewsTest, AnInterstitialAfterContinueDoesNotHideTheCount) {
  Boot(0);
  Ads().Configure(Halvex::ServiceSettings{}, std::make_unique<AdOverlayPresenter>(*runtime));
  User().GetUserData().RewardedIceGloveIndex = 1000;
  User().GetUserData().RewardedFireGloveIndex = 1000;
  StartPaused();
  ShatterAfterTheFreezePhase(1, 1);
  LevelSuccessPanel& success = Win();
  Run(2.5f);
  UIGoldPanel& counter = ViewProbe::Balance(success);
  ASSERT_EQ(counter.ShownGold(), 50);
  Tap(ViewProbe::Continue(ViewProbe::Rewards(success)));
  AdOverlay* ad = runtime->PersistentScene().FindFirst<AdOverlay>(true);
  ASSERT_TRUE(ad && ad->IsShowing()) << "the interstitial covers the panel";
  Run(2);
  EXPECT_EQ(counter.ShownGold(), 70) << "counted behind the advertisement";
  Tap(*ad->CloseButton());
  EXPECT_LT(counter.ShownGold(), 70) << "counting again";
  EXPECT_EQ(ViewProbe::GoldGain(counter)->GetText(), "+20");
  Run(0.8f);
  EXPECT_EQ(counter.ShownGold(), 70);
  EXPECT_EQ(gameplayLoads, 1) << "the panel stays while it counts";
  RunUntil([&] { return gameplayLoads >= 2; }, 2);
  EXPECT_EQ(gameplayLoads, 2);
  EXPECT_EQ(User().GetGold(), 70);
}

TEST_F(ViewsTest, AClaimWithoutTheRewardStopsTheArrowAndKeepsTheScreen) {
  Boot(0, true, false);
  User().GetUserData().RewardedIceGloveIndex = 1000;
  User().GetUserData().RewardedFireGloveIndex = 1000;
  StartPaused();
  DynamicRewardsHandler& rewards = ViewProbe::Rewards(Win());
  Run(2.5f);
  Tap(ViewProbe::Claim(rewards));
  const float z = ViewProbe::Arrow(rewards).LocalEulerAngles().z;
  Run(0.3f);
  EXPECT_FLOAT_EQ(ViewProbe::Arrow(rewards).LocalEulerAngles().z, z);  // stopped
  EXPECT_TRUE(rewards.IsOpen());
  EXPECT_EQ(User().GetGold(), 0);
}

TEST_F(ViewsTest, TheIce2GloveIsOfferedWithTheFreeClaimOnly) {
  Boot(0);
  // Counter 2 becomes 3 with this win; the ice hand's next glove is Ice2.
  User().GetUserData().RewardedSkinProgressCounter = 2;
  StartPaused();
  RewardedSkinProgress& skin = ViewProbe::Skin(Win());
  Run(4);
  EXPECT_EQ(ViewProbe::Percentage(skin).GetText(), "100%");
  EXPECT_TRUE(Shown(&ViewProbe::ClaimFree(skin)));
  EXPECT_FALSE(Shown(&ViewProbe::BuyPrice(skin)));
  EXPECT_FALSE(Shown(&ViewProbe::BuyFree(skin)));
  EXPECT_FALSE(Shown(&ViewProbe::Skip(skin)));
  const int iceLevel = User().GetIceUpgradeLevel();
  Tap(ViewProbe::ClaimFree(skin));
  EXPECT_EQ(User().GetIceUpgradeLevel(), iceLevel + 1);
  EXPECT_EQ(User().GetRewardedSkinProgressCounter(), 0);
}

TEST_F(ViewsTest, TheGlovePreviewCopyShowsTheOfferedGloveAndHeadlessKeepsTheIcon) {
  Boot(0);
  User().GetUserData().RewardedSkinProgressCounter = 2;  // the ice hand's next glove, Ice2, is offered
  StartPaused();
  RewardedSkinProgress& skin = ViewProbe::Skin(Win());
  Run(4);
  GlovePreview* preview = ViewProbe::Preview(skin);
  ASSERT_NE(preview, nullptr);
  HandGloves* ice = preview->Preview(Glove::Ice);
  HandGloves* fire = preview->Preview(Glove::Fire);
  ASSERT_NE(ice, nullptr);
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(ice->GetGameObject().ActiveSelf());
  EXPECT_FALSE(fire->GetGameObject().ActiveSelf());
  // Far out of the level's sight.
  EXPECT_LT(ice->GetTransform().Position().y, -100.0f);
  int shown = 0;
  for (const GloveData& g : ice->_gloveData)
    for (const auto& o : g.GloveObjects)
      if (o && o->ActiveSelf()) {
        ++shown;
        EXPECT_EQ(g.GloveType, GloveType::Ice2);
      }
  EXPECT_EQ(shown, 1);
  // All of it on the preview camera's layer, the parts the glove built when it was first shown too.
  int parts = 0;
  for (const engine::MeshRenderer* m : ice->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
    ++parts;
    EXPECT_EQ(m->GetGameObject().Layer(), 30) << m->GetGameObject().Name();
  }
  EXPECT_GT(parts, 3);
  // A second preview in the scene (the other flow's) stands apart, out of this camera's reach.
  GlovePreview& other = *ViewProbe::Preview(ViewProbe::SkinB(*View<LevelSuccessPanel>()));
  other.Show(Glove::Ice, Resolve<UpgradeManager>(), &User());
  ASSERT_NE(other.Preview(Glove::Ice), nullptr);
  EXPECT_GT(glm::distance(other.Preview(Glove::Ice)->GetTransform().Position(), ice->GetTransform().Position()), 10.0f);
  // No GL here: the texture never gets drawn, so the icon stays and the raw image stays off.
  EXPECT_TRUE(preview->_placeholder->ActiveSelf());
  EXPECT_FALSE(preview->_rawImage->GetGameObject().ActiveSelf());
}

TEST_F(ViewsTest, TheBFlowsNewCharacterOfferShowsItsButtonsAndSkipResolvesIt) {
  Boot(0);
  User().GetUserData().RewardedSkinProgressCounter = 2;
  StartPaused();
  ViewProbe::UseFlowB(*View<LevelSuccessPanel>());
  RewardedSkinProgress_B& skin = ViewProbe::SkinB(Win());
  EXPECT_FALSE(skin.IsShown());  // the progress runs behind a hidden root
  Run(4);
  ASSERT_TRUE(skin.IsShown());
  EXPECT_TRUE(Shown(&ViewProbe::BuyFree(skin)));
  ASSERT_TRUE(Shown(&ViewProbe::Skip(skin)));
  EXPECT_TRUE(ViewProbe::Preview(skin)->Preview(Glove::Ice)->GetGameObject().ActiveSelf());
  const int index = User().GetUserData().RewardedIceGloveIndex;
  Tap(ViewProbe::Skip(skin));
  EXPECT_EQ(User().GetUserData().RewardedIceGloveIndex, index + 1);
  EXPECT_EQ(User().GetRewardedSkinProgressCounter(), 0);
  EXPECT_FALSE(skin.IsShown());
}

TEST_F(ViewsTest, RetryReplaysTheLevelWithOrWithoutAnInterstitial) {
  for (bool interstitial : {false, true}) {
    Boot(3, interstitial);
    StartPaused();
    Resolve<LevelManager>()->LevelFail();
    auto* fail = View<LevelFailPanel>();
    ASSERT_TRUE(Shown(fail));
    const int shown = Ads().ShownInterstitialCount();
    Run(2.5f);  // the retry button pops in after 2 s
    Tap(ViewProbe::Retry(*fail));
    RunUntil([&] { return gameplayLoads >= 2; }, 3);
    EXPECT_EQ(gameplayLoads, 2);
    EXPECT_EQ(Ads().ShownInterstitialCount() - shown, interstitial ? 1 : 0);
    EXPECT_EQ(Prefs().GetInt("_levelIndex"), 3);
    TearDown();
    gameplayLoads = 0;
  }
}

TEST_F(ViewsTest, SkipNeedsTheReward) {
  for (bool reward : {false, true}) {
    Boot(3, true, reward);
    StartPaused();
    Resolve<LevelManager>()->LevelFail();
    auto* fail = View<LevelFailPanel>();
    Run(1);
    Tap(ViewProbe::SkipLevel(*fail));
    Run(0.5f);
    EXPECT_EQ(gameplayLoads, reward ? 2 : 1);  // the panel is gone with its scene after a skip
    EXPECT_EQ(Shown(View<LevelFailPanel>()), !reward);
    EXPECT_EQ(Prefs().GetInt("_levelIndex"), reward ? 4 : 3);
    TearDown();
    gameplayLoads = 0;
  }
}

TEST_F(ViewsTest, FourOrFiveStarsOpenTheStoreOneToThreeSayThanks) {
  for (int star = 0; star < 5; ++star) {
    Boot(1);  // winning this level moves the index to 2: the rating popup opens
    StartPaused();
    Win();
    auto* rate = View<RateUsPopup>();
    ASSERT_TRUE(Shown(rate));
    auto* app = runtime->Find<engine::Application>();
    app->SetOpener([](const std::vector<std::string>&) { return true; });
    Tap(ViewProbe::Star(*rate, star));
    if (star > 2) {
      EXPECT_FALSE(Shown(rate)) << star;
      ASSERT_EQ(app->OpenedUrls().size(), 1u);
      EXPECT_EQ(app->OpenedUrls()[0].rfind("https://", 0), 0u);
    } else {
      EXPECT_TRUE(Shown(rate)) << star;
      EXPECT_TRUE(Shown(&ViewProbe::ThankYou(*rate)));
      EXPECT_FALSE(ViewProbe::Star(*rate, 4).Enabled());
      Run(1.4f);
      EXPECT_TRUE(Shown(rate));
      Run(0.2f);
      EXPECT_FALSE(Shown(rate));
      EXPECT_TRUE(app->OpenedUrls().empty());
    }
    TearDown();
    gameplayLoads = 0;
  }
}

}  // namespace
}  // namespace coldsnap::test
