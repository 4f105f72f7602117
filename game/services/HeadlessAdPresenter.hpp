#pragma once
// Advertisements without a screen: each one is logged and ends at once with the outcome the
// settings give (`--ads-reward yes|no`).
#include "game/services/AdPresenter.hpp"

namespace Halvex {

class HeadlessAdPresenter final : public AdPresenter {
 public:
  explicit HeadlessAdPresenter(bool rewardEarned) : rewardEarned_(rewardEarned) {}

  void PresentRewarded(const std::string& source, std::function<void(bool)> done) override;
  void PresentInterstitial(const std::string& source, std::function<void()> done) override;
  void PresentBanner(const engine::Color& background, int position, const std::string& levelId) override;
  void PresentCrossPromo(const Rect& rect) override;
  void HideCrossPromo() override;
  void PresentConsentScreen(int pageNumber, std::function<void()> done) override;

 private:
  bool rewardEarned_;
};

}  // namespace Halvex
