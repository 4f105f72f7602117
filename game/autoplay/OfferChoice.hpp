#pragma once
// What the built-in player does with an offer screen: it takes the upgrade offer's free glove
// (claim, watching the advertisement) rather than declining it, once the claim button has popped in.
namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace coldsnap {

struct OfferChoice {
  // The upgrade offer is on screen (the level cannot start until it is answered).
  static bool OfferOpen(engine::Scene& scene);
  // The button to tap first on the screen as it stands, or null to let the player choose.
  static engine::Button* Preferred(engine::Scene& scene);
  // A button still popping in (or shrunk away) is too small for a finger to find.
  static bool BigEnoughToTap(const engine::Button& button);
};

}  // namespace coldsnap
