#pragma once
// Where the shop's skins are shown live: a small stage far below the level, out of every other
// camera's sight, with its own camera drawing into a texture that the shop's preview frame shows.
// It holds one turning crystal per ice skin (each under its skin's beam), the fire shots' start
// point and the block they hit. Built on the first opening of the shop; without a GL context the
// texture never gets a GPU side and the frame keeps its placeholder, but the stage still runs.
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RawImage.hpp"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace coldsnap {

class ShopIcePreview;
class ShopManager;

class ShopPreviewStage : public engine::Behaviour {
 public:
  static constexpr int kTextureWidth = 768, kTextureHeight = 512;
  static constexpr int kLayer = 29;  // only the stage's camera draws it
  // Where the stage stands, in metres: well below any rooftop and away from the glove previews.
  static constexpr float kSpotX = -200.0f, kSpotDepth = -500.0f;
  static constexpr const char* kFireShotPrefix = "Shop/ShopFireVFX_";  // + the fire skin's id

  void Build(const ShopManager& shopManager);
  bool IsBuilt() const { return _built; }

  const std::vector<engine::Handle<ShopIcePreview>>& IcePreviews() const { return _icePreviews; }
  const std::vector<const engine::Template*>& FireShotTemplates() const { return _fireShots; }
  engine::Handle<engine::Transform> FireShotSpawn() const { return _fireSpawn; }
  engine::GameObject* FireTarget() const { return _fireTarget.Get(); }
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return _texture; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Authored by the layout.
  engine::Handle<engine::RawImage> _rawImage;
  engine::Handle<engine::GameObject> _placeholder;

 private:
  void BuildIcePreview(engine::Transform& spot, const struct ShopData& entry, std::size_t id);
  bool _built = false;
  engine::Handle<engine::GameObject> _spot, _fireTarget;
  engine::Handle<engine::Transform> _fireSpawn;
  engine::Handle<engine::Camera> _camera;
  std::vector<engine::Handle<ShopIcePreview>> _icePreviews;
  std::vector<const engine::Template*> _fireShots;
  std::shared_ptr<engine::RenderTexture> _texture;
};

}  // namespace coldsnap
