// Renders the shop, the settings and the cross promotion on SDL's offscreen driver through the
// engine's own window and renderer, writes them to build/shots/ for a look, and checks their
// pixels: the ice tab with a selected skin's turning crystal, the fire tab with a shot in flight, a
// locked skin, the settings with sound on and off, and the promotion card on the main menu.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/AdOverlayPresenter.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "tests/support/RenderedGame.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ShopProbe.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {
namespace {

using P = ShopProbe;
using Frame = engine::PixelImage;

class ShopScreenshot : public RenderedGameTest {
 protected:
  engine::Button& MenuButton(const char* name) {
    for (engine::Button* b : View<MainMenuPanel_B>()->GetGameObject().GetComponentsInChildren<engine::Button>(true))
      if (b->GetGameObject().Name() == name) return *b;
    throw std::runtime_error(name);
  }
  // Pixels of the preview frame's inside (540×960 window) that differ between two frames.
  static int ChangedInPreview(const Frame& a, const Frame& b) {
    int n = 0;
    for (int y = 140; y < 400; y += 2)
      for (int x = 70; x < 470; x += 2) n += a.At(x, y) != b.At(x, y);
    return n;
  }
  static int CountInPreview(const Frame& f, bool (*match)(std::uint32_t)) {
    int n = 0;
    for (int y = 140; y < 400; ++y)
      for (int x = 70; x < 470; ++x) n += match(f.At(x, y));
    return n;
  }

  // Gold pixels where the buy button shows its coin (or its lock), at the button's left.
  static int GoldInCoinSpot(const Frame& f, engine::Button& buy) {
    const auto c = buy.Rect().ScreenCorners();
    const int x0 = static_cast<int>(c[0].x) + 20, y0 = 960 - static_cast<int>(c[1].y) + 20;
    int n = 0;
    for (int y = y0; y < y0 + 45; ++y)
      for (int x = x0; x < x0 + 60; ++x) n += R(f.At(x, y)) > 200 && G(f.At(x, y)) > 150 && B(f.At(x, y)) < 90;
    return n;
  }

};

TEST_F(ShopScreenshot, TheShopTheSettingsAndTheCrossPromotion) {
  BootLit(0);
  if (HasFatalFailure()) return;
  User().AddGold(450);
  User().BuyIceShopItem(3);
  Tap(MenuButton("ShopButton"));
  ShopPanel& shop = *View<ShopPanel>();
  ASSERT_TRUE(Shown(&shop));
  // Ice tab: the Amethyst crystal turns under its beam.
  Tap(P::Cell(P::Ice(shop, 3)));
  Run(0.6f);
  Frame ice = Shot("shop_ice_tab");
  Run(0.5f);
  Frame iceLater = Shot("shop_ice_tab_later");
  EXPECT_GT(ChangedInPreview(ice, iceLater), 200) << "the crystal should turn";
  // Purple ice (the skin's colour) in the preview.
  EXPECT_GT(CountInPreview(ice, [](std::uint32_t c) { return R(c) > 120 && B(c) > 170 && G(c) < R(c) - 10; }), 300);

  // An affordable skin (Glacier, 400) shows the coin on its buy button.
  Tap(P::Cell(P::Ice(shop, 1)));
  Run(0.1f);
  Frame affordable = Shot("shop_buyable");
  EXPECT_FALSE(shop.BuyButtonLocked());

  // Fire tab: a shot in flight. Blaze costs 500 with 450 gold: locked.
  Tap(P::FireTab(shop));
  Tap(P::Cell(P::Fire(shop, 1)));
  EXPECT_TRUE(shop.BuyButtonLocked());
  Run(1.05f);  // the second shot has just left
  Run(0.2f);
  Frame fire = Shot("shop_fire_tab_locked");
  EXPECT_GT(CountInPreview(fire, [](std::uint32_t c) { return R(c) > 200 && R(c) > B(c) + 40; }), 30)
      << "an orange shot should be in the preview";
  // The lock picture replaced the gold coin on the buy button.
  EXPECT_GT(GoldInCoinSpot(affordable, P::Buy(shop)), 40);
  EXPECT_LT(GoldInCoinSpot(fire, P::Buy(shop)), 5);
  Tap(P::Back(shop));

  // Settings with sound on, then off.
  Tap(MenuButton("SettingsButton"));
  SettingsPanel& settings = *View<SettingsPanel>();
  Run(0.3f);
  Frame on = Shot("settings_sound_on");
  Tap(P::Sound(settings));
  Run(0.3f);
  Frame off = Shot("settings_sound_off");
  const auto sc = P::Sound(settings).Rect().ScreenCorners();
  const int sx = static_cast<int>(sc[0].x + 12), sy = 960 - static_cast<int>(sc[0].y + 40);
  EXPECT_GT(G(on.At(sx, sy)), R(on.At(sx, sy)) + 40) << "green while on";
  EXPECT_LT(std::abs(G(off.At(sx, sy)) - R(off.At(sx, sy))), 40) << "grey while off";
  Tap(P::Back(settings));
  GameUiTest::TearDown();

  // The cross promotion card on the main menu, drawn by the windowed presenter.
  BootLit(0);
  if (HasFatalFailure()) return;
  // GameBoot gives a headless application the headless presenter: this run's ads get the window's
  // presenter and the main menu is opened again.
  Ads().Configure(Halvex::ServiceSettings{}, std::make_unique<AdOverlayPresenter>(*runtime));
  Resolve<UiManager>()->ShowView<MainMenuPanel_B>();
  Resolve<GameManager>()->OpenMainMenu();
  Run(0.8f);
  Frame menu = Shot("main_menu_cross_promo");
  const Halvex::Rect rect = Ads().CrossPromoRect();
  ASSERT_GT(rect.width, 0.0f);
  const std::uint32_t card = menu.At(static_cast<int>(rect.x + 20), 960 - static_cast<int>(rect.y + rect.height * 0.5f));
  EXPECT_GT(R(card), 200) << "the warm card";
  EXPECT_GT(R(card), B(card) + 60);
}

}  // namespace
}  // namespace coldsnap::test
