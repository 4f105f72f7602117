/*
 * Gives tests static accessors to the underscored members of the menu, reward, fail, offer and
 * rating views and the HUD parts. Calls chain from a panel to its parts: Skin, Rewards or Balance
 * takes the success panel, and the result goes into accessors such as Percentage, Continue or
 * Gold. What comes back is the view's own object and not a copy, so a tap or a change made through
 * it acts on the live screen. Accessors that return a reference dereference without a check and
 * need a view whose member is set.
 */
#pragma once
// Test access to the references each view was built with.
#include "game/ui/hud/UIBossHealthBar.hpp"
#include "game/ui/hud/UIGoldPanel.hpp"
#include "game/ui/panels/DynamicRewardsHandler_B.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "game/ui/panels/RewardedSkinProgress_B.hpp"
#include "game/ui/panels/UIBossPanel.hpp"
#include "game/ui/popups/RateUsPopup.hpp"

namespace coldsnap {

struct ViewProbe {
  // Takes the base menu, so a MainMenuPanel_B can be passed as well.
  static engine::Button& TapTarget(MainMenuPanel& m) { return *m._tapToStartButton; }
  static RewardedSkinProgress& Skin(LevelSuccessPanel& p) { return *p._rewardedSkinProgress; }
  static DynamicRewardsHandler& Rewards(LevelSuccessPanel& p) { return *p._dynamicRewardsHandler; }
  static engine::Button& Claim(DynamicRewardsHandler& d) { return *d._dynamicClaimButton; }
  static engine::Button& Continue(DynamicRewardsHandler& d) { return *d._continueButton; }
  static engine::Transform& Arrow(DynamicRewardsHandler& d) { return d._dynamicArrowPivot->GetTransform(); }
  static engine::Text& RewardAmount(DynamicRewardsHandler& d) { return *d._txtRewardAmount; }
  static engine::Text& FinalAmount(DynamicRewardsHandler& d) { return *d._txtFinalDynamicRewardAmount; }
  static UIGoldPanel& Balance(LevelSuccessPanel& p) { return *p._balanceCounter; }
  // Returned as a pointer through Get(), without dereferencing, so a test can check for null
  // before it reads the text. Preview, Overlay, Heading and the two offer backgrounds work the
  // same way.
  static engine::Text* GoldGain(UIGoldPanel& g) { return g._gainText.Get(); }
  static engine::RectTransform& ShatterBonus(LevelSuccessPanel& p) { return *p._shatterBonus; }
  static engine::Text& ShatterCount(LevelSuccessPanel& p) { return *p._txtShatterCount; }
  static engine::Text& ShatterGold(LevelSuccessPanel& p) { return *p._txtShatterGold; }
  static engine::Text& Percentage(RewardedSkinProgress& s) { return *s._txtBarPercentage; }
  static GlovePreview* Preview(RewardedSkinProgress& s) { return s._glovePreview.Get(); }
  // The B flow keeps its skin progress in a member of its own. The result can go straight into
  // Preview, which accepts it as a RewardedSkinProgress.
  static RewardedSkinProgress_B& SkinB(LevelSuccessPanel& p) { return *p._rewardedSkinProgress_B; }
  // The B reward flow for the next success (the screens only; the close wiring stays with flow A).
  static void UseFlowB(LevelSuccessPanel& p) { p.ab_ui_flow_id = 2; }
  static engine::Button& BuyPrice(RewardedSkinProgress& s) { return *s._btnBuyPrice; }
  static engine::Button& BuyFree(RewardedSkinProgress& s) { return *s._btnBuyFree; }
  static engine::Button& Skip(RewardedSkinProgress& s) { return *s._btnSkip; }
  static engine::Button& ClaimFree(RewardedSkinProgress& s) { return *s._btnClaimFree; }
  static engine::Button& Retry(LevelFailPanel& f) { return *f._retryButton; }
  static engine::Button& SkipLevel(LevelFailPanel& f) { return *f._skipButton; }
  static engine::Image* Overlay(LevelFailPanel& f) { return f._imgOverlay.Get(); }
  static engine::RectTransform* Heading(LevelFailPanel& f) { return f._levelFailedRectTransform.Get(); }
  // Counts from 0, so the third star is i = 2. An index past the last star is stopped by at().
  static engine::Button& Star(RateUsPopup& r, int i) { return *r._starButtons.at(static_cast<std::size_t>(i)); }
  static engine::Text& ThankYou(RateUsPopup& r) { return *r._thankYouText; }
  static engine::GameObject& Bar(UIBossHealthBar& b) { return *b._bar; }
  static engine::Text& Gold(UIGoldPanel& g) { return *g._goldText; }
  static engine::GameObject* OfferIceBg(PremiumOfferPanel& p) { return p._iceBgObj.Get(); }
  static engine::GameObject* OfferFireBg(PremiumOfferPanel& p) { return p._fireBgObj.Get(); }
  static GlovePreview& OfferPreview(PremiumOfferPanel& p) { return *p._glovePreview; }
};

}  // namespace coldsnap
