// Renders the main screens of the between-levels loop on SDL's offscreen driver, through the
// engine's own window and renderer (the level behind, the glove preview's camera into its texture),
// and writes them to build/shots/ for a look: the main menu, the success screen with the dial, the
// completed glove offer, the fail panel and the boss intro. Each is also checked for its colours.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/debug/DebugOptions.hpp"
#include "engine/debug/DebugOverlay.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/services/DebugOptions.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"
#include "tests/support/ImageCheck.hpp"
#include "tests/support/RenderedGame.hpp"

namespace coldsnap::test {
namespace {

using Frame = engine::PixelImage;

class ViewsScreenshot : public RenderedGameTest {
 protected:
  void NoGloveLeft() {
    User().GetUserData().RewardedIceGloveIndex = 1000;
    User().GetUserData().RewardedFireGloveIndex = 1000;
  }
  LevelSuccessPanel& Win() {
    Resolve<LevelManager>()->LevelSuccess();
    RunUntil([&] { return Shown(View<LevelSuccessPanel>()); }, 20);  // the helicopter exit comes first
    return *View<LevelSuccessPanel>();
  }
  void StartPaused() {
    Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
    Resolve<LevelManager>()->PauseLevel(true);
  }
  // The rendered glove replaced the icon: the preview texture holds the glove in the middle, on a
  // clear (black, see-through) background the frame's colour shows through.
  static void ExpectAGloveIn(GlovePreview& preview) {
    EXPECT_FALSE(preview._placeholder->ActiveSelf());
    EXPECT_TRUE(preview._rawImage->GetGameObject().ActiveInHierarchy());
    Frame glove;
    ASSERT_TRUE(engine::ReadFramebuffer(glove, preview.Texture().get()));
    EXPECT_EQ(glove.At(4, 4), 0x000000ffu);
    EXPECT_EQ(glove.At(glove.width - 5, glove.height - 5), 0x000000ffu);
    int covered = 0;
    for (int y = 0; y < glove.height; ++y)
      for (int x = 0; x < glove.width; ++x) covered += glove.At(x, y) != 0x000000ffu;
    const float share = static_cast<float>(covered) / static_cast<float>(glove.width * glove.height);
    EXPECT_GT(share, 0.1f);
    EXPECT_LT(share, 0.8f);
  }
};

TEST_F(ViewsScreenshot, TheMainScreens) {
  BootLit(0);
  if (HasFatalFailure()) return;
  User().AddGold(250);
  Resolve<UiManager>()->ShowView<MainMenuPanel_B>();
  Run(0.8f);
  Frame menu = Shot("main_menu");
  // The level ribbon is ice blue at the top middle (y from the top).
  const std::uint32_t ribbon = menu.At(100, 480 - 240);
  EXPECT_GT(B(ribbon), R(ribbon) + 40);
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(0);
  NoGloveLeft();
  StartPaused();
  auto* destroy = Resolve<DestroyEnemyManager>();
  for (int i = 0; i < 7; ++i) {
    auto& e = runtime->ActiveScene().CreateObject("Enemy").AddComponent<CountingEnemy>();
    destroy->OnEnemyFreezed(e);
    destroy->EnemyDestroyed(e);
  }
  Win();
  Run(2.8f);
  Frame dial = Shot("success_dial");
  // The claim button is green under the dial.
  const std::uint32_t claim = dial.At(400, 765);
  EXPECT_GT(G(claim), R(claim) + 40);
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(0);
  User().AddGold(5000);
  User().GetUserData().RewardedIceGloveIndex = 1;  // the fire hand's next glove is offered
  User().GetUserData().RewardedSkinProgressCounter = 2;
  StartPaused();
  Win();
  Run(6);
  RewardedSkinProgress& skin = ViewProbe::Skin(*View<LevelSuccessPanel>());
  GlovePreview& preview = *ViewProbe::Preview(skin);
  Frame offer = Shot("glove_offer");
  ExpectAGloveIn(preview);
  (void)offer;
  GameUiTest::TearDown();

  // The B flow presents a new character with the same rendered glove.
  BootLit(0);
  User().GetUserData().RewardedSkinProgressCounter = 2;
  StartPaused();
  ViewProbe::UseFlowB(*View<LevelSuccessPanel>());
  Win();
  Run(4.5f);
  Shot("new_character");
  ExpectAGloveIn(*ViewProbe::Preview(ViewProbe::SkinB(*View<LevelSuccessPanel>())));
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(3);
  StartPaused();
  Resolve<LevelManager>()->LevelFail();
  Run(2.6f);
  Frame fail = Shot("fail_panel");
  const std::uint32_t heading = fail.At(100, 255);
  EXPECT_GT(R(heading), G(heading) + 40);  // the red heading
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(0);
  StartPaused();
  View<UIBossPanel>()->Open();
  Run(0.9f);
  Shot("boss_intro");
}

// The reward screen of a first level, after two statues shattered in time and one late: the panel's
// counter has counted the quick-shatter row's +100 onto the 120 the player had, the skin progress
// stands beside the multiplier screen's +30 (not behind it); after continue the counter counts the
// +30 too, naming it beside itself, and the next level waits until it has.
TEST_F(ViewsScreenshot, TheRewardScreenWithTheCounterAgreeing) {
  BootLit(0);
  if (HasFatalFailure()) return;
  User().AddGold(120);
  StartPaused();
  ShatterAfterTheFreezePhase(2, 1);
  LevelSuccessPanel& success = Win();
  Run(2.8f);
  UIGoldPanel& counter = ViewProbe::Balance(success);
  DynamicRewardsHandler& rewards = ViewProbe::Rewards(success);
  EXPECT_EQ(ViewProbe::Gold(counter).GetText(), "220");
  EXPECT_EQ(ViewProbe::ShatterGold(success).GetText(), "+100");
  EXPECT_EQ(ViewProbe::RewardAmount(rewards).GetText(), "+30");
  const Frame screen = Shot("reward_counter");
  Tap(ViewProbe::Continue(rewards));
  Run(0.9f);
  EXPECT_EQ(ViewProbe::Gold(counter).GetText(), "250");
  EXPECT_EQ(gameplayLoads, 1) << "still on the panel";
  const Frame counted = Shot("reward_counted");

  // Pixel boxes of the 540x960 picture, from the top-left.
  auto in = [](int x0, int y0, int x1, int y1) { return Region{x0 / 540.0f, y0 / 960.0f, x1 / 540.0f, y1 / 960.0f}; };
  const auto orange = [](Rgb c) { return c.r >= 200 && c.g < 170 && c.b < 100; };
  const auto gold = [](Rgb c) { return c.r >= 200 && c.g >= 170 && c.b < 120; };
  const Region title = in(75, 180, 280, 212), bonus = in(385, 178, 478, 212), bar = in(82, 272, 160, 295);
  const Region reward = in(355, 360, 455, 410), gain = in(285, 18, 355, 52);
  EXPECT_GT(ShareIn(screen, title, orange), 0.15) << "the row's orange title";
  EXPECT_GT(ShareIn(screen, bonus, gold), 0.15) << "the row's +100 in gold";
  EXPECT_GT(ShareIn(screen, bar, Cyanish), 0.8) << "the skin progress bar's fill, beside the reward box";
  EXPECT_GT(ShareIn(screen, reward, gold), 0.15) << "the reward's +30 in gold";
  EXPECT_LT(ShareIn(screen, gain, gold), 0.02) << "no credit being counted";
  EXPECT_GT(ShareIn(counted, gain, gold), 0.15) << "the +30 named beside the counter";
}

// Counts the pixels of `f` in the box (x, y from the top-left, in pixels) that `match` accepts.
template <class Match> int CountIn(const engine::PixelImage& f, int x0, int y0, int x1, int y1, Match match) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += match(f.At(x, y));
  return n;
}

// The progress maps on both main menus at a mid-block index, the upgrade offer with its glove
// rendered live, and the developer overlay open over a level being played.
TEST_F(ViewsScreenshot, TheMapsTheOfferAndTheDebugOverlay) {
  auto gold = [](std::uint32_t c) { return R(c) > 200 && G(c) > 160 && B(c) < 110; };
  BootLit(13);
  if (HasFatalFailure()) return;
  Run(2.5f);  // the character walks the last step
  Frame road = Shot("map_road");
  // The current node (level 14) and the marker over it are gold, inside the map panel.
  EXPECT_GT(CountIn(road, 20, 290, 520, 590, gold), 800);
  View<MainMenuPanel_B>()->Close();
  Resolve<UiManager>()->ShowView<MainMenuPanel>();
  Run(0.3f);
  Frame bar = Shot("map_bar");
  // The bar's in-progress segment is gold.
  EXPECT_GT(CountIn(bar, 60, 300, 480, 360, gold), 100);
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(6);
  Run(2.5f);
  Frame offer = Shot("upgrade_offer");
  ExpectAGloveIn(ViewProbe::OfferPreview(*View<PremiumOfferPanel>()));
  // The claim button is green near the bottom.
  const std::uint32_t claim = offer.At(422, 775);
  EXPECT_GT(G(claim), R(claim) + 40);
  GameUiTest::TearDown();

  engine::DebugOverlay* overlay = nullptr;
  auto lit = beforeStart;
  beforeStart = [&, lit](engine::Runtime& rt) {
    lit(rt);
    overlay = &rt.Emplace<engine::DebugOverlay>(rt);
    overlay->AttachToCurrentContext();
  };
  BootLit(3);
  ASSERT_TRUE(overlay && overlay->Attached());
  Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
  Run(1.0f);
  overlay->SetVisible(true);
  DebugOptions::Current().ShowMediation();
  Run(0.2f);
  Frame debug = Shot("debug_overlay");
  // ImGui's dark windows cover the top left, over the bright sky.
  EXPECT_GT(CountIn(debug, 10, 10, 310, 310, [](std::uint32_t c) { return R(c) + G(c) + B(c) < 150; }), 300 * 300 / 3);
}

// The preview texture keeps its picture: the camera draws again only when what it shows changed,
// and the kept picture is the one a fresh draw would make.
TEST_F(ViewsScreenshot, TheGlovePreviewDrawsOnlyWhenItsPictureChanges) {
  BootLit(0);
  if (HasFatalFailure()) return;
  User().GetUserData().RewardedSkinProgressCounter = 2;  // the ice hand's next glove is offered
  StartPaused();
  Win();
  GlovePreview& preview = *ViewProbe::Preview(ViewProbe::Skin(*View<LevelSuccessPanel>()));
  RunUntil([&] { return preview._rawImage->GetGameObject().ActiveInHierarchy(); }, 8);
  ASSERT_TRUE(preview._rawImage->GetGameObject().ActiveInHierarchy());
  const auto picture = [&] {
    Frame f;
    EXPECT_TRUE(engine::ReadFramebuffer(f, preview.Texture().get()));
    return f.rgba;
  };
  const auto drawsOver = [&](int frames) {
    const int before = preview.Draws();
    for (int i = 0; i < frames; ++i) runtime->Frame(kFrame);
    return preview.Draws() - before;
  };
  EXPECT_EQ(drawsOver(2), 0) << "a still glove draws once, then keeps its picture";
  const auto still = picture();
  ExpectAGloveIn(preview);

  // Turned, it draws once and the picture changes; turned back, a fresh draw gives the kept picture.
  engine::Transform& glove = preview.Preview(Glove::Ice)->GetTransform();
  const engine::Quat rest = glove.LocalRotation();
  glove.SetLocalRotation(engine::AngleAxis(25.0f, engine::axis::kUp) * rest);
  EXPECT_EQ(drawsOver(3), 1);
  EXPECT_TRUE(picture() != still);
  glove.SetLocalRotation(rest);
  EXPECT_EQ(drawsOver(3), 1);
  EXPECT_TRUE(picture() == still) << "the kept picture is what a fresh draw gives";

  // The other hand's glove and a brighter sun each draw once.
  preview.Show(Glove::Fire, Resolve<UpgradeManager>(), &User());
  EXPECT_EQ(drawsOver(3), 1);
  const auto fire = picture();
  EXPECT_TRUE(fire != still);
  runtime->Find<engine::Renderer>()->Settings().sunIntensity *= 1.5f;
  EXPECT_EQ(drawsOver(3), 1);
  EXPECT_TRUE(picture() != fire);
  // Hidden and shown again with nothing changed: the picture is still good, no draw.
  preview.GetGameObject().SetActive(false);
  EXPECT_EQ(drawsOver(2), 0);
  preview.GetGameObject().SetActive(true);
  EXPECT_EQ(drawsOver(3), 0);
}

TEST_F(ViewsScreenshot, ThePlayersCameraLeavesTheGlovePreviewLayerOut) {
  BootLit(0);
  if (HasFatalFailure()) return;
  engine::Camera* eye = engine::Camera::Main(*runtime);
  ASSERT_NE(eye, nullptr);
  // A box right in front of the player's camera: drawn on the default layer, not on the preview's.
  engine::GameObject& box = runtime->ActiveScene().CreateObject("Probe");
  box.GetTransform().SetPosition(eye->GetTransform().Position() + eye->GetTransform().Forward() * 3.0f);
  auto& r = box.AddComponent<engine::MeshRenderer>();
  r.SetMesh(engine::Primitives::Box());
  r.SetSharedMaterial(std::make_shared<engine::Material>());
  auto& renderer = *runtime->Find<engine::Renderer>();
  const auto drawn = [&](int layer) {
    box.SetLayer(layer);
    runtime->Frame(kFrame);
    return renderer.LastFrameStats().meshes;
  };
  const int seen = drawn(0);
  EXPECT_EQ(drawn(30), seen - 1);
  EXPECT_EQ(drawn(29), seen);
}

}  // namespace
}  // namespace coldsnap::test
