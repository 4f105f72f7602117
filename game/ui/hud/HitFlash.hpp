#pragma once
// The hit a player takes when an enemy reaches them: the whole screen flashes red and fades out
// over half a second, above every view, before the fail panel has come in.
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace coldsnap {

class PlayerHandler;

class HitFlash : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.5f;   // the flash, from full to nothing
  static constexpr float kPeakAlpha = 0.55f;

  // The flash over the whole of `canvas`, drawn above what was built before it.
  static HitFlash& Build(engine::RectTransform& canvas);

  void Installer(PlayerHandler* playerHandler);
  void Flash();
  // 0 when nothing shows.
  float Alpha() const;

 private:
  engine::Handle<engine::Image> _image;
};

}  // namespace coldsnap
