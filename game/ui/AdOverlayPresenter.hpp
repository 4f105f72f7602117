#pragma once
// The advertisement presenter of a windowed run: rewarded and interstitial advertisements show on
// the full-screen overlay, the consent screen too; the cross promotion is a card in front of the
// menu; the banner is logged as headless.
#include <memory>

#include "engine/core/Handle.hpp"
#include "game/services/HeadlessAdPresenter.hpp"

namespace engine {
class Runtime;
}

namespace coldsnap {

class AdOverlay;
class CrossPromoCard;

class AdOverlayPresenter final : public Halvex::AdPresenter {
 public:
  explicit AdOverlayPresenter(engine::Runtime& runtime) : _runtime(runtime), _fallback(true) {}

  void PresentRewarded(const std::string& source, std::function<void(bool)> done) override;
  void PresentInterstitial(const std::string& source, std::function<void()> done) override;
  void PresentBanner(const engine::Color& background, int position, const std::string& levelId) override {
    _fallback.PresentBanner(background, position, levelId);
  }
  void PresentCrossPromo(const Halvex::Rect& rect) override;
  void HideCrossPromo() override;
  void PresentConsentScreen(int pageNumber, std::function<void()> done) override;

 private:
  AdOverlay& Overlay();
  CrossPromoCard& Card();
  engine::Runtime& _runtime;
  engine::Handle<AdOverlay> _overlay;
  engine::Handle<CrossPromoCard> _card;
  Halvex::HeadlessAdPresenter _fallback;
};

}  // namespace coldsnap
