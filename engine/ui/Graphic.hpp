#pragma once
// Base of everything the UI draws (images, raw images, text). A graphic has a colour, which game
// code sets, and a separate tint, which button state transitions cross-fade; what is drawn is
// colour × tint × the canvas groups' alpha.
// A graphic's quads are kept between frames (UiGeometry) and made again only when what they depend
// on changed: the map to the screen, the rectangle, the tint, the groups' alpha, or the graphic's
// own settings, whose setters call Changed() (a subclass's setters must too).
#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

class RectTransform;
class UiMesh;

class Graphic : public Behaviour {
 public:
  // Tween target (colour, including alpha).
  Color GetColor() const { return color_; }
  void SetColor(Color c) {
    if (c != color_) color_ = c, Changed();
  }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) {
    if (a != color_.a) color_.a = a, Changed();
  }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  // Fades the tint to `target` over `duration` seconds (0: at once). With ignoreTimeScale the fade
  // runs on unscaled time; without useAlpha the tint's alpha is kept.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  Color CurrentTint() const;
  Color TintTarget() const { return fadeTo_; }

  RectTransform& Rect() const;
  // Appends this graphic's quads. `toScreen` maps its pivot-relative rectangle to pixels.
  virtual void Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const = 0;
  // Size the content wants (text: its laid-out extent); negative means no preference.
  virtual Vec2 PreferredSize() const { return {-1, -1}; }
  // Counts the changes of the graphic's own settings.
  std::uint32_t Version() const { return version_; }

 protected:
  Color DrawColor(float groupAlpha) const;
  void Changed() { ++version_; }

 private:
  friend class UiGeometry;
  double Now(bool unscaled) const;

  // The quads of the last Populate and what they were made from.
  struct Kept {
    bool valid = false;
    std::uint32_t version = 0;
    Mat3 toScreen{1.0f};
    UiRect rect;
    Color tint;
    float groupAlpha = 0;
    UiMesh quads;
  };
  mutable Kept kept_;
  std::uint32_t version_ = 0;

  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
  bool fadeUnscaled_ = true;
};

}  // namespace engine
