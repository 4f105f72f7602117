#pragma once
// A vector sprite (rectangle, rounded rectangle, circle; outline; gradient) filling the object's
// rectangle, optionally partly filled: horizontally, vertically or radially from an origin.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class Image final : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Horizontal: Left/Right. Vertical: Bottom/Top. Radial: where the filled arc starts.
  enum class FillOrigin { Left, Right, Bottom, Top };

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(const Sprite& s) {
    if (!(s == sprite_)) sprite_ = s, Changed();
  }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) {
    if (m != fillMethod_) fillMethod_ = m, Changed();
  }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) {
    if (o != fillOrigin_) fillOrigin_ = o, Changed();
  }
  bool FillClockwise() const { return clockwise_; }
  void SetFillClockwise(bool cw) {
    if (cw != clockwise_) clockwise_ = cw, Changed();
  }
  // Tween target; kept in [0, 1] (NaN reads as 0).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const override;

 private:
  Sprite sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool clockwise_ = true;
  float fillAmount_ = 1;
};

}  // namespace engine
