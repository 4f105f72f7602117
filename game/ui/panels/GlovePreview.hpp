#pragma once
// A reward screen's glove picture: the next upgrade's glove of one hand, rendered by its own camera
// into a small texture and shown in a raw image. The preview copies (one per hand) live far below the
// level, out of every other camera's sight. Without a GL context the texture never gets a GPU side,
// so the placeholder icon stays in place; the preview copies still exist and choose their glove.
#include <memory>

#include "engine/core/Handle.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RawImage.hpp"
#include "game/economy/Glove.hpp"
#include "game/player/HandGloves.hpp"

namespace coldsnap {

class UpgradeManager;
class UserDataManager;

class GlovePreview : public engine::Behaviour {
 public:
  static constexpr int kTextureSize = 512;  // the grown frame is 840 reference pixels
  // Where the preview copies stand, in metres: well below any rooftop.
  static constexpr float kSpotDepth = -500.0f;

  // Spawns the preview copies on first use and shows `glove`'s next upgrade. A missing template is
  // logged by the asset store and leaves the placeholder.
  void Show(Glove glove, UpgradeManager* upgradeManager, UserDataManager* userDataManager);

  HandGloves* Preview(Glove glove) const;
  // What the preview camera draws into (null before the first Show).
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return _texture; }
  void Update() override;
  // The preview camera draws only while the frame is on screen.
  void OnEnable() override;
  void OnDisable() override;

  // Authored by the layout.
  engine::Handle<engine::RawImage> _rawImage;
  engine::Handle<engine::GameObject> _placeholder;

 private:
  void Spawn(UpgradeManager* upgradeManager, UserDataManager* userDataManager);
  bool _spawned = false;
  engine::Handle<engine::GameObject> _spot;
  engine::Handle<HandGloves> _fire, _ice;
  engine::Handle<engine::Camera> _camera;
  std::shared_ptr<engine::RenderTexture> _texture;
};

}  // namespace coldsnap
