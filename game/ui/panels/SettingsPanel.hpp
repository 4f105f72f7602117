#pragma once
// The settings: sound and haptics switches (stored in the user record and applied at once: sound
// off mutes every source through the master volume, haptics off stops every pulse), the consent
// screen of the ad service where consent rules apply, and the publisher's web and social pages,
// opened only through the platform's http(s) opener with the addresses of PublisherLinks. Back
// returns to the main menu, which is open before this panel's OnPanelClosed is raised.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"
#include "game/ui/panels/PublisherLinks.hpp"

namespace engine {
class Application;
}

namespace coldsnap {

class UiManager;
class UserDataManager;

class SettingsPanel : public PanelBase {
 public:
  engine::Event<> OnPanelOpened;
  engine::Event<> OnPanelClosed;

  // How a toggle looks in one state: its glyph, its colour and its caption.
  struct ToggleLook {
    const char* glyph = "";
    engine::Color color = engine::Color::White();
    const char* caption = "";
  };

  void Installer(UserDataManager& userDataManager, UiManager& uiManager, engine::Application* application);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void Close(Callback onCloseCallback = {}) override;
  void InitializeUI();

  void OnSoundButton();
  void OnHapticButton();
  bool PrivacyButtonShown() const;
  const PublisherLinks& Links() const { return _links; }

  std::int32_t ab_main_menu_id = 1;

 private:
  friend class SettingsLayout;
  friend struct ShopProbe;  // tests read the authored references
  void OnBackButton();
  void OpenLink(const std::string& url);
  static void Paint(const engine::Handle<engine::Button>& button, const ToggleLook& look);

  engine::Handle<engine::GameObject> _bgOverlay, _bgSolid;
  engine::Handle<engine::Button> _soundButton, _hapticButton, _backButton, _privacyPolicyButton;
  engine::Handle<engine::Button> _facebookButton, _instagramButton, _youtubeButton, _twitterButton, _webButton;
  ToggleLook _soundOnSprite, _soundOffSprite, _hapticOnSprite, _hapticOffSprite;
  UserDataManager* _userDataManager = nullptr;
  engine::Handle<UiManager> _uiManager;
  engine::Application* _application = nullptr;
  PublisherLinks _links;
  bool _wired = false;
};

}  // namespace coldsnap
