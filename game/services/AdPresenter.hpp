#pragma once
// How a simulated advertisement reaches the player. Headless runs use HeadlessAdPresenter (an
// outcome set by the settings); a window installs a full-screen overlay presenter once the UI
// exists. Every callback runs on the main thread, exactly once.
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

namespace Halvex {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // `done(true)` when the advertisement was watched long enough to earn the reward.
  virtual void PresentRewarded(const std::string& source, std::function<void(bool)> done) = 0;
  virtual void PresentInterstitial(const std::string& source, std::function<void()> done) = 0;
  virtual void PresentBanner(const engine::Color& background, int position, const std::string& levelId) = 0;
  virtual void PresentCrossPromo(const Rect& rect) = 0;
  virtual void HideCrossPromo() = 0;
  // `done()` when the player leaves the consent screen.
  virtual void PresentConsentScreen(int pageNumber, std::function<void()> done) = 0;
};

}  // namespace Halvex
