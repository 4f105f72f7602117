#pragma once
// Where the fire hand's bullets go, in the shattering phase and on bonus levels: every frame the
// crosshair sits on the point 5 m out along the line from the fire hand to the spot its fire point
// aims at (the "HandsRayCollider" shell within 15 m), projected onto the screen. While that ray
// misses, the crosshair stays where it is. Once the fire hand has been up, the crosshair closes when
// the hand is put down: the level's exit has begun.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class Camera;
}

namespace coldsnap {

class FireHand;
class GameEvents;
class PlayerCameraHandler;
class PlayerHandler;

class UICrosshair : public engine::Behaviour {
 public:
  static constexpr float kRayLength = 15;  // metres
  static constexpr float kMarkDistance = 5;  // metres from the fire hand

  void Installer(GameEvents& gameEvents, PlayerHandler* playerHandler = nullptr, engine::Camera* mainCamera = nullptr,
                 PlayerCameraHandler* playerCameraHandler = nullptr, FireHand* fireHand = nullptr);
  void Update() override;
  // Places the crosshair for the present aim; false when the ray missed and nothing moved.
  bool Follow();
  void Close();

  bool IsEnabled() const { return _isEnabled; }
  bool IsShown() const;
  engine::Vec2 Position() const;

 private:
  friend struct GameplayHudLayout;

  engine::Handle<engine::Graphic> _imgCrosshair;  // an image or an icon glyph
  engine::Handle<engine::RectTransform> _canvas;
  engine::Vec2 _offset{0, 0};
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
  engine::Handle<FireHand> _fireHand;
  bool _isEnabled = false;
  bool _handWasUp = false;  // the fire hand has been enabled since the crosshair was
};

}  // namespace coldsnap
