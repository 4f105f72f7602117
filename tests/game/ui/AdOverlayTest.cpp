// The windowed advertisement overlay, driven by taps on its close button.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ui/AdOverlay.hpp"
#include "game/ui/AdOverlayPresenter.hpp"
#include "game/ui/CrossPromoCard.hpp"

namespace coldsnap {
namespace {

// A small world with just the runtime, input, UI and presenter, without booting the game. The
// order of members matters: each is built from those above it, and the presenter is destroyed
// before the runtime it refers to.
struct OverlayWorld {
  engine::Runtime rt;
  engine::Input& input = rt.Emplace<engine::Input>(rt);
  engine::ScriptedPointerSource& pointer =
      input.SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2{540, 960}));
  engine::UiSystem& ui = rt.Emplace<engine::UiSystem>(rt);
  AdOverlayPresenter presenter{rt};

  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a product such as 305.99999 would be cut
    // to 305 and lose a frame.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) rt.Frame(1 / 60.0f);
  }
  // The result is dereferenced unchecked, so the overlay must already exist; each test presents
  // something first.
  AdOverlay& Overlay() { return *rt.PersistentScene().FindFirst<AdOverlay>(true); }
  void TapClose() {
    // Corners 0 and 2 are opposite, so their average is the middle: (480, 20) and (520, 60) give
    // (500, 40).
    const auto c = Overlay().CloseButton()->Rect().ScreenCorners();
    pointer.PressAt((c[0] + c[2]) * 0.5f);
    // Press and release need a frame each, or the UI would never see the button held down.
    rt.Frame(1 / 60.0f);
    pointer.Release();
    rt.Frame(1 / 60.0f);
  }
};

TEST(AdOverlay, ARewardedAdvertisementPaysOnlyWhenWatchedLongEnough) {
  const struct {
    float watch;
    bool earned;
  } cases[] = {{1.0f, false}, {4.8f, false}, {5.1f, true}};
  for (const auto& c : cases) {
    OverlayWorld w;
    int calls = 0;
    bool earned = false;
    w.presenter.PresentRewarded("x3_claim", [&](bool e) {
      ++calls;
      earned = e;
    });
    w.Run(c.watch);
    EXPECT_TRUE(w.Overlay().IsShowing());
    // Even after 5.1 seconds nothing is reported until the player closes the overlay.
    EXPECT_EQ(calls, 0);
    w.TapClose();
    EXPECT_EQ(calls, 1) << c.watch;
    EXPECT_EQ(earned, c.earned) << c.watch;
    EXPECT_FALSE(w.Overlay().IsShowing());
    w.TapClose();  // nothing left to close
    // The result must be delivered exactly once, or a second tap could pay the reward again.
    EXPECT_EQ(calls, 1);
  }
}

TEST(AdOverlay, AnInterstitialClosesAtOnce) {
  OverlayWorld w;
  int closed = 0;
  w.presenter.PresentInterstitial("level_fail", [&] { ++closed; });
  // Six frames are enough here: unlike a rewarded advertisement, this one needs no watching time
  // before the close counts.
  w.Run(0.1f);
  w.TapClose();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(w.Overlay().IsShowing());
}

TEST(AdOverlay, TheConsentScreenStaysUntilClosedAndTheCrossPromotionCardTakesNoTouch) {
  OverlayWorld w;
  int closed = 0;
  w.presenter.PresentConsentScreen(2, [&] { ++closed; });
  w.Run(8.0f);  // no timer: it waits for the player
  EXPECT_TRUE(w.Overlay().IsShowing());
  EXPECT_EQ(closed, 0);
  w.TapClose();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(w.Overlay().IsShowing());

  w.presenter.PresentCrossPromo({300, 40, 130, 165});
  CrossPromoCard* card = w.rt.PersistentScene().FindFirst<CrossPromoCard>(true);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsShown());
  // Checks each graphic on the card, since a single one that accepts raycasts could catch touches
  // meant for what lies beneath.
  for (engine::Graphic* g : card->GetGameObject().GetComponentsInChildren<engine::Graphic>(true))
    EXPECT_FALSE(g->RaycastTarget()) << g->GetGameObject().Name();
  w.presenter.HideCrossPromo();
  EXPECT_FALSE(card->IsShown());
}

}  // namespace
}  // namespace coldsnap
