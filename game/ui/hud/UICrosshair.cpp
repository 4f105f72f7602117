/*
 * Keeps a HUD marker on the fire hand's aim while `_isEnabled` is set. Installer must run first:
 * it fills the handles and subscribes the level events that set or clear the flag, and Update then
 * either closes the marker or calls Follow to move it. The end of the level freeze only arms the
 * marker, which appears on the first ray hit, while a bonus level shows it at once.
 */
#include "game/ui/hud/UICrosshair.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/attack/FireHand.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UICrosshair);

namespace coldsnap {

void UICrosshair::Installer(GameEvents& gameEvents, PlayerHandler* playerHandler, engine::Camera* mainCamera,
                            PlayerCameraHandler* playerCameraHandler, FireHand* fireHand) {
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
  _mainCamera = engine::Handle<engine::Camera>(mainCamera);
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _fireHand = engine::Handle<FireHand>(fireHand);
  // A rect already assigned is kept; otherwise the one on this game object is used.
  if (!_rectTransform) _rectTransform = engine::Handle<engine::RectTransform>(GetGameObject().GetComponent<engine::RectTransform>());
  gameEvents.OnLevelFreezeCompleted.Subscribe(*this, [this](Stage&) { _isEnabled = true; });
  gameEvents.OnLevelCompleted.Subscribe(*this, [this](Level&, bool) { Close(); });
  gameEvents.OnAllEnemiesDestroyed.Subscribe(*this, [this] { Close(); });
  gameEvents.OnBonusLevelStarted.Subscribe(*this, [this] {
    _isEnabled = true;
    if (engine::Graphic* img = _imgCrosshair.Get()) img->SetEnabled(true);
  });
  // Starts hidden and disabled, whatever state the image was laid out in.
  Close();
}

void UICrosshair::Close() {
  _isEnabled = false;
  // Cleared so that, once enabled again, a fire hand not yet raised is waited for and not taken as
  // one just put down.
  _handWasUp = false;
  if (engine::Graphic* img = _imgCrosshair.Get()) img->SetEnabled(false);
}

bool UICrosshair::IsShown() const {
  const engine::Graphic* img = _imgCrosshair.Get();
  return img && img->IsActiveAndEnabled();
}

engine::Vec2 UICrosshair::Position() const {
  const engine::RectTransform* r = _rectTransform.Get();
  return r ? r->AnchoredPosition() : engine::Vec2(0);
}

void UICrosshair::Update() {
  if (!_isEnabled) return;
  // The exit (helicopter, walk, or the end of the countdown) begins by putting the hands down; the
  // crosshair goes with the fire hand rather than hanging over the ride out.
  const FireHand* hand = _fireHand.Get();
  if (hand && hand->IsEnabled()) {
    _handWasUp = true;
  } else if (_handWasUp) {
    Close();
    return;
  }
  Follow();
}

bool UICrosshair::Follow() {
  FireHand* hand = _fireHand.Get();
  engine::Camera* camera = _mainCamera.Get();
  engine::RectTransform* rect = _rectTransform.Get();
  engine::Transform* fp = hand ? hand->GetFirePoint() : nullptr;
  if (!fp || !camera || !rect) return false;
  static const engine::LayerMask mask = engine::LayerMask::GetMask({"HandsRayCollider"});
  const engine::Vec3 forward = fp->Forward();
  // Normalizing a zero vector would give NaN, so a degenerate direction counts as a miss.
  if (glm::length(forward) < 1e-6f) return false;
  const auto hit = engine::PhysicsWorld::Of(GetRuntime()).Raycast(fp->Position(), glm::normalize(forward), kRayLength, mask);
  if (!hit) return false;
  // The ray leaves from the fire point, but the mark is measured from the hand's own transform.
  const engine::Vec3 origin = hand->GetTransform().Position();
  const engine::Vec3 towards = hit->point - origin;
  if (glm::length(towards) < 1e-6f) return false;
  const engine::Vec3 v = camera->WorldToViewportPoint(origin + glm::normalize(towards) * kMarkDistance);
  const engine::RectTransform* canvas = _canvas.Get();
  const engine::Vec2 size = canvas ? canvas->Size() : engine::Vec2(1080, 1920);
  // Shifts viewport fractions to a centred origin: on 1080 × 1920, (0.75, 0.5) becomes (810 - 540,
  // 960 - 960) = (270, 0) before `_offset` is added.
  rect->SetAnchoredPosition(engine::Vec2(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f) + _offset);
  if (engine::Graphic* img = _imgCrosshair.Get()) img->SetEnabled(true);
  return true;
}

}  // namespace coldsnap
