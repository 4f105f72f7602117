#pragma once
// Shows an existing GL texture (e.g. a render texture) in the object's rectangle. The texture is
// opaque to the UI: an id and a size; the owner keeps it alive while shown.
#include <cstdint>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class RawImage final : public Graphic {
 public:
  void SetTexture(std::uint32_t glTexture, Vec2 size) {
    if (glTexture == texture_ && size == textureSize_) return;
    texture_ = glTexture;
    textureSize_ = size;
    Changed();
  }
  std::uint32_t Texture() const { return texture_; }
  Vec2 TextureSize() const { return textureSize_; }
  // The part of the texture shown, corners in 0..1; GL textures have v = 0 at the bottom.
  UiRect UvRect() const { return uv_; }
  void SetUvRect(UiRect uv) {
    if (uv.min != uv_.min || uv.max != uv_.max) uv_ = uv, Changed();
  }

  void Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const override;

 private:
  std::uint32_t texture_ = 0;
  Vec2 textureSize_{0, 0};
  UiRect uv_{{0, 0}, {1, 1}};
};

}  // namespace engine
