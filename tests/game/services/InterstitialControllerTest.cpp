/*
 * Checks when InterstitialController allows an interstitial. The answer depends on whether the
 * run's ad service has one available, on the chosen policy, and on either the time since the last
 * full-screen advertisement or a rule supplied by the caller. The fixture replaces the clock with
 * its own `now`, so tests move time by assigning to it and never wait.
 */
#include "game/services/InterstitialController.hpp"

#include <gtest/gtest.h>

#include "game/services/AdManager.hpp"
#include "tests/support/TestRun.hpp"

namespace coldsnap {
namespace {

using Clock = InterstitialController::Clock;
using namespace std::chrono_literals;

class InterstitialControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAds(true);
    // The clock reads the member on each call, so a later change to `now` is seen by the
    // controller without setting the clock again.
    controller.SetClock([this] { return now; });
  }
  void SetAds(bool available) {
    Halvex::ServiceSettings s;
    s.ApplyAdFlags(available, true);
    // Replaces the settings of the service already in use, so a test can switch availability
    // halfway through.
    run.Ads().Configure(s);
  }
  test::TestRun run;  // the run's ad service, which the controller asks
  Clock::time_point now = Clock::time_point{} + 1000s;
  InterstitialController controller;
};

TEST_F(InterstitialControllerTest, TenSecondsMustPassAfterTheLastFullScreenAd) {
  EXPECT_EQ(controller.GetIntersititialType(), IntersititialType::Freq);
  EXPECT_TRUE(controller.IsInterstitialAdsReady());  // none shown yet this run
  controller.RewardedAdCompleted();
  struct Case {
    Clock::duration after;
    bool ready;
  };
  const Clock::time_point closed = now;
  // The limit is inclusive: 9999 ms is still too early and exactly 10 s is enough.
  for (const Case c : {Case{0s, false}, Case{5s, false}, Case{9s, false}, Case{9999ms, false}, Case{10s, true},
                       Case{11s, true}}) {
    // Counted from the fixed `closed` time, so the cases do not add up.
    now = closed + c.after;
    EXPECT_EQ(controller.IsInterstitialAdsReady(), c.ready)
        << std::chrono::duration<double>(c.after).count() << " s";
  }
  // A reward granted 5 s ago blocks for 5 more seconds.
  controller.RewardedAdCompleted();
  // This is 16 s after the first reward but only 5 s after the second, so a refusal shows that the
  // newer one restarted the wait.
  now += 5s;
  EXPECT_FALSE(controller.IsInterstitialAdsReady());
  now += 5s;
  EXPECT_TRUE(controller.IsInterstitialAdsReady());
}

TEST_F(InterstitialControllerTest, NothingLoadedMeansNoInterstitialWhateverTheTime) {
  // Although no advertisement has been shown and the wait cannot block, the answer is still no.
  // Another hour changes nothing, because availability is required as well.
  SetAds(false);
  EXPECT_FALSE(controller.IsInterstitialAdsReady());
  now += 3600s;
  EXPECT_FALSE(controller.IsInterstitialAdsReady());
}

TEST_F(InterstitialControllerTest, BetweenStagesPolicyAsksTheLevelRule) {
  controller.SetIntersititialType(IntersititialType::InterStage);
  EXPECT_FALSE(controller.IsInterstitialAdsReady());  // no level known
  bool qualifies = true;
  // The rule captures `qualifies` by reference, so flipping the variable changes the next answer
  // only if the controller asks the rule each time and keeps no earlier result.
  controller.SetInterStageRule([&] { return qualifies; });
  EXPECT_TRUE(controller.IsInterstitialAdsReady());
  qualifies = false;
  EXPECT_FALSE(controller.IsInterstitialAdsReady());
  controller.SetIntersititialType(static_cast<IntersititialType>(5));
  EXPECT_FALSE(controller.IsInterstitialAdsReady());
}

}  // namespace
}  // namespace coldsnap
