#pragma once
// The cross-promotion card the simulated ad service draws in a window: a small card for another
// game, placed at the screen rectangle the game asks for, in front of the game's own canvas and
// behind full-screen advertisements. It takes no touches, so the menu under it works as before.
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/AdPresenter.hpp"

namespace engine {
class Canvas;
class Runtime;
}  // namespace engine

namespace coldsnap {

class CrossPromoCard : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 900;  // above the game's canvas, below AdOverlay's 1000

  // Builds the (hidden) card in the runtime's persistent scene.
  static CrossPromoCard& Create(engine::Runtime& runtime);
  // Shows the card over `rect` (screen pixels, origin bottom-left).
  void Show(const Halvex::Rect& rect);
  void Hide();
  bool IsShown() const;

 private:
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::RectTransform> _card;
};

}  // namespace coldsnap
