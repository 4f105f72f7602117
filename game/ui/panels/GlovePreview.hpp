#pragma once
// A reward screen's glove picture: the next upgrade's glove of one hand, rendered by its own camera
// into a small texture and shown in a raw image. The preview copies (one per hand) live far below the
// level, out of every other camera's sight. Without a GL context the texture never gets a GPU side,
// so the placeholder icon stays in place; the preview copies still exist and choose their glove.
//
// The texture keeps its picture between frames, so the camera draws only in a frame where what it
// would draw differs from what it drew last: the glove shown, its parts' places, meshes and
// materials, the camera, the scene's light, or a texture without a picture (first use, a new GL
// context). A still glove on a reward panel costs one draw, not one a frame.
#include <cstdint>
#include <memory>
#include <vector>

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
  // The preview camera draws only while the frame is on screen, and then only when its picture
  // would change (decided just before the renderer draws).
  void OnEnable() override;
  void OnDisable() override;
  // Frames the camera was let draw so far (every frame without a GL context: nothing to keep).
  int Draws() const { return _draws; }

  // Authored by the layout.
  engine::Handle<engine::RawImage> _rawImage;
  engine::Handle<engine::GameObject> _placeholder;

 private:
  void Spawn(UpgradeManager* upgradeManager, UserDataManager* userDataManager);
  // Lets the camera draw this frame only when the inputs of its picture changed since its last draw.
  void DecideDraw();
  // The inputs of the camera's picture, bit for bit, into `out`.
  void PictureInputs(std::vector<std::uint32_t>& out) const;
  bool _spawned = false;
  int _hook = -1;
  int _draws = 0;
  std::vector<std::uint32_t> _drawn, _now;  // the inputs of the last draw; this frame's
  engine::Handle<engine::GameObject> _spot;
  engine::Handle<HandGloves> _fire, _ice;
  engine::Handle<engine::Camera> _camera;
  std::shared_ptr<engine::RenderTexture> _texture;
};

}  // namespace coldsnap
