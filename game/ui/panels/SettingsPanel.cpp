/*
 * Ties the settings view to the stored user record, the haptics device, the consent screen and the
 * publisher's pages. Installer supplies the services and must come before Initialize, which wires
 * the buttons on its first run and repaints on each one. A tap on a switch writes the record and
 * then calls InitializeUI, which reads it back, so the buttons show what is stored rather than a
 * state of their own.
 */
#include "game/ui/panels/SettingsPanel.hpp"

#include <fmt/format.h>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Haptics.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SettingsPanel);

namespace coldsnap {

void PublisherLinks::Describe(engine::TypeBuilder<PublisherLinks>& type) {
  type.Field("Web", &PublisherLinks::Web)
      .Field("Facebook", &PublisherLinks::Facebook)
      .Field("Instagram", &PublisherLinks::Instagram)
      .Field("Youtube", &PublisherLinks::Youtube)
      .Field("Twitter", &PublisherLinks::Twitter);
}

// Returns one message for each address that can't be opened and empties that field. An empty field
// is no problem, just a page without a button. If Web is turned down, the list gains a message
// naming /Web, and Web is empty afterwards.
std::vector<std::string> PublisherLinks::Check() {
  std::vector<std::string> problems;
  const std::string file = engine::Assets::FileName(kPath);
  // The pairs carry pointers to the fields, so clear() below empties the member itself and not a
  // copy.
  for (auto [name, field] : {std::pair{"Web", &Web}, {"Facebook", &Facebook}, {"Instagram", &Instagram},
                             {"Youtube", &Youtube}, {"Twitter", &Twitter}}) {
    if (field->empty() || engine::Application::IsOpenableUrl(*field)) continue;
    problems.push_back(fmt::format("{}: /{}: not a plain http(s) address; its button is hidden", file, name));
    field->clear();
  }
  return problems;
}

// The application may be null; OpenLink then only logs. Whether the privacy button shows is
// decided here, from the consent answer at this moment.
void SettingsPanel::Installer(UserDataManager& userDataManager, UiManager& uiManager, engine::Application* application) {
  _userDataManager = &userDataManager;
  _uiManager = &uiManager;
  _application = application;
  ab_main_menu_id = 1;
  if (engine::GameObject* g = _bgOverlay.Get()) g->SetActive(false);
  if (engine::GameObject* g = _bgSolid.Get()) g->SetActive(true);
  if (engine::Button* privacy = _privacyPolicyButton.Get())
    privacy->GetGameObject().SetActive(Halvex::AdManager::Instance().DoesConsentApply());
}

void SettingsPanel::Initialize() {
  // Stands outside the wiring guard, so each Initialize puts the stored choice into force before
  // the switch is ever touched.
  if (_userDataManager) engine::Haptics::SetActive(_userDataManager->GetHapticState());
  if (!_wired) {
    _wired = true;
    if (auto* assets = GetRuntime().Find<engine::Assets>()) {
      // If loading fails, _links keeps the values it had, and Check still goes over them.
      if (auto loaded = assets->Load<PublisherLinks>(PublisherLinks::kPath)) _links = **loaded;  // else logged
      for (const std::string& problem : _links.Check()) engine::Log::Warning(problem);
    }
    // Must be used after Check, because an address emptied there is what hides its button. The
    // handler keeps its own copy of the address, so later changes to _links wouldn't reach it.
    auto link = [this](const engine::Handle<engine::Button>& button, const std::string& url) {
      engine::Button* b = button.Get();
      if (!b) return;
      b->GetGameObject().SetActive(!url.empty());
      b->OnClick().Subscribe(*this, [this, url] { OpenLink(url); });
    };
    link(_twitterButton, _links.Twitter);
    link(_instagramButton, _links.Instagram);
    link(_facebookButton, _links.Facebook);
    link(_youtubeButton, _links.Youtube);
    link(_webButton, _links.Web);
    if (engine::Button* b = _backButton.Get()) b->OnClick().Subscribe(*this, [this] { OnBackButton(); });
    if (engine::Button* b = _soundButton.Get()) b->OnClick().Subscribe(*this, [this] { OnSoundButton(); });
    if (engine::Button* b = _hapticButton.Get()) b->OnClick().Subscribe(*this, [this] { OnHapticButton(); });
    if (engine::Button* b = _privacyPolicyButton.Get())
      b->OnClick().Subscribe(*this, [] { Halvex::AdManager::Instance().DisplayConsentScreen(2); });
  }
  InitializeUI();
}

void SettingsPanel::OpenLink(const std::string& url) {
  if (_application) _application->OpenUrl(url);
  else engine::Log::Warningf("SettingsPanel => no platform opener for {}", url);
}

// The id picks the menu: 1, set by Installer, shows MainMenuPanel_B and 0 shows MainMenuPanel.
// With another id, or no manager, the panel just closes.
void SettingsPanel::OnBackButton() {
  if (_uiManager) {
    if (ab_main_menu_id == 1) _uiManager->ShowView<MainMenuPanel_B>();
    else if (ab_main_menu_id == 0) _uiManager->ShowView<MainMenuPanel>();
  }
  Close();
}

void SettingsPanel::OnSoundButton() {
  if (!_userDataManager) return;
  _userDataManager->SetSoundState(!_userDataManager->GetSoundState());
  InitializeUI();
}

void SettingsPanel::OnHapticButton() {
  if (!_userDataManager) return;
  // The new state is worked out once, so the record and the device get the same value.
  const bool on = !_userDataManager->GetHapticState();
  _userDataManager->SetHapticState(on);
  engine::Haptics::SetActive(on);
  InitializeUI();
}

// Recolours the button and rewrites two of its texts, found by name: the glyph by its own object
// "Icon", the state by its parent "State". With sound off the button takes the kOff colour, the
// glyph becomes kVolumeOff and the state reads "OFF", while the caption "SOUND" matches neither
// name and stays.
void SettingsPanel::Paint(const engine::Handle<engine::Button>& button, const ToggleLook& look) {
  engine::Button* b = button.Get();
  if (!b) return;
  if (engine::Graphic* g = b->TargetGraphic()) g->SetColor(look.color);
  for (engine::Text* t : b->GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
    const engine::RectTransform* holder = t->Rect().ParentRect();
    if (t->GetGameObject().Name() == "Icon") t->SetText(look.glyph);
    else if (holder && holder->GetGameObject().Name() == "State") t->SetText(look.caption);
  }
}

void SettingsPanel::InitializeUI() {
  // Without a user record both switches are drawn as off.
  const bool sound = _userDataManager && _userDataManager->GetSoundState();
  const bool haptic = _userDataManager && _userDataManager->GetHapticState();
  Paint(_soundButton, sound ? _soundOnSprite : _soundOffSprite);
  Paint(_hapticButton, haptic ? _hapticOnSprite : _hapticOffSprite);
}

bool SettingsPanel::PrivacyButtonShown() const {
  const engine::Button* b = _privacyPolicyButton.Get();
  return b && b->GetGameObject().ActiveSelf();
}

void SettingsPanel::Open(Callback onOpenCallback) {
  PanelBase::Open(std::move(onOpenCallback));
  OnPanelOpened.Invoke();
}

void SettingsPanel::Close(Callback onCloseCallback) {
  // The base class takes over the callback, and the event follows once its Close has returned.
  PanelBase::Close(std::move(onCloseCallback));
  OnPanelClosed.Invoke();
}

}  // namespace coldsnap
