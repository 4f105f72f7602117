#pragma once
// The built-in player's visit to the shop: now and then, on the main menu before its start tap, it
// opens the shop with the cart, buys every skin it can afford (cheapest first: tab, cell, buy),
// looks at the fire tab's preview for a moment and goes back, so whole-game runs go through the
// shop as a player would. It only chooses which button to tap; the taps are the player's.
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace coldsnap {

class AutoplayShopVisit {
 public:
  static constexpr float kTapInterval = 0.3f;  // seconds between two taps
  static constexpr int kLookEvery = 4;         // a look without buying every this many scenes

  // Called each frame while the main menu waits for the start tap. True while the visit goes on;
  // `tap` is then the button to press now, or null to wait.
  bool Busy(engine::Scene& scene, float dt, engine::Button*& tap);
  int Purchases() const { return _purchases; }

 private:
  engine::Button* Next(engine::Scene& scene);
  const void* _scene = nullptr;
  int _scenes = 0;
  bool _visiting = false, _done = false, _lookedAtFire = false;
  float _cooldown = 0, _looking = 0;
  int _purchases = 0;
};

}  // namespace coldsnap
