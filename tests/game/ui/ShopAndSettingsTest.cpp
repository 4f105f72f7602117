// The shop, the settings and the cross promotion, played through taps on the whole game booted
// headless: the cart and the gear of the main menu, the shop's tabs, cells and actions, the two
// switches, the publisher's links, and where the cross promotion shows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/platform/Haptics.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/IceCreator.hpp"
#include "game/player/attack/IceHand.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/MenuGlyphs.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ShopProbe.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

using P = ShopProbe;

class ShopTest : public GameUiTest {
 protected:
  MainMenuPanel_B& Menu() { return *View<MainMenuPanel_B>(); }
  engine::Button& MenuButton(const char* name) {
    for (engine::Button* b : Menu().GetGameObject().GetComponentsInChildren<engine::Button>(true))
      if (b->GetGameObject().Name() == name) return *b;
    ADD_FAILURE() << "no " << name << " on the main menu";
    return *Menu().GetGameObject().GetComponentInChildren<engine::Button>(true);
  }
  ShopPanel& OpenShop() {
    Tap(MenuButton("ShopButton"));
    EXPECT_TRUE(Shown(View<ShopPanel>()));
    return *View<ShopPanel>();
  }
  SettingsPanel& OpenSettings() {
    Tap(MenuButton("SettingsButton"));
    EXPECT_TRUE(Shown(View<SettingsPanel>()));
    return *View<SettingsPanel>();
  }
  ShopManager& Shop() { return *Resolve<ShopManager>(); }
  const std::vector<std::int32_t>& OwnedFire() { return User().GetBoughtShopFireSkinIds(); }
  static bool Has(const std::vector<std::int32_t>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  // Ends the run and forgets everything it stored, for the next case of a table.
  void Forget() {
    GameUiTest::TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry.path());
    log.Clear();
  }
  bool Logged(const char* event) const { return dir.Read("events.jsonl").find(event) != std::string::npos; }
  bool PromoShown() { return Ads().IsCrossPromoShown(); }
};

TEST_F(ShopTest, TheCartAndTheGearOpenTheirPanelsAndBackReturnsToTheMainMenu) {
  Boot(0);
  ShopPanel& shop = OpenShop();
  EXPECT_FALSE(Shown(&Menu()));
  // Always the ice tab, its first cell selected, with that skin's crystal shown.
  EXPECT_EQ(shop.SelectedShopItem(), &P::Ice(shop, 0));
  EXPECT_TRUE(P::Highlighted(P::Ice(shop, 0)));
  EXPECT_FALSE(P::Highlighted(P::Ice(shop, 1)));
  ASSERT_EQ(P::IcePreviews(shop).size(), Shop().GetAllIceShopData().size());
  EXPECT_TRUE(P::IcePreviews(shop)[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(P::IcePreviews(shop)[1]->GetGameObject().ActiveSelf());
  // The skin a fresh record wears offers only the equipped marker.
  EXPECT_TRUE(Shown(&P::Equipped(shop)));
  EXPECT_FALSE(Shown(&P::Buy(shop)));

  Tap(P::Back(shop));
  EXPECT_FALSE(Shown(&shop));
  ASSERT_TRUE(Shown(&Menu()));
  // The shop button slides in again from its start.
  EXPECT_LT(MenuButton("ShopButton").Rect().AnchoredPosition().x, -200.0f);

  // The settings' back button opens the menu before the panel says it closed.
  SettingsPanel& settings = OpenSettings();
  bool menuOpenAtClose = false;
  settings.OnPanelClosed.Subscribe([&] { menuOpenAtClose = Shown(&Menu()); });
  Tap(P::Back(settings));
  EXPECT_FALSE(Shown(&settings));
  EXPECT_TRUE(menuOpenAtClose);
  EXPECT_NE(dir.Read("events.jsonl").find("shop_button"), std::string::npos);
  EXPECT_NE(dir.Read("events.jsonl").find("settings_button"), std::string::npos);
}

TEST_F(ShopTest, BuyingNeedsThePriceAndEquipsAtOnce) {
  // Blaze, fire skin 1, costs 500.
  struct Case {
    int gold;
    bool bought;
  };
  for (const Case c : {Case{500, true}, Case{499, false}}) {
    SCOPED_TRACE(c.gold);
    Boot(0);
    User().AddGold(c.gold);
    ShopPanel& shop = OpenShop();
    Tap(P::FireTab(shop));
    ShopItem& blaze = P::Fire(shop, 1);
    Tap(P::Cell(blaze));
    ASSERT_EQ(shop.SelectedShopItem(), &blaze);
    EXPECT_EQ(P::Price(shop).GetText(), "500");
    EXPECT_TRUE(Shown(&P::Buy(shop)));
    EXPECT_FALSE(Shown(&P::RV(shop)));
    EXPECT_EQ(P::Buy(shop).IsInteractable(), c.bought);
    EXPECT_EQ(shop.BuyButtonLocked(), !c.bought);  // the lock picture while the price is too high
    Tap(P::Buy(shop));
    shop.BuySelectedShopItem();  // the panel checks again: no purchase through a locked button
    EXPECT_EQ(User().GetGold(), c.bought ? 0 : 499);
    EXPECT_EQ(Has(OwnedFire(), 1), c.bought);
    EXPECT_EQ(Shop().HasItemEquipped(ShopItemType::Fire, 1), c.bought);
    EXPECT_EQ(Shop().HasItemEquipped(ShopItemType::Fire, 0), !c.bought);
    EXPECT_EQ(Logged("shop_buy_fire_item"), c.bought);
    // Bought: the action area shows the equipped marker, and the marks moved from cell 0 to 1.
    EXPECT_EQ(Shown(&P::Equipped(shop)), c.bought);
    EXPECT_EQ(Shown(&P::Buy(shop)), !c.bought);
    EXPECT_EQ(P::EquippedMark(blaze), c.bought);
    EXPECT_EQ(P::EquippedMark(P::Fire(shop, 0)), !c.bought);
    EXPECT_EQ(P::Locked(blaze), !c.bought);
    // Stored at once.
    EXPECT_EQ(Prefs().GetString("user_data").find("\"EquippedShopFireSkin\":1") != std::string::npos, c.bought);
    Forget();
  }
}

TEST_F(ShopTest, EquippingAnOwnedSkinMovesTheMarkAndPulsesOnlyWhatCanBeDone) {
  Boot(0);
  User().BuyIceShopItem(3);
  ShopPanel& shop = OpenShop();
  ShopItem& amethyst = P::Ice(shop, 3);
  Tap(P::Cell(amethyst));
  EXPECT_TRUE(Shown(&P::Equip(shop)));
  EXPECT_FALSE(Shown(&P::Equipped(shop)));
  EXPECT_FALSE(P::Locked(amethyst));
  EXPECT_TRUE(P::IcePreviews(shop)[3]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(P::IcePreviews(shop)[0]->GetGameObject().ActiveSelf());
  Run(0.25f);
  EXPECT_GT(P::Equip(shop).GetGameObject().GetTransform().LocalScale().x, 1.005f);  // pulsing
  Tap(P::Equip(shop));
  EXPECT_TRUE(Shop().HasItemEquipped(ShopItemType::Ice, 3));
  EXPECT_TRUE(P::EquippedMark(amethyst));
  EXPECT_FALSE(P::EquippedMark(P::Ice(shop, 0)));
  EXPECT_TRUE(Shown(&P::Equipped(shop)));
  EXPECT_FALSE(Shown(&P::Equip(shop)));
  EXPECT_TRUE(Logged("shop_equipped_ice_item"));
}

TEST_F(ShopTest, ARewardedSkinIsGrantedOnlyWhenTheAdvertisementWasWatched) {
  // Comet, fire skin 2, is won by watching an advertisement.
  struct Case {
    bool available, watched, granted;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.available << c.watched);
    Boot(0, c.available, c.watched);
    User().AddGold(50);
    ShopPanel& shop = OpenShop();
    Tap(P::FireTab(shop));
    ShopItem& comet = P::Fire(shop, 2);
    Tap(P::Cell(comet));
    EXPECT_TRUE(P::RVMark(comet));
    EXPECT_TRUE(Shown(&P::RV(shop)));
    EXPECT_TRUE(Shown(&P::Buy(shop)));  // with its price of 0 beside it
    const int shown = Ads().ShownRewardedCount();
    Tap(P::RV(shop));
    EXPECT_EQ(Ads().ShownRewardedCount() - shown, c.available ? 1 : 0);
    EXPECT_EQ(Has(OwnedFire(), 2), c.granted);
    EXPECT_EQ(Shop().HasItemEquipped(ShopItemType::Fire, 2), c.granted);
    EXPECT_EQ(User().GetGold(), 50);  // never paid with gold
    EXPECT_EQ(Shown(&P::RV(shop)), !c.granted);
    Forget();
  }
}

TEST_F(ShopTest, TheTabMarksTellWhetherATabHoldsAnAffordableSkin) {
  // Ice 1 costs 400, fire 1 costs 500; the rewarded ones cost 0 but never count.
  struct Case {
    int gold;
    bool ice, fire, menu;
  };
  for (const Case c : {Case{0, false, false, false}, Case{400, true, false, true}, Case{500, true, true, true}}) {
    SCOPED_TRACE(c.gold);
    Boot(0);
    User().AddGold(c.gold);
    Resolve<UiManager>()->GetView<MainMenuPanel_B>()->Open();
    EXPECT_EQ(Menu().ShopMarkShown(), c.menu);
    ShopPanel& shop = OpenShop();
    EXPECT_EQ(shop.IceTabMarkShown(), c.ice);
    EXPECT_EQ(shop.FireTabMarkShown(), c.fire);
    Forget();
  }
  // Buying the only affordable ice skin takes the ice mark away.
  Boot(0);
  User().AddGold(400);
  ShopPanel& shop = OpenShop();
  Tap(P::Cell(P::Ice(shop, 1)));
  Tap(P::Buy(shop));
  EXPECT_EQ(User().GetGold(), 0);
  EXPECT_FALSE(shop.IceTabMarkShown());
}

TEST_F(ShopTest, TheFireTabShootsAPreviewShotAboutOnceASecondUntilTheIceTabOpens) {
  Boot(0);
  ShopPanel& shop = OpenShop();
  EXPECT_EQ(shop.FireShotsSpawned(), 0);  // none on the ice tab
  Tap(P::FireTab(shop));
  Tap(P::Cell(P::Fire(shop, 3)));
  const int before = shop.FireShotsSpawned();
  Run(3.0f);
  const int shots = shop.FireShotsSpawned() - before;
  EXPECT_GE(shots, 2);
  EXPECT_LE(shots, 3);
  // The shots reach the ice block at the right and their impact plays there.
  int impacts = 0;
  for (engine::ParticleSystem* ps : runtime->ActiveScene().FindAll<engine::ParticleSystem>())
    impacts += ps->GetGameObject().Name() == "Inferno_Impact" && ps->IsPlaying();
  EXPECT_GE(impacts, 1);
  Tap(P::IceTab(shop));
  const int onIce = shop.FireShotsSpawned();
  Run(2.5f);
  EXPECT_EQ(shop.FireShotsSpawned(), onIce);
  EXPECT_FALSE(log.Contains("[E]"));
}

TEST_F(ShopTest, TheEquippedSkinsReachTheNextLevelsBeamAndBullets) {
  Boot(0);
  User().AddGold(900);
  ShopPanel& shop = OpenShop();
  Tap(P::Cell(P::Ice(shop, 1)));  // Glacier, 400, beam look 1
  Tap(P::Buy(shop));
  Tap(P::FireTab(shop));
  Tap(P::Cell(P::Fire(shop, 1)));  // Blaze, 500
  Tap(P::Buy(shop));
  ASSERT_EQ(User().GetGold(), 0);
  // The next level is a fresh scene.
  Resolve<SceneLoader>()->OpenScene();
  RunUntil([&] { return gameplayLoads >= 2; }, 8);
  Run(0.2f);
  PlayerHandler* player = Resolve<PlayerHandler>();
  ASSERT_NE(player, nullptr);
  auto* fire = dynamic_cast<FireHand*>(player->HandFire());
  auto* ice = dynamic_cast<IceHand*>(player->HandIce());
  ASSERT_TRUE(fire && ice && ice->GetFreezer());
  auto blaze = runtime->Find<engine::Assets>()->LoadTemplate("Bullets/FireBullet_Blaze");
  ASSERT_TRUE(blaze);
  EXPECT_EQ(fire->BulletTemplate(), *blaze);
  ASSERT_NE(ice->GetFreezer()->SelectedIceCreator(), nullptr);
  EXPECT_EQ(ice->GetFreezer()->SelectedIceCreator()->ID(), 1);
}

TEST_F(ShopTest, SoundOffSilencesEverySourceAndIsStoredAtOnce) {
  Boot(0);
  engine::AudioSystem& audio = engine::AudioSystem::Of(*runtime);
  AudioManager* sounds = Resolve<AudioManager>();
  ASSERT_NE(sounds, nullptr);
  engine::AudioSource* beam = sounds->PlayAudio(AudioType::FrostBeam, true);
  ASSERT_NE(beam, nullptr);
  SettingsPanel& settings = OpenSettings();
  EXPECT_EQ(P::Glyph(P::Sound(settings)), ui_style::kVolumeOn);
  Tap(P::Sound(settings));
  EXPECT_FALSE(User().GetSoundState());
  EXPECT_NE(Prefs().GetString("user_data").find("\"Sound\":false"), std::string::npos);
  EXPECT_EQ(P::Glyph(P::Sound(settings)), ui_style::kVolumeOff);
  EXPECT_EQ(audio.MasterVolume(), 0.0f);  // the loop already playing is muted too
  EXPECT_EQ(sounds->PlayAudio(AudioType::FireShoot, false), nullptr);
  // A new scene starts silent.
  Resolve<SceneLoader>()->OpenScene();
  RunUntil([&] { return gameplayLoads >= 2; }, 8);
  EXPECT_EQ(engine::AudioSystem::Of(*runtime).MasterVolume(), 0.0f);
  // Toggling twice returns to the first state and image.
  SettingsPanel& again = OpenSettings();
  EXPECT_EQ(P::Glyph(P::Sound(again)), ui_style::kVolumeOff);
  Tap(P::Sound(again));
  EXPECT_TRUE(User().GetSoundState());
  EXPECT_EQ(P::Glyph(P::Sound(again)), ui_style::kVolumeOn);
  EXPECT_EQ(engine::AudioSystem::Of(*runtime).MasterVolume(), 1.0f);
  EXPECT_NE(Prefs().GetString("user_data").find("\"Sound\":true"), std::string::npos);
}

TEST_F(ShopTest, HapticsOffSendsNoPulseFromNowOnAndAfterTheNextSceneStart) {
  Boot(0);
  SettingsPanel& settings = OpenSettings();
  Tap(P::Haptic(settings));
  EXPECT_FALSE(User().GetHapticState());
  EXPECT_NE(Prefs().GetString("user_data").find("\"Haptic\":false"), std::string::npos);
  engine::Haptics::LightImpact();
  engine::Haptics::MediumImpact();
  EXPECT_EQ(Haptics().PulseCount(engine::HapticPulse::Light) + Haptics().PulseCount(engine::HapticPulse::Medium), 0);
  // Every scene start applies the stored switch, whatever the device was switched to meanwhile.
  Haptics().SetActive(true);
  Resolve<SceneLoader>()->OpenScene();
  RunUntil([&] { return gameplayLoads >= 2; }, 8);
  Run(0.1f);
  EXPECT_FALSE(engine::Haptics::IsActive());
  Tap(P::Haptic(OpenSettings()));
  EXPECT_TRUE(engine::Haptics::IsActive());
  engine::Haptics::LightImpact();
  EXPECT_EQ(Haptics().PulseCount(engine::HapticPulse::Light), 1);
}

TEST_F(ShopTest, TheLinksOpenTheSettingsFilesAddressesThroughThePlatformOpener) {
  Boot(0);
  SettingsPanel& settings = OpenSettings();
  Tap(P::Web(settings));
  Tap(P::Twitter(settings));
  const auto& opened = runtime->Find<engine::Application>()->OpenedUrls();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], settings.Links().Web);
  EXPECT_EQ(opened[1], settings.Links().Twitter);
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST(PublisherLinksFile, AnAddressTheOpenerWouldRefuseIsClearedWithTheFileAndTheField) {
  PublisherLinks links;
  links.Web = "https://coldsnap.example/";
  links.Facebook = "javascript:alert(1)";
  links.Youtube = "https://youtube.example/a b";  // a space is not a URL character
  links.Twitter = "";
  const auto problems = links.Check();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "assets/resources/PublisherLinks.json: /Facebook: not a plain http(s) address; its button is hidden");
  EXPECT_NE(problems[1].find("/Youtube:"), std::string::npos);
  EXPECT_EQ(links.Web, "https://coldsnap.example/");
  EXPECT_TRUE(links.Facebook.empty());
  EXPECT_TRUE(links.Youtube.empty());
}

TEST_F(ShopTest, ThePrivacyButtonShowsOnlyWhereConsentApplies) {
  std::vector<bool> visibility;  // outlives the panel that listens
  for (const bool applies : {false, true}) {
    SCOPED_TRACE(applies);
    {
      std::ofstream out(dir.Path() + "/halvex.json");
      out << "{\"does_consent_apply\":" << (applies ? "true" : "false") << "}";
    }
    Boot(0);
    SettingsPanel& settings = OpenSettings();
    EXPECT_EQ(settings.PrivacyButtonShown(), applies);
    if (applies) {
      Halvex::AdManager::OnConsentScreenVisibilityChanged.Subscribe(settings, [&](bool v) { visibility.push_back(v); });
      Tap(P::Privacy(settings));
      EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
      EXPECT_TRUE(log.Contains("consent screen page 2"));
    }
    Forget();
  }
}

TEST_F(ShopTest, TheCrossPromotionShowsWithTheMainMenuOnly) {
  Boot(0);
  EXPECT_TRUE(PromoShown());
  EXPECT_GT(Ads().CrossPromoRect().width, 0.0f);
  ShopPanel& shop = OpenShop();
  EXPECT_FALSE(PromoShown());
  Tap(P::Back(shop));
  EXPECT_TRUE(PromoShown());
  SettingsPanel& settings = OpenSettings();
  EXPECT_FALSE(PromoShown());
  Tap(P::Back(settings));
  EXPECT_TRUE(PromoShown());
  // The consent screen takes the screen, then gives it back.
  Halvex::AdManager::OnConsentScreenVisibilityChanged.Invoke(true);
  EXPECT_FALSE(PromoShown());
  Halvex::AdManager::OnConsentScreenVisibilityChanged.Invoke(false);
  EXPECT_TRUE(PromoShown());
  // Play hides it; a consent screen closed while a level runs brings it back.
  Tap(ViewProbe::TapTarget(Menu()));
  EXPECT_FALSE(PromoShown());
  Halvex::AdManager::OnConsentScreenVisibilityChanged.Invoke(true);
  Halvex::AdManager::OnConsentScreenVisibilityChanged.Invoke(false);
  EXPECT_TRUE(PromoShown());
  GameUiTest::TearDown();

  // A boss level opens the gameplay panel, never the promotion (a new run: nothing is shown yet).
  log.Clear();
  Boot(4);
  ASSERT_TRUE(Resolve<LevelManager>()->IsBossLevel());
  EXPECT_FALSE(PromoShown());
  EXPECT_FALSE(log.Contains("Show cross promo!"));
}

}  // namespace
}  // namespace coldsnap::test
