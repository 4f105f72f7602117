#pragma once
// Reward multiplier of the B flow: no next button, the claim and continue buttons keep their
// authored visibility on opening, and continue makes no A/B query.
#include "game/ui/panels/DynamicRewardsHandler.hpp"

namespace coldsnap {

class DynamicRewardsHandler_B : public DynamicRewardsHandler {
 protected:
  bool HasNextButton() const override { return false; }
  bool ShowsButtonsOnOpen() const override { return false; }
  bool AsksInterstitialTest() const override { return false; }
};

}  // namespace coldsnap
