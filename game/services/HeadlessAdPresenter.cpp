/*
 * Replaces each advertisement with a log line. Where the caller passed a completion callback, it
 * runs before the Present call returns, so the caller's follow-up work happens inside its own
 * request and must be ready for that.
 */
#include "game/services/HeadlessAdPresenter.hpp"

#include "engine/core/Log.hpp"

namespace Halvex {

// The outcome was fixed at construction, so every rewarded request in a run ends the same way. The
// callback is tested first because calling an empty std::function throws.
void HeadlessAdPresenter::PresentRewarded(const std::string& source, std::function<void(bool)> done) {
  engine::Log::Infof("AdManager => rewarded \"{}\" {}", source, rewardEarned_ ? "watched" : "closed early");
  if (done) done(rewardEarned_);
}

void HeadlessAdPresenter::PresentInterstitial(const std::string& source, std::function<void()> done) {
  engine::Log::Infof("AdManager => interstitial \"{}\" shown and closed", source);
  if (done) done();
}

// A banner has no end to report, hence no callback.
void HeadlessAdPresenter::PresentBanner(const engine::Color& background, int position, const std::string& levelId) {
  engine::Log::Infof("AdManager => banner at position {} (background alpha {}) for level {}", position,
                     background.a, levelId);
}

void HeadlessAdPresenter::PresentCrossPromo(const Rect& rect) {
  engine::Log::Infof("AdManager => cross promotion at ({}, {}) size {}x{}", rect.x, rect.y, rect.width, rect.height);
}

void HeadlessAdPresenter::HideCrossPromo() { engine::Log::Info("AdManager => cross promotion hidden"); }

void HeadlessAdPresenter::PresentConsentScreen(int pageNumber, std::function<void()> done) {
  engine::Log::Infof("AdManager => consent screen page {} shown and closed", pageNumber);
  if (done) done();
}

}  // namespace Halvex
