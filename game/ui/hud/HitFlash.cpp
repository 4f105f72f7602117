/*
 * Drives a full-screen red image through one short fade each time the player dies. Build creates
 * the objects, Installer connects the death event, and Flash can also be called directly, even
 * during a running fade. The image's object is active only while a flash runs.
 */
#include "game/ui/hud/HitFlash.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/ui/LayoutKit.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::HitFlash);

namespace coldsnap {

HitFlash& HitFlash::Build(engine::RectTransform& canvas) {
  engine::RectTransform& r = layout_kit::FullScreen(canvas, "HitFlash");
  engine::Image& image = engine::UiBuilder::CreateImage(r, "Red", {}, engine::Color{0.9f, 0.05f, 0.05f, 0});
  image.Rect().Stretch();
  image.SetRaycastTarget(false);  // the fail panel's buttons stay reachable through it
  image.GetGameObject().SetActive(false);
  // The component goes on the parent rect, which stays active while the image below it is switched
  // on and off.
  HitFlash& flash = r.GetGameObject().AddComponent<HitFlash>();
  flash._image = engine::Handle<engine::Image>(&image);
  return flash;
}

void HitFlash::Installer(PlayerHandler* playerHandler) {
  if (playerHandler) playerHandler->PlayerDead.Subscribe(*this, [this] { Flash(); });
}

void HitFlash::Flash() {
  engine::Image* image = _image.Get();
  if (!image) return;
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  // Without this, the fade of an earlier flash would go on lowering the alpha and switch the image
  // off in the middle of the new one.
  tweens.Kill(*image);
  image->GetGameObject().SetActive(true);
  image->SetAlpha(kPeakAlpha);
  // The callback runs later, when the image may be gone, so it holds a handle and checks it.
  engine::Handle<engine::Image> handle(image);
  // The ease starts slowly, so the red lingers: halfway through, the alpha is still 0.55 * 0.75,
  // about 0.41.
  engine::UiTweens::Fade(*image, 0, kSeconds).SetEase(engine::Ease::InQuad).OnComplete([handle] {
    if (engine::Image* i = handle.Get()) i->GetGameObject().SetActive(false);
  });
}

float HitFlash::Alpha() const {
  const engine::Image* image = _image.Get();
  return image && image->GetGameObject().ActiveInHierarchy() ? image->GetColor().a : 0.0f;
}

}  // namespace coldsnap
