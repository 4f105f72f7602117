/*
 * Turns the ad service's requests into calls on two on-screen objects, the overlay and the
 * cross-promotion card. Each is built on first use and kept through a handle, so a run that shows
 * neither builds neither. The done callbacks are moved on to the overlay, which runs them when it
 * closes.
 */
#include "game/ui/AdOverlayPresenter.hpp"

#include "engine/core/Log.hpp"
#include "game/ui/AdOverlay.hpp"
#include "game/ui/CrossPromoCard.hpp"

namespace coldsnap {

AdOverlay& AdOverlayPresenter::Overlay() {
  // An empty handle, on first use or once the object is gone, leads to a new overlay.
  if (AdOverlay* o = _overlay.Get()) return *o;
  AdOverlay& made = AdOverlay::Create(_runtime);
  _overlay = engine::Handle<AdOverlay>(&made);
  return made;
}

void AdOverlayPresenter::PresentRewarded(const std::string& source, std::function<void(bool)> done) {
  engine::Log::Info("AdOverlay => rewarded " + source);
  Overlay().ShowRewarded(source, std::move(done));
}

void AdOverlayPresenter::PresentInterstitial(const std::string& source, std::function<void()> done) {
  engine::Log::Info("AdOverlay => interstitial " + source);
  Overlay().ShowInterstitial(source, std::move(done));
}

CrossPromoCard& AdOverlayPresenter::Card() {
  if (CrossPromoCard* c = _card.Get()) return *c;
  CrossPromoCard& made = CrossPromoCard::Create(_runtime);
  _card = engine::Handle<CrossPromoCard>(&made);
  return made;
}

void AdOverlayPresenter::PresentCrossPromo(const Halvex::Rect& rect) {
  _fallback.PresentCrossPromo(rect);
  Card().Show(rect);
}

void AdOverlayPresenter::HideCrossPromo() {
  _fallback.HideCrossPromo();
  // Reads the handle instead of calling Card(), so hiding before the first show does not build a
  // card.
  if (CrossPromoCard* c = _card.Get()) c->Hide();
}

void AdOverlayPresenter::PresentConsentScreen(int pageNumber, std::function<void()> done) {
  engine::Log::Infof("AdOverlay => consent screen page {}", pageNumber);
  Overlay().ShowConsent(pageNumber, std::move(done));
}

}  // namespace coldsnap
