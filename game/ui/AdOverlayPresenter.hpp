#pragma once
// The advertisement presenter of a windowed run: rewarded and interstitial advertisements show on
// the full-screen overlay; banner, cross promotion and consent screen are logged as headless.
#include <memory>

#include "engine/core/Handle.hpp"
#include "game/services/HeadlessAdPresenter.hpp"

namespace engine {
class Runtime;
}

namespace coldsnap {

class AdOverlay;

class AdOverlayPresenter final : public Halvex::AdPresenter {
 public:
  explicit AdOverlayPresenter(engine::Runtime& runtime) : _runtime(runtime), _fallback(true) {}

  void PresentRewarded(const std::string& source, std::function<void(bool)> done) override;
  void PresentInterstitial(const std::string& source, std::function<void()> done) override;
  void PresentBanner(const engine::Color& background, int position, const std::string& levelId) override {
    _fallback.PresentBanner(background, position, levelId);
  }
  void PresentCrossPromo(const Halvex::Rect& rect) override { _fallback.PresentCrossPromo(rect); }
  void HideCrossPromo() override { _fallback.HideCrossPromo(); }
  void PresentConsentScreen(int pageNumber, std::function<void()> done) override {
    _fallback.PresentConsentScreen(pageNumber, std::move(done));
  }

 private:
  AdOverlay& Overlay();
  engine::Runtime& _runtime;
  engine::Handle<AdOverlay> _overlay;
  Halvex::HeadlessAdPresenter _fallback;
};

}  // namespace coldsnap
