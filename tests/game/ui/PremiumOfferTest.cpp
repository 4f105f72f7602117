// The upgrade offer in the booted game, through taps: where it opens, what it shows, what claiming
// and declining do, and the way on to the main menu.
#include <gtest/gtest.h>

#include "engine/runtime/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

bool Shown(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

class PremiumOffer : public GameUiTest {
 protected:
  using GameUiTest::Shown;
  static bool Shown(const engine::GameObject* g) { return test::Shown(g); }
  PremiumOfferPanel& Offer() { return *View<PremiumOfferPanel>(); }
  float ScaleOf(const engine::Button* b) { return b->GetTransform().LocalScale().x; }
  int IceGloves() { return User().GetUserData().RewardedIceGloveIndex; }
  int FireGloves() { return User().GetUserData().RewardedFireGloveIndex; }
  // Reloads the scene at `index` with the record as it stands (a run goes on).
  void Reload(int index) {
    Prefs().SetInt("_levelIndex", index);
    const int loads = gameplayLoads;
    ASSERT_TRUE(runtime->Find<engine::SceneManager>()->LoadScene(1));
    RunUntil([&] { return gameplayLoads > loads; }, 4);
    Run(0.1f);
  }
};

TEST_F(PremiumOffer, OpensFirstOnlyOnIndicesSixElevenSixteenAndOn) {
  Boot(0);
  struct Case {
    int index;
    bool offer;
  };
  for (const Case c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{7, false}, Case{11, true}, Case{16, true},
                       Case{21, true}, Case{66, true}, Case{70, false}}) {
    RunService<RunState>().firstLevelCompleted = true;  // a won level would otherwise open the master skill popup
    Reload(c.index);
    EXPECT_EQ(Shown(View<PremiumOfferPanel>()), c.offer) << "index " << c.index;
    EXPECT_EQ(Resolve<GameManager>()->OpenedFirstView() == FirstView::PremiumOfferPanel, c.offer) << "index " << c.index;
    // Elsewhere the won level opens the reward cards from index 3 on, else the main menu.
    const bool cards = !c.offer && c.index > 2;
    EXPECT_EQ(Resolve<GameManager>()->OpenedFirstView() == FirstView::MasterSkillPopup, cards) << "index " << c.index;
    if (!cards) {
      EXPECT_NE(Shown(View<MainMenuPanel_B>()) || Shown(View<GameplayPanel>()), c.offer) << "index " << c.index;
    }
  }
}

TEST_F(PremiumOffer, ShowsTheNextIceGloveLiveAndTheDeclineButtonOnlyAfterTwoSeconds) {
  Boot(6);
  PremiumOfferPanel& offer = Offer();
  ASSERT_TRUE(Shown(&offer));
  // A fresh record: both hands level, so the ice hand is offered its next glove.
  EXPECT_TRUE(Shown(ViewProbe::OfferIceBg(offer)));
  EXPECT_FALSE(Shown(ViewProbe::OfferFireBg(offer)));
  ASSERT_NE(offer.IceHandGlove(), nullptr);
  ASSERT_NE(offer.FireHandGlove(), nullptr);
  EXPECT_TRUE(offer.IceHandGlove()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(offer.FireHandGlove()->GetGameObject().ActiveSelf());
  // The preview renders the glove into the frame; headless, its hand's icon stands in.
  EXPECT_NE(ViewProbe::OfferPreview(offer).Texture(), nullptr);

  Run(1.8f);
  EXPECT_LT(ScaleOf(offer.DeclineButton()), 0.01f) << "the decline button waits two seconds";
  EXPECT_GE(ScaleOf(offer.ClaimButton()), 0.99f) << "the claim button is in and pulsing";
  Run(0.5f);
  EXPECT_NEAR(ScaleOf(offer.DeclineButton()), 1, 0.01f);
  const float a = ScaleOf(offer.ClaimButton());
  Run(0.4f);
  EXPECT_NE(ScaleOf(offer.ClaimButton()), a) << "the claim button pulses";
}

TEST_F(PremiumOffer, DecliningClosesToTheMainMenuAndGrantsNothing) {
  Boot(6);
  Run(2.3f);
  const int ice = IceGloves(), fire = FireGloves();
  Tap(*Offer().DeclineButton());
  EXPECT_FALSE(Shown(View<PremiumOfferPanel>()));
  EXPECT_TRUE(Shown(View<MainMenuPanel_B>()));
  EXPECT_EQ(IceGloves(), ice);
  EXPECT_EQ(FireGloves(), fire);
  // The level starts from the menu as always.
  Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
  EXPECT_TRUE(Shown(View<GameplayPanel>()));
}

TEST_F(PremiumOffer, AWatchedClaimAppliesTheIceGloveAtOnceAndOpensTheMenu) {
  Boot(6);
  User().GetUserData().RewardedSkinProgressCounter = 2;
  int iceEvents = 0, fireEvents = 0;
  User().OnIceSkillUpgraded.Subscribe([&](std::int32_t) { ++iceEvents; });
  User().OnFireSkillUpgraded.Subscribe([&](std::int32_t) { ++fireEvents; });
  const int ice = IceGloves(), shown = Ads().ShownRewardedCount();
  Run(1.3f);
  Tap(*Offer().ClaimButton());
  EXPECT_EQ(Ads().ShownRewardedCount(), shown + 1);
  EXPECT_EQ(IceGloves(), ice + 1);
  EXPECT_EQ(User().GetIceUpgradeLevel(), ice + 1);
  EXPECT_EQ(iceEvents, 1);
  EXPECT_EQ(fireEvents, 0);
  EXPECT_EQ(User().GetUserData().RewardedSkinProgressCounter, 0);
  EXPECT_FALSE(Shown(View<PremiumOfferPanel>()));
  EXPECT_TRUE(Shown(View<MainMenuPanel_B>()));
}

TEST_F(PremiumOffer, AFireGloveWhenTheFireHandIsBehind) {
  Boot(0);
  User().GetUserData().RewardedIceGloveIndex = 2;
  User().GetUserData().RewardedFireGloveIndex = 1;
  Reload(11);
  PremiumOfferPanel& offer = Offer();
  ASSERT_TRUE(Shown(&offer));
  EXPECT_TRUE(Shown(ViewProbe::OfferFireBg(offer)));
  EXPECT_FALSE(Shown(ViewProbe::OfferIceBg(offer)));
  EXPECT_TRUE(offer.FireHandGlove()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(offer.IceHandGlove()->GetGameObject().ActiveSelf());
  int fireEvents = 0;
  User().OnFireSkillUpgraded.Subscribe([&](std::int32_t) { ++fireEvents; });
  Run(1.3f);
  Tap(*offer.ClaimButton());
  EXPECT_EQ(fireEvents, 1);
  EXPECT_EQ(FireGloves(), 2);
  EXPECT_EQ(IceGloves(), 2);
  EXPECT_TRUE(Shown(View<MainMenuPanel_B>()));
}

// An advertisement closed early, or none to show: nothing granted, the offer stays to be claimed
// again or declined.
TEST_F(PremiumOffer, ASkippedOrMissingAdvertisementGrantsNothingAndKeepsTheOffer) {
  struct Case {
    bool available, reward;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    Boot(6, c.available, c.reward);
    const int ice = IceGloves(), fire = FireGloves();
    Run(1.3f);
    Tap(*Offer().ClaimButton());
    EXPECT_EQ(IceGloves(), ice) << "available " << c.available;
    EXPECT_EQ(FireGloves(), fire) << "available " << c.available;
    EXPECT_TRUE(Shown(View<PremiumOfferPanel>())) << "available " << c.available;
    EXPECT_FALSE(Shown(View<MainMenuPanel_B>())) << "available " << c.available;
    runtime.reset();
  }
}

TEST_F(PremiumOffer, WithEveryGloveOwnedItClosesAsItOpens) {
  Boot(0);
  User().GetUserData().RewardedIceGloveIndex = 1000;
  User().GetUserData().RewardedFireGloveIndex = 1000;
  Reload(6);
  EXPECT_EQ(Resolve<GameManager>()->OpenedFirstView(), FirstView::PremiumOfferPanel);
  EXPECT_FALSE(Shown(View<PremiumOfferPanel>()));
  EXPECT_TRUE(Shown(View<MainMenuPanel_B>()));
}

}  // namespace
}  // namespace coldsnap::test
