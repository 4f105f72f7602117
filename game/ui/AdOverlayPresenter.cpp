#include "game/ui/AdOverlayPresenter.hpp"

#include "engine/core/Log.hpp"
#include "game/ui/AdOverlay.hpp"

namespace coldsnap {

AdOverlay& AdOverlayPresenter::Overlay() {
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

}  // namespace coldsnap
