/*
 * Turns a press on a star into either a visit to the store page or a short thank-you, and closes
 * the popup in both cases. Initialize wires the buttons to OnStar and Close.
 */
#include "game/ui/popups/RateUsPopup.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::RateUsPopup);

namespace coldsnap {

void RateUsPopup::Installer(engine::Application* application) { _application = application; }

void RateUsPopup::Initialize() {
  // A repeated call must not subscribe again, or one press would run its handler twice.
  if (_wired) return;
  _wired = true;
  if (auto* b = _closeButton.Get()) b->OnClick().Subscribe(*this, [this] { Close(); });
  // The index is captured by value, so each star reports its own position.
  for (std::size_t i = 0; i < _starButtons.size(); ++i)
    if (auto* b = _starButtons[i].Get()) b->OnClick().Subscribe(*this, [this, i] { OnStar(static_cast<int>(i)); });
}

void RateUsPopup::OnStar(int position) {
  // Positions count from zero: 3 is the fourth star and opens the store, 2 is the third and only
  // gets thanks.
  if (position > 2) {
    Close();
    RatePanel();
    return;
  }
  if (engine::Text* t = _thankYouText.Get()) t->GetGameObject().SetActive(true);
  // Locking the stars keeps another press from starting a second closing timer or opening the
  // store; the close button still works.
  DisableAllButtons();
  Invoke(1.5f, [this] { Close(); });
}

// With no application set, the open call is skipped and the same warning is logged.
void RateUsPopup::RatePanel() {
  // The opener accepts only http(s) addresses; anything else is refused and logged there.
  if (!_application || !_application->OpenUrl(_storePageUrl))
    engine::Log::Warning("RateUsPopup => the store page could not be opened: " + _storePageUrl);
}

void RateUsPopup::DisableAllButtons() {
  for (auto& h : _starButtons)
    if (engine::Button* b = h.Get()) b->SetEnabled(false);
}

}  // namespace coldsnap
