#include "game/autoplay/OfferChoice.hpp"

#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/SceneLookup.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"

namespace coldsnap {

namespace {
constexpr float kFingerPixels = 24;  // a button narrower or lower than this on screen is not tapped
}

bool OfferChoice::BigEnoughToTap(const engine::Button& button) {
  const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const auto c = rect->ScreenCorners();
  return std::fabs(c[2].x - c[0].x) >= kFingerPixels && std::fabs(c[2].y - c[0].y) >= kFingerPixels;
}

namespace {
// The first active offer panel under the active root canvases: the only ones the pointer reaches
// and the screen shows, as for the buttons (the level's thousands of other objects are not walked).
PremiumOfferPanel* ActiveOffer(engine::Scene& scene) {
  static SceneSearch<PremiumOfferPanel*> search;  // asked every half second on every screen
  return search.Get(scene, [&]() -> PremiumOfferPanel* {
    PremiumOfferPanel* found = nullptr;
    for (engine::Transform* root : scene.Roots()) {
      const engine::GameObject& g = root->GetGameObject();
      if (!g.ActiveInHierarchy() || !g.GetComponent<engine::Canvas>()) continue;
      if ((found = g.GetComponentInChildrenExact<PremiumOfferPanel>())) break;
    }
    return found;
  });
}
}  // namespace

bool OfferChoice::OfferOpen(engine::Scene& scene) {
  const PremiumOfferPanel* offer = ActiveOffer(scene);
  return offer && offer->GetGameObject().ActiveInHierarchy();
}

engine::Button* OfferChoice::Preferred(engine::Scene& scene) {
  if (!OfferOpen(scene)) return nullptr;
  PremiumOfferPanel* offer = ActiveOffer(scene);
  engine::Button* claim = offer->ClaimButton();
  return claim && claim->IsInteractable() && claim->GetGameObject().ActiveInHierarchy() && BigEnoughToTap(*claim) ? claim
                                                                                                                  : nullptr;
}

}  // namespace coldsnap
