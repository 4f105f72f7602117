#pragma once
// The root of a UI tree. Its children are laid out in a reference space of 1080×1920 canvas units
// fitted to the screen:
//   Expand (default): scale = min(screenW / 1080, screenH / 1920). The whole reference area is
//     always visible; a taller phone gets extra canvas height, a wider window extra width, so
//     edge-anchored elements move outwards and nothing is cropped or squeezed.
//   MatchWidthOrHeight: scale = exp(lerp(ln(screenW / 1080), ln(screenH / 1920), match)); 0 keeps
//     the width, 1 the height.
// The canvas object needs a RectTransform (UiBuilder::CreateCanvas adds both). The screen size comes
// from the Input service, or from SetScreenSize when set (tools, tests).
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class RectTransform;

class Canvas final : public Behaviour {
 public:
  enum class ScaleMode { Expand, MatchWidthOrHeight };

  Vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r) { reference_ = r; }
  ScaleMode GetScaleMode() const { return mode_; }
  void SetScaleMode(ScaleMode m) { mode_ = m; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = Clamp01(m); }
  // Higher sort orders draw later (in front) and are ray cast first.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int o) { sortOrder_ = o; }

  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  void ClearScreenSize() { screen_.reset(); }
  Vec2 ScreenSize() const;
  float ScaleFactor() const;  // pixels per canvas unit
  Vec2 CanvasSize() const;    // the screen in canvas units
  RectTransform& Rect() const;

 private:
  Vec2 reference_{1080, 1920};
  ScaleMode mode_ = ScaleMode::Expand;
  float match_ = 0;
  int sortOrder_ = 0;
  std::optional<Vec2> screen_;
};

}  // namespace engine
